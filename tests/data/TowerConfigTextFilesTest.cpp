/*
 * Checks how the configuration loader turns the seven text resources into templates, tower
 * definitions, unlock rules and slots, and how its lookups answer. A typical test edits the rows
 * of its fixture, calls Load, and then compares what the config object returns. The order matters:
 * a config object loads only once, so rows changed after Load have no effect on it. Failing
 * lookups are compared by the exact error message. The last tests change process-wide locale
 * settings and load with a config of their own, to show that decimals are still read with a point.
 */
#include "data/TowerConfigTextFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "TowerConfigTestFixture.h"
#include "base/TowerError.h"
#include "platform/TowerDebugLog.h"

using tower_config_test::BuildingLine;
using tower_config_test::SillhouetteLine;
using tower_config_test::TowerConfigTestFixture;

namespace {

// GoogleTest builds a new object of this class for each test, so edited rows and loaded data do
// not carry over from one test to the next.
class TowerConfigTextFilesTest : public ::testing::Test {
  protected:
    // The store is gone when this returns, so later lookups have to be answered from what the
    // config object holds itself.
    void Load() {
        TowerMemoryResourceStore store = fixture.BuildStore();
        config.LoadAllTextConfigFiles(store);
    }

    // Runs the call and hands back the message of a TowerError. A call that succeeds gives "(no
    // error)", which makes the comparison fail with a readable text. Exceptions of other types are
    // not caught here and reach GoogleTest as a test failure.
    std::string ErrorOf(auto&& call) {
        try {
            call();
        } catch (const TowerError& error) {
            return error.what();
        }
        return "(no error)";
    }

    TowerConfigTestFixture fixture;
    TowerMemoryLog log;
    // Has to stay below the log: members are constructed in declaration order, and the config
    // object takes the log in its constructor.
    TowerConfigTextFiles config{log};
};

}  // namespace

// The row spells out all 33 columns in order. Neighbouring columns hold different values where it
// counts, such as width 3 and height 2, so a shifted or swapped column shows up as a wrong value.
TEST_F(TowerConfigTextFilesTest, ReadsEveryColumnOfABuildingLine) {
    fixture.Append("buildings_base", tower_config_test::JoinFields({
                                         "BUILD_HOTEL_SMALL",
                                         "3",
                                         "2",
                                         "MOD_SPEED",
                                         "",
                                         "MOD_INCOME",
                                         "25000.75",
                                         "90.25",
                                         "0",
                                         "CLICK_DOUBLE_ONLY",
                                         "ignored",
                                         "ignored",
                                         "128",
                                         "hotel_small",
                                         "ONLY_UNDERGROUND",
                                         "12",
                                         "INNER_HOTEL",
                                         "0",
                                         "DRAW_PARKING",
                                         "4",
                                         "VERT_ESCALATOR",
                                         "BGROUP_OTHER",
                                         "NOISE_HIGH",
                                         "1",
                                         "250",
                                         "7",
                                         "HOTEL_SLEEP",
                                         "x",
                                         "x",
                                         "x",
                                         "x",
                                         "x",
                                         "x",
                                     }));
    Load();
    const TowerBuildingTemplate& hotel = config.GetBuildingTemplate("BUILD_HOTEL_SMALL");
    EXPECT_EQ(hotel.buildingType, "BUILD_HOTEL_SMALL");
    EXPECT_EQ(hotel.buildingTypeInt, 4);  // fifth template in file order
    EXPECT_EQ(hotel.tilesWidth, 3);
    EXPECT_EQ(hotel.tilesHeight, 2);
    // Slot 2 is empty and skipped: slot 1 then slot 3.
    ASSERT_EQ(hotel.moduleTemplates.size(), 2u);
    // Compares addresses: a building points at the shared module templates and does not hold
    // copies of them.
    EXPECT_EQ(hotel.moduleTemplates[0], &config.GetModuleTemplate("MOD_SPEED"));
    EXPECT_EQ(hotel.moduleTemplates[1], &config.GetModuleTemplate("MOD_INCOME"));
    // The level count of a module includes the base level. MOD_SPEED has count 3 and so 2 levels,
    // MOD_INCOME has count 4 and so 3 levels, which makes 5.
    EXPECT_EQ(hotel.maxModuleLevelSum, 2 + 3);
    EXPECT_EQ(hotel.GetMaxModuleLevelSum(), 5);
    EXPECT_DOUBLE_EQ(hotel.constructionPrice, 25000.75);
    EXPECT_FLOAT_EQ(hotel.constructionTimeSeconds, 90.25f);
    EXPECT_FALSE(hotel.isBuildableByPlayer);
    EXPECT_EQ(hotel.clickMode, TowerBuildingClickMode::CLICK_DOUBLE_ONLY);
    EXPECT_EQ(hotel.spriteWidth, 128);
    EXPECT_EQ(hotel.spriteCodeBase, "hotel_small");
    EXPECT_EQ(hotel.locationRestrictionType, TowerBuildingLocationRestrictionType::ONLY_UNDERGROUND);
    EXPECT_EQ(hotel.maxBuildingCount, 12);
    EXPECT_EQ(hotel.innerMechanicsType, TowerBuildingInnerMechanicsType::INNER_HOTEL);
    // The layer is given as a number: 0 here, and 1 for the stairs checked further down.
    EXPECT_EQ(hotel.buildingLayer, TowerBuildingLayerType::LAYER_0_BUILDINGS);
    EXPECT_EQ(hotel.drawModuleType, TowerBuildingDrawModuleType::DRAW_PARKING);
    EXPECT_EQ(hotel.maxPeopleInsideBuildingBase, 4);
    // No column of the row holds 10; the loader supplies this value itself.
    EXPECT_EQ(hotel.baseMaxCharsOnQueue, 10);
    EXPECT_EQ(hotel.verticalType, TowerVerticalTransportationType::VERT_ESCALATOR);
    EXPECT_EQ(hotel.buildingGroup, TowerBuildingGroupType::BGROUP_OTHER);
    EXPECT_EQ(hotel.noiseLevel, TowerBuildingNoiseLevel::NOISE_HIGH);
    EXPECT_TRUE(hotel.blockStairs);
    EXPECT_EQ(hotel.baseRevenuePerPersonPerSimHour, 250);
    // The file gives revenue per simulated hour. The getter scales it to a minute, here 250 to
    // about 76.53.
    EXPECT_DOUBLE_EQ(hotel.GetTemplateBaseRevenuePerPersonPerMinute(), 250 * 0.30612244897959184);
    EXPECT_EQ(hotel.buildingFullFillIndex, 7);
    EXPECT_TRUE(hotel.hasReporting);
    EXPECT_EQ(hotel.associatedGoalType, TowerCharacterObjectiveType::HOTEL_SLEEP);
    // Loading leaves name and description empty; names are filled in afterwards through the text
    // update accessors.
    EXPECT_TRUE(hotel.buildingName.empty());
    EXPECT_TRUE(hotel.buildingDescription.empty());
    EXPECT_FALSE(hotel.IsElevatorShaft());

    // The stairs row clears its module and goal columns. Empty optional columns load as no modules
    // and no goal instead of failing.
    const TowerBuildingTemplate& stairs = config.GetBuildingTemplate("BUILD_STAIRS");
    EXPECT_TRUE(stairs.moduleTemplates.empty());
    EXPECT_EQ(stairs.maxModuleLevelSum, 0);
    EXPECT_EQ(stairs.buildingLayer, TowerBuildingLayerType::LAYER_1_STAIRS);
    EXPECT_FALSE(stairs.associatedGoalType.has_value());
    EXPECT_FALSE(config.GetBuildingTemplate("BUILD_OFFICE_SMALL").verticalType.has_value());
}

