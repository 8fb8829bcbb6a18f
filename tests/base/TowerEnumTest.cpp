/*
 * Pins the names, numbers and lookups of the enum companion classes. Their GetTypeFromCode methods
 * follow three different rules. Some match the exact name and throw on anything else, the language
 * one answers an unknown code with English, and the standard-parse ones also accept surrounding
 * spaces and a number written as text. Callers depend on which rule an enum has, so each is tested
 * with its own error text or fallback.
 */
#include "base/TowerEnum.h"

#include <gtest/gtest.h>

#include "base/TowerSharedEnumMethods.h"

TEST(TowerEnumMethods, NamesAndValuesInDeclarationOrder) {
    const auto& types = TowerTowerSlotMethods::enumTypesArray();
    const auto& strings = TowerTowerSlotMethods::enumStrings();
    ASSERT_EQ(types.size(), 12u);
    ASSERT_EQ(strings.size(), 12u);
    EXPECT_EQ(strings.front(), "TOWER_01");
    EXPECT_EQ(strings.back(), "TOWER_12");
    // These values run from 0 without gaps, so the position in the array equals the number.
    EXPECT_EQ(static_cast<int>(types[11]), 11);
    EXPECT_EQ(
        TowerMoneyTransactionTypeMethods::GetStringOfType(TowerMoneyTransactionType::INCOME_BUILDING_REVENUE),
        "INCOME_BUILDING_REVENUE");
    // Fixes the number as well as the name, so a reordering that shifts it fails here.
    EXPECT_EQ(static_cast<int>(TowerMoneyTransactionType::INCOME_LOAD_CURRENT_HOUR), 11);
    EXPECT_EQ(static_cast<int>(TowerBuildingInnerMechanicsType::INNER_CAR_RAMP), 12);
}

TEST(TowerEnumMethods, LookupsAndTheirErrors) {
    EXPECT_EQ(TowerTowerSlotMethods::GetTypeFromCode("TOWER_03"), TowerTowerSlot::TOWER_03);
    try {
        TowerTowerSlotMethods::GetTypeFromCode("tower_01");
        FAIL() << "matching must be case-sensitive";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "Unknown elem string: tower_01");
    }
    EXPECT_THROW(TowerModuleBonusTypeMethods::GetTypeFromCode(""), TowerError);
    // Languages fall back to English.
    EXPECT_EQ(TowerLanguageTypeMethods::GetTypeFromCode("FR"), TowerLanguageType::EN);
    EXPECT_EQ(TowerLanguageTypeMethods::GetTypeFromCode("ES"), TowerLanguageType::ES);
    EXPECT_EQ(TowerLanguageTypeMethods::GetStringOfEventType(TowerLanguageType::PT), "PT");
}

TEST(TowerEnumMethods, ValuesWithGapsKeepTheirNames) {
    using M = TowerPremiumCurrencySourceTypeMethods;
    EXPECT_EQ(static_cast<int>(TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST), 2);
    EXPECT_EQ(static_cast<int>(TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT), 7);
    // Position and value differ in this enum: seven names occupy positions 0 to 6, yet one value
    // is 7. Using the value as an index would run past the end, so names have to be found by
    // value.
    ASSERT_EQ(M::enumStrings().size(), 7u);
    EXPECT_EQ(M::GetStringOfType(TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST), "OBTAINED_FROM_QUEST");
    EXPECT_EQ(M::GetStringOfType(TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT),
              "OBTAINED_TOAST_FREE_GIFT");
    EXPECT_EQ(M::GetTypeFromCode("OBTAINED_FROM_BANNER"),
              TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER);
    EXPECT_FALSE(M::IsDefined(1));
    // A cast can produce a value that no enumerator has; asking for its name must throw, not
    // return a neighbour's.
    EXPECT_THROW(M::GetStringOfType(static_cast<TowerPremiumCurrencySourceType>(1)), TowerError);
}

TEST(TowerEnumMethods, StandardParseCompanions) {
    EXPECT_EQ(TowerInitialConstructionTypeMethods::GetTypeFromCode("TOWERINIT_ADD_BUILDING"),
              TowerInitialConstructionType::TOWERINIT_ADD_BUILDING);
    EXPECT_EQ(TowerBuildingClickModeMethods::GetTypeFromCode(" CLICK_SHOW_PANEL "),
              TowerBuildingClickMode::CLICK_SHOW_PANEL);
    // Text holding a number is taken as the value itself, so "2" gives the enumerator numbered 2.
    // The number must still belong to an enumerator, which is why "9" is refused below.
    EXPECT_EQ(TowerBuildingClickModeMethods::GetTypeFromCode("2"),
              TowerBuildingClickMode::CLICK_CALL_ELEVATOR);
    try {
        TowerBuildingClickModeMethods::GetTypeFromCode("CLICK_TWICE");
        FAIL();
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "Requested value 'CLICK_TWICE' was not found.");
    }
    EXPECT_THROW(TowerBuildingClickModeMethods::GetTypeFromCode("9"), TowerError);
    // Accepting spaces and numbers does not loosen the case: a lower-case name is still unknown.
    EXPECT_THROW(TowerInitialConstructionTypeMethods::GetTypeFromCode("towerinit_add_floor"), TowerError);
}

TEST(TowerEnumMethods, CompanionExtras) {
    EXPECT_TRUE(TowerModuleBonusTypeMethods::IsBonusMultiplication(TowerModuleBonusType::MODBONUS_INCOME));
    EXPECT_FALSE(TowerModuleBonusTypeMethods::IsBonusMultiplication(TowerModuleBonusType::MODBONUS_SPEED));
    EXPECT_EQ(TowerTowerSlotMethods::GetPrevTowerSlot(TowerTowerSlot::TOWER_02), TowerTowerSlot::TOWER_01);
    EXPECT_EQ(TowerTowerSlotMethods::GetPrevTowerSlot(TowerTowerSlot::TOWER_12), TowerTowerSlot::TOWER_11);
    // The first slot has no predecessor, and the call must throw rather than wrap round to the
    // last.
    EXPECT_THROW(TowerTowerSlotMethods::GetPrevTowerSlot(TowerTowerSlot::TOWER_01), TowerError);
}
