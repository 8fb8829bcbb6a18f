// Which building types a tower allows: unlocked by its progress, or bought with gems.

#include <algorithm>
#include <cmath>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"

namespace {
// Decides which building types a tower may build, keeping one unlock flag per rule of the tower's
// definition. RecalculateBuildingUnlocks raises the flags, either because the type was bought or
// because the tower's floors or building counts reached the rule's target, and nothing here lowers
// them again. A gem purchase prices what is still missing, takes the gems, and records the
// building code with a time for the next recalculation, which then raises the flag. Rules and
// flags are matched by position, so both must keep the same length and order.
constexpr float GEM_SECONDS = static_cast<float>(TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS);
constexpr float MIN_PENDING_REAL_TIME = 1e-6f;
}  // namespace

// A code that no rule mentions counts as unlocked, so a building needs a rule only when it has to
// be earned.
bool TowerCurrentMatch::IsBuildingTypeUnlocked(std::string_view code) const {
    const auto& rules = GetTowerDef().buildingUnlockControlRaws;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].buildingCode == code) {
            return buildingUnlockFlags[i];
        }
    }
    return true;
}

void TowerCurrentMatch::RecalculateBuildingUnlocks() {
    // Cleared first, because a value of 0 or less means that no recalculation is pending.
    isPendingRecalculateBuildingUnlocksTime = -99.0f;
    const auto& rules = GetTowerDef().buildingUnlockControlRaws;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& rule = rules[i];
        const bool isPurchased =
            std::find(purchasedUnlockedBuildings.begin(), purchasedUnlockedBuildings.end(),
                      rule.buildingCode) != purchasedUnlockedBuildings.end();
        if (isPurchased) {
            // The notice is set only when the flag changes, so later recalculations do not
            // announce the same purchase again. There is room for one code, so when several types
            // unlock in one pass the last rule wins.
            if (!buildingUnlockFlags[i]) {
                presentation.pendingNotifyBuildingUnlocked = rule.buildingCode;
            }
            buildingUnlockFlags[i] = true;
            continue;
        }
        // A flag once raised stays raised, even if the floors or buildings that earned it would no
        // longer be enough.
        if (buildingUnlockFlags[i]) {
            continue;
        }
        int progress = 0;
        switch (rule.unlockType) {
            case TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS:
                // Counts floors above the ground floor: with the ground floor at index 2 and the
                // highest unlocked floor at index 5, progress is 3.
                progress = unlockedFloorIndexMax - GroundFloorIndex();
                break;
            case TowerBuildingUnlockType::NUM_BUILDINGS_OF_CODE:
                progress = buildingsCache->GetBuildingCount(rule.unlockParamString, true);
                break;
            default:
                throw TowerError("Building unlock type not implemented: " +
                                 std::to_string(static_cast<int>(rule.unlockType)));
        }
        if (progress >= rule.unlockParamInt) {
            buildingUnlockFlags[i] = true;
            // A tower's first seconds unlock its starting set quietly.
            if (clock.totalPlayedRealSeconds > TowerConstants::MATCH_TICKS_WITHOUT_UNLOCK_NOTICE) {
                presentation.pendingNotifyBuildingUnlocked = rule.buildingCode;
            }
        }
    }
}

// Only records the purchase; the flag itself changes in RecalculateBuildingUnlocks. The pending
// time is set one second in the past, so at 10 seconds it becomes 9, while at 0.4 seconds the
// lower bound replaces the negative result.
void TowerCurrentMatch::AddPurchasedUnlockedBuilding(std::string_view buildingCodeToUnlock) {
    purchasedUnlockedBuildings.emplace_back(buildingCodeToUnlock);
    // Unlocked at the end of this very frame; a time of 0 or less would mean "nothing pending", so an
    // unlock bought in the game's first second must not land there.
    isPendingRecalculateBuildingUnlocksTime =
        std::max(towerGame.Platform().realTime.GetRealtimeSinceStartup() - 1.0f, MIN_PENDING_REAL_TIME);
}

// Returns 0 when there is nothing to buy: no rule for the code, the flag already raised, or the
// target already reached.
int TowerCurrentMatch::GetGemsPriceUnlockBuildingPrice(std::string_view code) const {
    const auto& rules = GetTowerDef().buildingUnlockControlRaws;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& rule = rules[i];
        if (rule.buildingCode != code) {
            continue;
        }
        if (buildingUnlockFlags[i]) {
            return 0;
        }
        switch (rule.unlockType) {
            case TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS: {
                // Floors still to open: a target of 5 with the ground floor at index 2 and the
                // highest unlocked floor at index 4 leaves 3.
                const int missing = rule.unlockParamInt + GroundFloorIndex() - unlockedFloorIndexMax;
                if (missing <= 0) {
                    return 0;
                }
                const float gemsPerFloor = std::trunc(GetNewFloorConstructionTimeSeconds() / GEM_SECONDS);
                // Three gems per missing floor, a third of the construction gems rounded down, and
                // one more. With 3 floors missing at 10 gems each this is 9 + 9 + 1 = 19.
                return 3 * missing + static_cast<int>(static_cast<float>(missing) * gemsPerFloor * 0.33f) + 1;
            }
            case TowerBuildingUnlockType::NUM_BUILDINGS_OF_CODE: {
                const int missing =
                    rule.unlockParamInt - buildingsCache->GetBuildingCount(rule.unlockParamString, true);
                if (missing <= 0) {
                    return 0;
                }
                const float duration =
                    GetConstructionTimeNewBuildingAtLocation(rule.unlockParamString, {GroundFloorIndex(), 0});
                // Buildings quick enough to get no gem offer add nothing for their time; longer
                // ones round up by adding one.
                const int gemsPerBuilding = duration <= TowerConstants::MAX_SECONDS_LEFT_WITHOUT_GEM_OFFER
                                                ? 0
                                                : static_cast<int>(duration / GEM_SECONDS) + 1;
                // With 2 buildings missing at 4 gems each this is 4 + 2 + 1 = 7, as 8 * 0.33 is
                // cut to 2.
                return 2 * missing + static_cast<int>(static_cast<float>(gemsPerBuilding * missing) * 0.33f) +
                       1;
            }
            default:
                throw TowerError("Unimplemented unlock type: " +
                                 std::to_string(static_cast<int>(rule.unlockType)));
        }
    }
    return 0;
}

bool TowerCurrentMatch::UnlockBuildingWithGems(std::string_view code) {
    const int price = GetGemsPriceUnlockBuildingPrice(code);
    TowerPrefsManager& prefs = towerGame.PrefsManager();
    if (price <= 0 || IsBuildingTypeUnlocked(code)) {
        return false;
    }
    // Too few gems spend nothing and ask for the shop instead, so false covers both this and a
    // building with nothing to buy.
    if (prefs.GetPremiumCurrency() < price) {
        towerGame.isPendingShowShopPanel = true;
        return false;
    }
    prefs.SpendPremiumCurrency(price, TowerPurchasableItemWithGems::UNLOCK_BUILDING);
    // Gems live in the preferences: the tower that got the unlock for them is saved soon too.
    isPendingSaveNow = true;
    towerGame.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::UNLOCKED_BUILDING_USING_GEMS);
    AddPurchasedUnlockedBuilding(code);
    return true;
}