// Covers two values that have no column of their own: hasReporting follows from the inner
// mechanics in column 16, and IsElevatorShaft follows from the building code.
TEST_F(TowerConfigTextFilesTest, DerivedBuildingValues) {
    struct Case {
        std::string mechanics;
        bool hasReporting;
    };
    const std::vector<Case> cases = {{"INNER_NONE", false},     {"INNER_STAIRS", false},
                                     {"INNER_CAR_RAMP", false}, {"INNER_OFFICE", true},
                                     {"INNER_ELEVATOR", true},  {"INNER_BILLBOARD", true},
                                     {"INNER_PARKING", true},   {"INNER_RESTAURANT", true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index in the code keeps the codes distinct, so each case can be looked up again
        // after loading.
        fixture.Append("buildings_base",
                       BuildingLine("BUILD_TEST_" + std::to_string(i), {{16, cases[i].mechanics}}));
    }
    // Apart from the code, both shaft rows are plain office rows, so only the code can make
    // IsElevatorShaft true for them.
    fixture.Append("buildings_base", BuildingLine("BUILD_ELEVATOR_SHAFT_SMALL"));
    fixture.Append("buildings_base", BuildingLine("BUILD_ELEVATOR_SHAFT_LARGE"));
    Load();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].mechanics);
        EXPECT_EQ(config.GetBuildingTemplate("BUILD_TEST_" + std::to_string(i)).hasReporting,
                  cases[i].hasReporting);
    }
    EXPECT_TRUE(config.GetBuildingTemplate("BUILD_ELEVATOR_SHAFT_SMALL").IsElevatorShaft());
    EXPECT_TRUE(config.GetBuildingTemplate("BUILD_ELEVATOR_SHAFT_LARGE").IsElevatorShaft());
    EXPECT_FALSE(config.GetBuildingTemplate("BUILD_STAIRS").IsElevatorShaft());
}

TEST_F(TowerConfigTextFilesTest, FlagsAreTrueAboveZero) {
    // The values 2 and -1 tell the rule "greater than zero" apart from "equal to one" and "not
    // zero": 2 has to read as true and -1 as false.
    fixture.Append("buildings_base", BuildingLine("BUILD_A", {{8, "2"}, {23, "-1"}}));
    fixture.Append("buildings_base", BuildingLine("BUILD_B", {{8, "0"}, {23, "1"}}));
    Load();
    EXPECT_TRUE(config.GetBuildingTemplate("BUILD_A").isBuildableByPlayer);
    EXPECT_FALSE(config.GetBuildingTemplate("BUILD_A").blockStairs);
    EXPECT_FALSE(config.GetBuildingTemplate("BUILD_B").isBuildableByPlayer);
    EXPECT_TRUE(config.GetBuildingTemplate("BUILD_B").blockStairs);
}

TEST_F(TowerConfigTextFilesTest, LunchAndDinnerBothReadAsTheMealObjective) {
    fixture.Append("buildings_base", BuildingLine("BUILD_RESTAURANT_SIMPLE", {{26, "LUNCH"}}));
    fixture.Append("buildings_base", BuildingLine("BUILD_RESTAURANT_GOURMET", {{26, "DINNER"}}));
    fixture.Append("buildings_base", BuildingLine("BUILD_BAR_SMALL", {{26, "LUNCH_OR_DINNER"}}));
    Load();
    // Three different words in column 26 end up as one objective, so a single query finds all
    // three buildings, in file order.
    EXPECT_EQ(
        config.GetAllBuildingTypesWithGoal(TowerCharacterObjectiveType::LUNCH_OR_DINNER),
        (std::vector<std::string>{"BUILD_RESTAURANT_SIMPLE", "BUILD_RESTAURANT_GOURMET", "BUILD_BAR_SMALL"}));
}

