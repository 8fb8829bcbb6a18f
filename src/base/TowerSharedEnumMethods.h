/*
 * Gives the shared enumerations named companions that convert between members and their text.
 * Those deriving from TowerEnumMethods share its table, built once per enumeration, and hold no
 * state. They differ mainly in how text is read: the inherited lookup throws on an unknown name,
 * the language one falls back, and two others also accept numbers.
 */
#pragma once

// The companion classes of the shared enumerations. Most are the generic mechanism as it is;
// the few that differ say how.

#include "base/TowerSharedEnums.h"

struct TowerTowerSlotMethods : TowerEnumMethods<TowerTowerSlot> {
    // The slot before; every slot but TOWER_01 has one.
    static TowerTowerSlot GetPrevTowerSlot(TowerTowerSlot towerSlot);
};

struct TowerPeopleSourceTypeMethods : TowerEnumMethods<TowerPeopleSourceType> {
    // Returns a reference into the static table, so it stays valid after the call; a value that is
    // no declared member throws.
    static const std::string& GetStringOfEventType(TowerPeopleSourceType t) { return GetStringOfType(t); }
};

struct TowerMoneyTransactionTypeMethods : TowerEnumMethods<TowerMoneyTransactionType> {};
struct TowerBuildingLocationRestrictionTypeMethods : TowerEnumMethods<TowerBuildingLocationRestrictionType> {
};
struct TowerBuildingUnlockTypeMethods : TowerEnumMethods<TowerBuildingUnlockType> {};
struct TowerBuildingGroupTypeMethods : TowerEnumMethods<TowerBuildingGroupType> {};

struct TowerModuleBonusTypeMethods : TowerEnumMethods<TowerModuleBonusType> {
    static const std::string& GetStringOfEventType(TowerModuleBonusType t) { return GetStringOfType(t); }
    // Income bonuses multiply; every other bonus adds.
    static bool IsBonusMultiplication(TowerModuleBonusType refType) {
        return refType == TowerModuleBonusType::MODBONUS_INCOME;
    }
};

struct TowerOverallBonusTypeMethods : TowerEnumMethods<TowerOverallBonusType> {};

struct TowerLanguageTypeMethods : TowerEnumMethods<TowerLanguageType> {
    static const std::string& GetStringOfEventType(TowerLanguageType t) { return GetStringOfType(t); }
    // An unknown language falls back to English.
    static TowerLanguageType GetTypeFromCode(std::string_view elemString) {
        // Hides the throwing base version. Matching is case-sensitive, so "en" misses and reaches
        // EN through the fallback. The function is not virtual: a call made through
        // TowerEnumMethods<TowerLanguageType> still throws on unknown text.
        return TryGetTypeFromCode(elemString).value_or(TowerLanguageType::EN);
    }
};

// Does not derive from TowerEnumMethods, so only this parse is offered here.
struct TowerInitialConstructionTypeMethods {
    static TowerInitialConstructionType GetTypeFromCode(std::string_view text) {
        // Tries the member name first, then a decimal value; "2" passes only if some member has
        // the value 2, and anything else throws.
        return TowerEnumMethods<TowerInitialConstructionType>::ParseStandard(text);
    }
};

struct TowerBuildingClickModeMethods {
    static TowerBuildingClickMode GetTypeFromCode(std::string_view text) {
        // Blanks around the text are ignored, unlike in the exact-match GetTypeFromCode of
        // TowerEnumMethods.
        return TowerEnumMethods<TowerBuildingClickMode>::ParseStandard(text);
    }
};

struct TowerBuildingLayerTypeMethods : TowerEnumMethods<TowerBuildingLayerType> {};
struct TowerBuildingInnerMechanicsTypeMethods : TowerEnumMethods<TowerBuildingInnerMechanicsType> {};
struct TowerCharacterObjectiveTypeMethods : TowerEnumMethods<TowerCharacterObjectiveType> {};
struct TowerVerticalTransportationTypeMethods : TowerEnumMethods<TowerVerticalTransportationType> {};
struct TowerBuildingNoiseLevelMethods : TowerEnumMethods<TowerBuildingNoiseLevel> {};
struct TowerPremiumCurrencySourceTypeMethods : TowerEnumMethods<TowerPremiumCurrencySourceType> {};
struct TowerPurchasableItemWithGemsMethods : TowerEnumMethods<TowerPurchasableItemWithGems> {};
struct TowerTimeCompatibilityWithGoalMethods : TowerEnumMethods<TowerTimeCompatibilityWithGoal> {};