TEST_F(TowerConfigTextFilesTest, BuildingTypesByGoalAndGroupInFileOrder) {
    // LARGE is added before MEDIUM on purpose of the order check: the expected SMALL, LARGE,
    // MEDIUM is neither alphabetical nor by size, so only file order satisfies it.
    fixture.Append("buildings_base", BuildingLine("BUILD_OFFICE_LARGE"));
    fixture.Append("buildings_base", BuildingLine("BUILD_OFFICE_MEDIUM"));
    Load();
    EXPECT_EQ(config.GetAllBuildingTypesWithGoal(TowerCharacterObjectiveType::WORK_TWO_HOURS),
              (std::vector<std::string>{"BUILD_OFFICE_SMALL", "BUILD_OFFICE_LARGE", "BUILD_OFFICE_MEDIUM"}));
    // The café is listed once although it is also known by its old code.
    EXPECT_EQ(config.GetAllBuildingTypesWithGoal(TowerCharacterObjectiveType::COFFEE_BREAK),
              (std::vector<std::string>{"BUILD_CAFE_MEDIUM"}));
    // A goal or group that no building has gives an empty list, not an error.
    EXPECT_TRUE(config.GetAllBuildingTypesWithGoal(TowerCharacterObjectiveType::THEATRE).empty());
    EXPECT_EQ(config.GetAllBuildingTypesOfGroup(TowerBuildingGroupType::BGROUP_HOTELOFFICE),
              (std::vector<std::string>{"BUILD_OFFICE_SMALL", "BUILD_OFFICE_LARGE", "BUILD_OFFICE_MEDIUM"}));
    EXPECT_EQ(config.GetAllBuildingTypesOfGroup(TowerBuildingGroupType::BGROUP_RESTAURANTSHOP),
              (std::vector<std::string>{"BUILD_CAFE_MEDIUM", "BUILD_SHOP_SMALL"}));
    EXPECT_TRUE(config.GetAllBuildingTypesOfGroup(TowerBuildingGroupType::BGROUP_ELEVATOR).empty());
}

TEST_F(TowerConfigTextFilesTest, OldCafeCodeFindsTheMediumCafe) {
    Load();
    const TowerBuildingTemplate& medium = config.GetBuildingTemplate("BUILD_CAFE_MEDIUM");
    // Same address, so the old code is a second key to one template and not a copy that could
    // drift apart from it.
    EXPECT_EQ(&config.GetBuildingTemplate("BUILD_CAFE"), &medium);
    EXPECT_EQ(config.GetBuildingTemplate("BUILD_CAFE").buildingType, "BUILD_CAFE_MEDIUM");
    // The mapping runs from the current code to the old one only. The old code itself has no older
    // name, and neither has the small café.
    EXPECT_EQ(TowerConfigTextFiles::GetOldBuildingName("BUILD_CAFE_MEDIUM"), "BUILD_CAFE");
    EXPECT_FALSE(TowerConfigTextFiles::GetOldBuildingName("BUILD_CAFE").has_value());
    EXPECT_FALSE(TowerConfigTextFiles::GetOldBuildingName("BUILD_CAFE_SMALL").has_value());
    // The old code adds no entry to the list: the four rows of the fixture give four templates.
    EXPECT_EQ(config.GetBuildingTemplatesList().size(), 4u);
}

TEST_F(TowerConfigTextFilesTest, OldCafeCodeIsUnknownWithoutTheMediumCafe) {
    // Index 2 is the café row, after the header and the office. The unlock rule at index 1 of the
    // other resource names the café, so it is removed too and no rule points to a missing
    // building.
    fixture.Lines("buildings_base").erase(fixture.Lines("buildings_base").begin() + 2);
    fixture.Lines("building_unlock_per_tower").erase(fixture.Lines("building_unlock_per_tower").begin() + 1);
    Load();
    // The message names the code that was asked for, not the medium café it would stand for.
    EXPECT_EQ(ErrorOf([&] { config.GetBuildingTemplate("BUILD_CAFE"); }),
              "Building not found in TXT: BUILD_CAFE");
}

TEST_F(TowerConfigTextFilesTest, LookupsOfUnknownKeysFail) {
    Load();
    EXPECT_EQ(ErrorOf([&] { config.GetBuildingTemplate("BUILD_NOPE"); }),
              "Building not found in TXT: BUILD_NOPE");
    // Codes are compared with case: the lower-case spelling of an existing building is unknown.
    EXPECT_EQ(ErrorOf([&] { config.GetBuildingTemplate("build_stairs"); }),
              "Building not found in TXT: build_stairs");
    EXPECT_EQ(ErrorOf([&] { config.GetModuleTemplate("MOD_NOPE"); }), "Module not found in TXT: MOD_NOPE");
    EXPECT_EQ(ErrorOf([&] { config.GetTowerDef(3); }), "Tower not found in TXT: 3");
    // The accessor for text updates reports an unknown code with the same error as the reading
    // one; it does not create a module.
    EXPECT_EQ(ErrorOf([&] { config.GetModuleTemplateForTextUpdate("MOD_NOPE"); }),
              "Module not found in TXT: MOD_NOPE");
    EXPECT_EQ(config.GetTowerDef(2).towerId, 2);
}

// Several fields are computed from the row. Floors are indexed from the lowest one, so 4
// underground floors take indices 0 to 3, the ground floor gets index 4, and 20 - 4 = 16 floors
// are overground.
TEST_F(TowerConfigTextFilesTest, TowerDefinitions) {
    Load();
    const TowerTowerDefsRaw& first = config.GetTowerDef(1);
    EXPECT_EQ(first.towerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_EQ(first.numTilesPerFloor, 30);
    EXPECT_EQ(first.totalFloors, 20);
    EXPECT_EQ(first.numUndergroundFloors, 4);
    EXPECT_EQ(first.numOvergroundFloors, 16);
    EXPECT_EQ(first.indexOfGroundFloor, 4);
    EXPECT_EQ(first.templateBonusType, TowerOverallBonusType::NO_BONUS);
    EXPECT_EQ(first.buildingsAddTimePercent, 5);
    EXPECT_EQ(first.buildingsAddPricePercent, 10);
    // The file holds minutes and the field holds seconds: 45 minutes become 2700.
    EXPECT_EQ(first.timeInsideTowerPerChar, 45 * 60);
    // No column of the tower row holds 400; like the queue length of a building, it is supplied by
    // the loader.
    EXPECT_EQ(first.maxPeopleInsideTower, 400);

    const TowerTowerDefsRaw& second = config.GetTowerDef(2);
    EXPECT_EQ(second.towerSlot, TowerTowerSlot::TOWER_02);
    EXPECT_EQ(second.templateBonusType, TowerOverallBonusType::EXTRA_REVENUE_OFFICES);
    EXPECT_EQ(second.templateBonusValue, 15);
    // Percentages may be negative, which here shortens the building time.
    EXPECT_EQ(second.buildingsAddTimePercent, -5);
    EXPECT_EQ(second.buildingsAddPricePercent, 25);
    EXPECT_EQ(second.timeInsideTowerPerChar, 3600);
    // The script and unlock rows of the fixture all belong to tower 1, so tower 2 ends up with
    // empty lists and is still valid.
    EXPECT_TRUE(second.initilizationLines.empty());
    EXPECT_TRUE(second.buildingUnlockControlRaws.empty());
    EXPECT_EQ(config.GetTowerDefs().size(), 2u);
}

TEST_F(TowerConfigTextFilesTest, LaterTowerLineWithTheSameIdReplacesTheEarlier) {
    // Every value that is checked differs from the earlier row of tower 2, so a mix of old and new
    // fields would be noticed. With no underground floors the ground floor index is 0 and all 8
    // floors are overground.
    fixture.Append("tower_template_defs", "2;TOWER_05;10;8;0;EXTRA_REVENUE_HOTELS;7;0;0;30;;");
    Load();
    const TowerTowerDefsRaw& replaced = config.GetTowerDef(2);
    EXPECT_EQ(replaced.towerSlot, TowerTowerSlot::TOWER_05);
    EXPECT_EQ(replaced.numTilesPerFloor, 10);
    EXPECT_EQ(replaced.indexOfGroundFloor, 0);
    EXPECT_EQ(replaced.numOvergroundFloors, 8);
    // The repeated id replaces its entry and does not add a third tower.
    EXPECT_EQ(config.GetTowerDefs().size(), 2u);
}

TEST_F(TowerConfigTextFilesTest, InitializationScriptInFileOrder) {
    // Tower 1 has 20 floors and 30 tiles per floor, so floor 19 and tile 29 are the highest valid
    // indices.
    fixture.Append("tower_init_script", "1;TOWERINIT_ADD_ELEVATOR_SHAFT;BUILD_STAIRS;19;29;0;;");
    // The building code of a floor line is not looked at.
    fixture.Append("tower_init_script", "1;TOWERINIT_ADD_FLOOR;whatever;0;0;0;;");
    Load();
    const std::vector<TowerInitialConstructionDef>& script = config.GetTowerDef(1).initilizationLines;
    // Two steps from the fixture come first, then the two appended here. ASSERT ends the test on a
    // wrong size, before the indexing below could run past the end.
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].initType, TowerInitialConstructionType::TOWERINIT_ADD_FLOOR);
    EXPECT_EQ(script[0].floorIndex, 4);
    EXPECT_FLOAT_EQ(script[0].animTimeSecs, 0.5f);
    EXPECT_EQ(script[1].towerId, 1);
    EXPECT_EQ(script[1].initType, TowerInitialConstructionType::TOWERINIT_ADD_BUILDING);
    EXPECT_EQ(script[1].buildingTypeCode, "BUILD_OFFICE_SMALL");
    EXPECT_EQ(script[1].floorIndex, 5);
    EXPECT_EQ(script[1].tileIndex, 3);
    EXPECT_FLOAT_EQ(script[1].animTimeSecs, 1.25f);
    // The last tile of the top floor is still inside the tower.
    EXPECT_EQ(script[2].initType, TowerInitialConstructionType::TOWERINIT_ADD_ELEVATOR_SHAFT);
    EXPECT_EQ(script[2].floorIndex, 19);
    EXPECT_EQ(script[2].tileIndex, 29);
    // The text is kept as written although no building has that code.
    EXPECT_EQ(script[3].buildingTypeCode, "whatever");
}

TEST_F(TowerConfigTextFilesTest, BuildingUnlockRules) {
    // A second rule for the shop, which already has one in the fixture. It counts floors, and its
    // text parameter is no building code, yet the load succeeds.
    fixture.Append("building_unlock_per_tower", "1;2;NUM_OVERGROUND_FLOORS;BUILD_SHOP_SMALL;8;not a code;;");
    Load();
    const TowerTowerDefsRaw& tower = config.GetTowerDef(1);
    ASSERT_EQ(tower.buildingUnlockControlRaws.size(), 3u);
    const TowerBuildingUnlockControlRaw* shop = tower.GetBuildingUnlockControl("BUILD_SHOP_SMALL");
    ASSERT_NE(shop, nullptr);
    // The first rule of the code in file order.
    EXPECT_EQ(shop, &tower.buildingUnlockControlRaws[1]);
    EXPECT_EQ(shop->towerId, 1);
    EXPECT_EQ(shop->unlockIndex, 1);
    EXPECT_EQ(shop->unlockType, TowerBuildingUnlockType::NUM_BUILDINGS_OF_CODE);
    EXPECT_EQ(shop->unlockParamInt, 2);
    EXPECT_EQ(shop->unlockParamString, "BUILD_OFFICE_SMALL");
    const TowerBuildingUnlockControlRaw* cafe = tower.GetBuildingUnlockControl("BUILD_CAFE_MEDIUM");
    ASSERT_NE(cafe, nullptr);
    EXPECT_EQ(cafe->unlockType, TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS);
    EXPECT_EQ(cafe->unlockParamInt, 3);
    EXPECT_EQ(cafe->unlockParamString, "");
    // A building without a rule gives a null pointer, which callers have to check before use.
    EXPECT_EQ(tower.GetBuildingUnlockControl("BUILD_OFFICE_SMALL"), nullptr);
    // Rules count only for their own tower: tower 1 has a rule for the shop, tower 2 has none.
    EXPECT_EQ(config.GetTowerDef(2).GetBuildingUnlockControl("BUILD_SHOP_SMALL"), nullptr);
}

TEST_F(TowerConfigTextFilesTest, CityTowerSlots) {
    // TOWER_12 is used to show the end of the slot chain, and its line also reuses tower template
    // 1, which TOWER_01 already refers to.
    fixture.Append("city_tower_slot", "2;1;TOWER_12;900;99;;;");
    fixture.Append("city_tower_slot", "1;2;TOWER_02;75;18;;;");  // replaces the earlier TOWER_02 line
    Load();
    // The lookup returns an optional, so a slot without a line is a normal answer and not an
    // error.
    const auto& first = config.GetTowerSlotInfo(TowerTowerSlot::TOWER_01);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->cityId, 0);
    EXPECT_EQ(first->towerTemplateId, 1);
    EXPECT_EQ(first->towerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_EQ(first->unlockPriceGems, 0);
    EXPECT_EQ(first->floorIndexToUnlockNextTower, 10);
    EXPECT_EQ(first->nextTowerSlot, TowerTowerSlot::TOWER_02);

    const auto& second = config.GetTowerSlotInfo(TowerTowerSlot::TOWER_02);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->cityId, 1);
    EXPECT_EQ(second->unlockPriceGems, 75);
    EXPECT_EQ(second->floorIndexToUnlockNextTower, 18);
    // The next slot follows from the slot itself and not from the lines present: TOWER_03 is named
    // here although no line defines it, as the last check shows.
    EXPECT_EQ(second->nextTowerSlot, TowerTowerSlot::TOWER_03);

    const auto& last = config.GetTowerSlotInfo(TowerTowerSlot::TOWER_12);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->unlockPriceGems, 900);
    // There is no slot after TOWER_12, so the value stays empty.
    EXPECT_FALSE(last->nextTowerSlot.has_value());

    EXPECT_FALSE(config.GetTowerSlotInfo(TowerTowerSlot::TOWER_03).has_value());
}

TEST_F(TowerConfigTextFilesTest, ModuleLevelsFollowTheirSequences) {
    // The price starts at SEQA level 3 and the time at SEQA level 2, so the two run side by side
    // one level apart.
    fixture.Append("modules_templates", "MOD_TEN;MODBONUS_DESIRE;;SEQA_L3;SEQA_L2;10;2;;");
    Load();
    const TowerModuleTemplate& income = config.GetModuleTemplate("MOD_INCOME");
    EXPECT_EQ(income.moduleBonusType, TowerModuleBonusType::MODBONUS_INCOME);
    EXPECT_TRUE(income.isBonusMultiplication);
    EXPECT_TRUE(income.moduleName.empty());
    ASSERT_EQ(income.moduleLevels.size(), 3u);
    // Starting at SEQA level 1, the third module level takes the values of SEQA level 3: price
    // 39600 and time 120.
    EXPECT_DOUBLE_EQ(income.moduleLevels[2].constructionPrice, 39600.0);
    EXPECT_FLOAT_EQ(income.moduleLevels[2].constructionTimeSeconds, 120.0f);

    // Price and time each start at their own column's level.
    const TowerModuleTemplate& speed = config.GetModuleTemplate("MOD_SPEED");
    EXPECT_FALSE(speed.isBonusMultiplication);
    ASSERT_EQ(speed.moduleLevels.size(), 2u);
    // The price comes from SEQS1 levels 2 and 3, the time from SEQA levels 3 and 4. One module can
    // therefore mix both sequences.
    EXPECT_DOUBLE_EQ(speed.moduleLevels[0].constructionPrice, 2'000'000.0);
    EXPECT_DOUBLE_EQ(speed.moduleLevels[1].constructionPrice, 50'000'000.0);
    EXPECT_FLOAT_EQ(speed.moduleLevels[0].constructionTimeSeconds, 120.0f);
    EXPECT_FLOAT_EQ(speed.moduleLevels[1].constructionTimeSeconds, 300.0f);

    // A count of 10 (with the base level) gives levels 1 to 9.
    const TowerModuleTemplate& ten = config.GetModuleTemplate("MOD_TEN");
    ASSERT_EQ(ten.moduleLevels.size(), 9u);
    for (std::size_t i = 0; i < ten.moduleLevels.size(); ++i) {
        const TowerModuleLevelTemplate& level = ten.moduleLevels[i];
        EXPECT_EQ(level.moduleCode, "MOD_TEN");
        // Level numbers start at 1 while the list starts at 0.
        EXPECT_EQ(level.moduleLevelSeqNum, static_cast<int>(i) + 1);
        EXPECT_EQ(level.paramBonusValue, 2);
        EXPECT_DOUBLE_EQ(level.constructionPrice,
                         TowerConfigTextFiles::GetModuleSeqAPrice(static_cast<int>(i) + 3));
    }
    EXPECT_DOUBLE_EQ(ten.moduleLevels[8].constructionPrice, 879'446'937'600.0);  // SEQA level 11
    EXPECT_FLOAT_EQ(ten.moduleLevels[0].constructionTimeSeconds, 60.0f);
    EXPECT_FLOAT_EQ(ten.moduleLevels[8].constructionTimeSeconds, 20736.0f);  // SEQA level 10
    EXPECT_EQ(config.GetModuleTemplatesList().size(), 3u);
    EXPECT_EQ(config.GetModuleTemplatesList()[2].moduleCode, "MOD_TEN");
}

// SEQA is defined for levels 1 to 12 and SEQS1 for levels 1 to 6. Both ends are checked, then the
// nearest levels outside them; a level outside the range throws and is not clamped.
TEST(TowerConfigModuleSequences, ValuesAndBoundaries) {
    using F = TowerConfigTextFiles;
    EXPECT_DOUBLE_EQ(F::GetModuleSeqAPrice(1), 4000.0);
    EXPECT_DOUBLE_EQ(F::GetModuleSeqAPrice(7), 30'792'960.0);
    EXPECT_DOUBLE_EQ(F::GetModuleSeqAPrice(12), 17'588'938'752'000.0);
    EXPECT_FLOAT_EQ(F::GetModuleSeqATime(1), 30.0f);
    EXPECT_FLOAT_EQ(F::GetModuleSeqATime(8), 5184.0f);
    EXPECT_FLOAT_EQ(F::GetModuleSeqATime(12), 82'944.0f);
    EXPECT_DOUBLE_EQ(F::GetModuleSeqS1Price(1), 100'000.0);
    EXPECT_DOUBLE_EQ(F::GetModuleSeqS1Price(6), 2'400'000'000'000.0);
    EXPECT_FLOAT_EQ(F::GetModuleSeqS1Time(1), 1200.0f);
    EXPECT_FLOAT_EQ(F::GetModuleSeqS1Time(6), 86'400.0f);

    struct OutOfRange {
        // The sequence functions are static, so the calls need no config object and the lambdas
        // capture nothing.
        std::function<void()> call;
        std::string message;
    };
    const std::vector<OutOfRange> cases = {
        {[] { F::GetModuleSeqAPrice(0); }, "GetModuleSeqAPrice Unimplemented price seq level: 0"},
        {[] { F::GetModuleSeqAPrice(13); }, "GetModuleSeqAPrice Unimplemented price seq level: 13"},
        {[] { F::GetModuleSeqATime(-1); }, "GetModuleSeqATime Unimplemented time seq level: -1"},
        {[] { F::GetModuleSeqATime(13); }, "GetModuleSeqATime Unimplemented time seq level: 13"},
        {[] { F::GetModuleSeqS1Price(0); }, "GetModuleSeqS1Price Unimplemented price seq level: 0"},
        {[] { F::GetModuleSeqS1Price(7); }, "GetModuleSeqS1Price Unimplemented price seq level: 7"},
        {[] { F::GetModuleSeqS1Time(0); }, "GetModuleSeqS1Time Unimplemented time seq level: 0"},
        {[] { F::GetModuleSeqS1Time(7); }, "GetModuleSeqS1Time Unimplemented time seq level: 7"},
    };
    for (const OutOfRange& outOfRange : cases) {
        SCOPED_TRACE(outOfRange.message);
        try {
            outOfRange.call();
            // Reached only if the call did not throw. The failure is recorded and the loop goes on
            // with the next case.
            ADD_FAILURE() << "no error";
        } catch (const TowerError& error) {
            EXPECT_EQ(std::string(error.what()), outOfRange.message);
        }
    }
}

// Income bonuses multiply from level to level, the other types listed here add up. With 10 percent
// over three levels, income gives 1.1 * 1.1 * 1.1 = 1.331, shown as 33 percent, while desire gives
// 1.3 and 30 percent.
TEST_F(TowerConfigTextFilesTest, AccumulatedModuleBonuses) {
    struct Case {
        std::string bonusType;
        int param;
        // Includes the base level, so the two lists below hold one entry fewer than this number.
        int levelCount;
        std::vector<int> percents;
        std::vector<float> factors;
    };
    const std::vector<Case> cases = {
        {"MODBONUS_INCOME", 10, 4, {10, 21, 33}, {1.1f, 1.21f, 1.331f}},
        {"MODBONUS_DESIRE", 10, 4, {10, 20, 30}, {1.1f, 1.2f, 1.3f}},
        // Halves go to the even neighbour: 237.5 -> 238, 1462.5 -> 1462.
        {"MODBONUS_INCOME", 50, 4, {50, 125, 238}, {1.5f, 2.25f, 3.375f}},
        {"MODBONUS_INCOME", 150, 4, {150, 525, 1462}, {2.5f, 6.25f, 15.625f}},
        // 1.05^2 = 1.1025: 10.25 rounds to 10.
        {"MODBONUS_INCOME", 5, 3, {5, 10}, {1.05f, 1.1025f}},
        {"MODBONUS_SPEED", -20, 3, {-20, -40}, {0.8f, 0.6f}},
        {"MODBONUS_EXTRA_CAR", 0, 2, {0}, {1.0f}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Builds a module row of nine fields; the index makes the code unique, and the type, level
        // count and parameter come from the case.
        fixture.Append("modules_templates", "MOD_CASE_" + std::to_string(i) + ";" + cases[i].bonusType +
                                                ";;SEQA_L1;SEQA_L1;" + std::to_string(cases[i].levelCount) +
                                                ";" + std::to_string(cases[i].param) + ";;");
    }
    Load();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].bonusType + " " + std::to_string(cases[i].param));
        const auto& levels = config.GetModuleTemplate("MOD_CASE_" + std::to_string(i)).moduleLevels;
        // The size has to match before the inner loop indexes the expected lists by level.
        ASSERT_EQ(levels.size(), cases[i].percents.size());
        for (std::size_t k = 0; k < levels.size(); ++k) {
            EXPECT_EQ(levels[k].totalAccumulatedBonusPercent, cases[i].percents[k]) << "level " << k + 1;
            EXPECT_FLOAT_EQ(levels[k].totalAccumulatedBonusFactor, cases[i].factors[k]) << "level " << k + 1;
        }
    }
}

TEST_F(TowerConfigTextFilesTest, SillhouettesAreSortedAndCachedPerKey) {
    auto& lines = fixture.Lines("sillhouettes_templates");
    // Keeps only the header, so the rows added below are the whole resource. They are out of order
    // on purpose of the sort check.
    lines.resize(1);
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 2, 1, 21));
    lines.push_back(SillhouetteLine("BUILD_OFFICE_SMALL", 1, 0, 10));
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 2, 0, 20));
    lines.push_back(SillhouetteLine("BUILD_OFFICE_SMALL", 0, 0, 1));
    // Several lines may share a slot: slots 0, 0, 1, 2.
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 1, 2, 12));
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 1, 0, 10));
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 1, 1, 11));
    lines.push_back(SillhouetteLine("BUILD_SHOP_SMALL", 1, 0, 13));
    Load();

    std::vector<std::string> order;
    // Each entry is written as code_star_slot#sprite. The sprite number tells apart rows that
    // share the same key and slot.
    for (const auto& s : config.GetSillhouetteTemplatesList()) {
        order.push_back(s.buildingCode + "_" + std::to_string(s.buildingStarLevel) + "_" +
                        std::to_string(s.sillhouetteSlotIndex) + "#" + std::to_string(s.spriteNum));
    }
    // Sorted by code, then star level, then slot. The two rows for shop, star 1, slot 0 keep their
    // file order: sprite 10 before sprite 13.
    EXPECT_EQ(order, (std::vector<std::string>{"BUILD_OFFICE_SMALL_0_0#1", "BUILD_OFFICE_SMALL_1_0#10",
                                               "BUILD_SHOP_SMALL_1_0#10", "BUILD_SHOP_SMALL_1_0#13",
                                               "BUILD_SHOP_SMALL_1_1#11", "BUILD_SHOP_SMALL_1_2#12",
                                               "BUILD_SHOP_SMALL_2_0#20", "BUILD_SHOP_SMALL_2_1#21"}));

    const auto& shopOne = config.GetAllSillhouetteTemplatesForKey("BUILD_SHOP_SMALL", 1);
    // Four rows for three slots: a row that shares a slot is kept and does not replace the other.
    ASSERT_EQ(shopOne.size(), 4u);
    EXPECT_EQ(shopOne[0].sillhouetteSlotIndex, 0);
    EXPECT_EQ(shopOne[2].sillhouetteSlotIndex, 1);
    EXPECT_EQ(shopOne[3].sillhouetteSlotIndex, 2);
    EXPECT_FLOAT_EQ(shopOne[0].spriteFactorX, 0.25f);
    EXPECT_FLOAT_EQ(shopOne[0].spriteFactorY, 0.5f);
    EXPECT_FLOAT_EQ(shopOne[0].spriteScale, 1.5f);
    EXPECT_TRUE(shopOne[0].isBkg);
    // Built once: later requests return the very same list.
    EXPECT_EQ(&config.GetAllSillhouetteTemplatesForKey("BUILD_SHOP_SMALL", 1), &shopOne);
    EXPECT_EQ(config.GetAllSillhouetteTemplatesForKey("BUILD_SHOP_SMALL", 2).size(), 2u);
    // Keys without rows give an empty list, whether the star level or the building code is
    // unknown.
    EXPECT_TRUE(config.GetAllSillhouetteTemplatesForKey("BUILD_SHOP_SMALL", 3).empty());
    EXPECT_TRUE(config.GetAllSillhouetteTemplatesForKey("BUILD_NOPE", 1).empty());
}

TEST_F(TowerConfigTextFilesTest, HeaderOnlyResourcesLoadNoRecords) {
    fixture.Lines("sillhouettes_templates").resize(1);
    fixture.Lines("building_unlock_per_tower").resize(1);
    fixture.Lines("city_tower_slot").resize(1);
    // This header has different names and a different number of fields than the fixture's one. It
    // still loads, because the first line is skipped without being parsed.
    fixture.Lines("tower_init_script") = {"only a header;with;fields;;;;;;;;"};
    Load();
    EXPECT_TRUE(config.GetSillhouetteTemplatesList().empty());
    EXPECT_TRUE(config.GetTowerDef(1).buildingUnlockControlRaws.empty());
    EXPECT_TRUE(config.GetTowerDef(1).initilizationLines.empty());
    EXPECT_FALSE(config.GetTowerSlotInfo(TowerTowerSlot::TOWER_01).has_value());
}

TEST_F(TowerConfigTextFilesTest, CommentsAndStubLinesAreSkipped) {
    // '#' skips whatever the field count; up to the threshold (3 for buildings) a line is a stub.
    fixture.Append("buildings_base", "#BUILD_COMMENTED;1;1;;;;");
    fixture.Append("buildings_base", "BUILD_STUB;1");
    // Exactly three fields is still a stub for buildings. The same code appears twice here, which
    // does no harm as neither row is read.
    fixture.Append("buildings_base", "BUILD_STUB;1;1");
    fixture.Append("buildings_base", "");
    fixture.Append("modules_templates", "MOD_STUB");
    fixture.Append("tower_template_defs", "7;TOWER_03;30");
    fixture.Append("tower_init_script", "1;TOWERINIT_ADD_FLOOR");
    // If this row were read, star 1 of its code would jump to slot 7.
    fixture.Append("sillhouettes_templates", "# slot 7 would break the order;1;7;1;0;0;1;1;;;;;;");
    Load();
    // All counts are those of the unchanged fixture, so none of the added lines became a record.
    EXPECT_EQ(config.GetBuildingTemplatesList().size(), 4u);
    EXPECT_EQ(config.GetModuleTemplatesList().size(), 2u);
    EXPECT_EQ(config.GetTowerDefs().size(), 2u);
    EXPECT_EQ(config.GetTowerDef(1).initilizationLines.size(), 2u);
    EXPECT_EQ(config.GetSillhouetteTemplatesList().size(), 2u);
}

// The first successful load wins. A later call returns without touching the store, so pointers and
// references taken before it stay valid.
TEST_F(TowerConfigTextFilesTest, SecondLoadDoesNothing) {
    Load();
    const TowerBuildingTemplate* office = &config.GetBuildingTemplate("BUILD_OFFICE_SMALL");
    TowerMemoryResourceStore empty;  // would fail if it were read
    config.LoadAllTextConfigFiles(empty);
    EXPECT_TRUE(config.IsInitialized());
    EXPECT_EQ(&config.GetBuildingTemplate("BUILD_OFFICE_SMALL"), office);
}

TEST_F(TowerConfigTextFilesTest, WindowsLineEndsAndByteOrderMarkReadTheSame) {
    // The three prefix bytes are the UTF-8 byte order mark, placed at the start of each resource,
    // and each line ends with "\r\n". The counts below match those of a plain load.
    TowerMemoryResourceStore windowsStore = fixture.BuildStore("\r\n", "\xEF\xBB\xBF");
    config.LoadAllTextConfigFiles(windowsStore);
    EXPECT_EQ(config.GetBuildingTemplatesList().size(), 4u);
    EXPECT_EQ(config.GetSillhouetteTemplatesList().size(), 2u);
    // The last column of each line holds no stray '\r'.
    EXPECT_EQ(config.GetTowerDef(1).initilizationLines.size(), 2u);
    EXPECT_EQ(config.GetModuleTemplate("MOD_INCOME").moduleLevels.size(), 3u);
    EXPECT_EQ(config.GetTowerSlotInfo(TowerTowerSlot::TOWER_02)->floorIndexToUnlockNextTower, 15);
}

TEST_F(TowerConfigTextFilesTest, TranslationManagerCanFillNames) {
    Load();
    // The list is handed out by mutable reference, so writing to its elements changes the
    // templates that the lookups return.
    for (TowerBuildingTemplate& building : config.GetBuildingTemplatesListForTextUpdate()) {
        building.buildingName = "name of " + building.buildingType;
    }
    config.GetModuleTemplateForTextUpdate("MOD_SPEED").moduleName = "Speed";
    // The old code leads to the same template object, so it shows the name set for the medium
    // café.
    EXPECT_EQ(config.GetBuildingTemplate("BUILD_CAFE").buildingName, "name of BUILD_CAFE_MEDIUM");
    // Buildings share their module templates.
    EXPECT_EQ(config.GetBuildingTemplate("BUILD_OFFICE_SMALL").moduleTemplates[1]->moduleName, "Speed");
}

TEST_F(TowerConfigTextFilesTest, FastConstructionSwitchOnlyInDevelopmentBuilds) {
    // The second argument turns fast construction on. The config object of the fixture is made
    // without it and serves as the comparison at the end.
    TowerConfigTextFiles fast(log, true);
    TowerMemoryResourceStore store = fixture.BuildStore();
    fast.LoadAllTextConfigFiles(store);
    // With the switch on, a development build replaces the 120.5 seconds of the row by 5; another
    // build ignores the switch and keeps the file value.
    const float expected = TOWER_IS_DEVELOPMENT_BUILD ? 5.0f : 120.5f;
    EXPECT_FLOAT_EQ(fast.GetBuildingTemplate("BUILD_OFFICE_SMALL").constructionTimeSeconds, expected);
    Load();
    EXPECT_FLOAT_EQ(config.GetBuildingTemplate("BUILD_OFFICE_SMALL").constructionTimeSeconds, 120.5f);
}

namespace {

// Sets the process locale for one test and puts "C" back afterwards.
class ScopedProcessLocale {
  public:
    // setlocale returns null if the named locale is not installed and then leaves the current one
    // in place. The caller has to ask IsSet before relying on it.
    explicit ScopedProcessLocale(const char* name) : isSet(std::setlocale(LC_ALL, name) != nullptr) {}
    ~ScopedProcessLocale() { std::setlocale(LC_ALL, "C"); }
    bool IsSet() const { return isSet; }

  private:
    bool isSet;
};

// Number format with the roles of point and comma exchanged and digits grouped by three, so a
// stream would print 1234.5 as 1.234,5. Code that parses decimals through a stream with this
// locale would misread the resources.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The caller has to set the locale first, because the parsing happens in here. Decimals are
// checked in three resources: buildings, the init script and the sillhouettes.
void ExpectNumbersReadWithPoint(TowerConfigTestFixture& fixture) {
    fixture.Append("buildings_base", BuildingLine("BUILD_DECIMALS", {{6, "1234.5"}, {7, "0.75"}}));
    TowerMemoryResourceStore store = fixture.BuildStore();
    TowerMemoryLog log;
    TowerConfigTextFiles config(log);
    config.LoadAllTextConfigFiles(store);
    EXPECT_DOUBLE_EQ(config.GetBuildingTemplate("BUILD_DECIMALS").constructionPrice, 1234.5);
    EXPECT_FLOAT_EQ(config.GetBuildingTemplate("BUILD_DECIMALS").constructionTimeSeconds, 0.75f);
    // Entry 0 is the floor step with 0.5; entry 1 is the building step with 1.25.
    EXPECT_FLOAT_EQ(config.GetTowerDef(1).initilizationLines[1].animTimeSecs, 1.25f);
    EXPECT_FLOAT_EQ(config.GetSillhouetteTemplatesList()[0].spriteFactorX, 0.25f);
}

}  // namespace

TEST(TowerConfigNumbers, ReadWithPointUnderACommaDecimalProcessLocale) {
    // Lives until the end of the test, so the locale stays active while the numbers are read.
    ScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet()) {
        // This locale lasts only until the end of the enclosing block, where the destructor sets
        // "C" again. The check therefore has to run inside the block and the test returns from
        // there.
        ScopedProcessLocale brazilian("pt_BR.UTF-8");
        if (!brazilian.IsSet()) {
            // Leaves the test at once and marks it as skipped, not failed; the destructors still
            // put the "C" locale back.
            GTEST_SKIP()
                << "no locale with a comma decimal separator (de_DE.UTF-8, pt_BR.UTF-8) is installed";
        }
        TowerConfigTestFixture fixture;
        ExpectNumbersReadWithPoint(fixture);
        return;
    }
    TowerConfigTestFixture fixture;
    ExpectNumbersReadWithPoint(fixture);
}

TEST(TowerConfigNumbers, ReadWithPointUnderACommaDecimalGlobalStreamLocale) {
    // The new locale takes ownership of the facet and deletes it, so there is no matching delete
    // here. The call returns the former global locale, which is kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    TowerConfigTestFixture fixture;
    ExpectNumbersReadWithPoint(fixture);
    // The global locale belongs to the whole process, so it is put back for the tests that run
    // later.
    std::locale::global(previous);
}
