// The tower's floors: the built range, building a floor at either end, and filling empty tiles.

#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

// Grows the tower by one floor at a time at either end of an unbroken index range,
// unlockedFloorIndexMin to unlockedFloorIndexMax, which the other methods here read. Price and
// build time depend just on how many floors that range holds. Starting a floor checks the index,
// takes the money, fills each tile with a construction piece and then widens the range. Once those
// pieces are gone, a pass requested through isPendingBuildPlaceholdersOnEmptyTiles puts lobby
// pieces on the ground floor's empty tiles and placeholders on those of other floors.
constexpr double FLOOR_BASE_PRICE = 10'000.0;
// Above zero, so a free floor still goes through a construction tick, yet below the 0.01 that
// IsTopOrBottomFloorUnderConstruction asks for.
constexpr float INSTANT_FLOOR_SECONDS = 0.001f;
constexpr int FLOORS_BUILT_BEFORE_TIMED_FLOORS = 4;
constexpr float PLACEHOLDER_SECONDS_PER_TILE = 0.02f;

// The price added by each floor already built, by its index among the built floors.
double FloorPriceStep(int i) {
    if (i <= 5) {
        return 6'000.0;
    }
    if (i <= 10) {
        return 20'000.0;
    }
    double step = 200'000.0;
    // The bound of 51 stops the growth after eight multiplications, so every index from 51 on
    // costs 2e13.
    for (int upper = 15; upper < i && upper < 51; upper += 5) {
        step *= 10.0;
    }
    return step;
}

// Seconds per floor already built.
float FloorTimeRate(int builtFloors) {
    struct Row {
        int upTo;
        float rate;
    };
    static constexpr Row ROWS[] = {{5, 20.0f},   {10, 25.0f},  {15, 50.0f},  {20, 90.0f},
                                   {25, 150.0f}, {30, 240.0f}, {35, 360.0f}, {40, 420.0f}};
    for (const Row& row : ROWS) {
        if (builtFloors <= row.upTo) {
            return row.rate;
        }
    }
    return 500.0f;
}

}  // namespace

// Sums the base price and one step per built floor. With 7 built, indexes 0 to 5 add 36,000 and
// index 6 adds 20,000, which makes 66,000 with the base; with none built the base alone remains.
double TowerCurrentMatch::GetFloorConstructionPriceForBuiltFloors(int builtFloors) {
    double price = FLOOR_BASE_PRICE;
    for (int i = 0; i < builtFloors; ++i) {
        price += FloorPriceStep(i);
    }
    return price;
}

float TowerCurrentMatch::GetFloorConstructionTimeSecondsForBuiltFloors(int builtFloors) {
    if (builtFloors < FLOORS_BUILT_BEFORE_TIMED_FLOORS) {
        return INSTANT_FLOOR_SECONDS;
    }
    // The rate applies to all built floors, not just those within its row: 4 floors take 4 * 20 =
    // 80 seconds, 6 take 6 * 25 = 150.
    return static_cast<float>(builtFloors) * FloorTimeRate(builtFloors);
}

double TowerCurrentMatch::GetNewFloorConstructionPrice() const {
    return GetFloorConstructionPriceForBuiltFloors(GetTotalUnlockedFloors());
}

float TowerCurrentMatch::GetNewFloorConstructionTimeSeconds() const {
    return GetFloorConstructionTimeSecondsForBuiltFloors(GetTotalUnlockedFloors());
}

// Both ends are inclusive, hence the + 1; a maximum below the minimum means that nothing is built
// yet.
int TowerCurrentMatch::GetTotalUnlockedFloors() const {
    return unlockedFloorIndexMax < unlockedFloorIndexMin ? 0
                                                         : unlockedFloorIndexMax - unlockedFloorIndexMin + 1;
}

bool TowerCurrentMatch::CanStartFloorConstructionByIndex(int f, bool isFreeInitialFloor) const {
    // A negative maximum marks a tower without floors, where just the ground floor can be started.
    if (unlockedFloorIndexMax < 0) {
        return f == GroundFloorIndex();
    }
    const bool isUp = f == unlockedFloorIndexMax + 1;
    const bool isDown = f == unlockedFloorIndexMin - 1;
    if ((!isUp && !isDown) || f < 0 || f >= GetTowerDef().totalFloors) {
        return false;
    }
    // Free floors skip the wait for the neighbouring floor, but not the adjacency and bounds
    // checks above.
    if (isFreeInitialFloor) {
        return true;
    }
    // The neighbour is the current end floor on the side being extended; a paid floor has to wait
    // until that one is finished.
    const TowerFloorRaw* neighbour = GetFloor(isUp ? f - 1 : f + 1);
    return neighbour == nullptr || !neighbour->IsUnderConstruction();
}

// The result is not checked against the tower's bounds: it can be -1 or totalFloors, which
// CanStartFloorConstructionByIndex turns down.
int TowerCurrentMatch::GetNextFloorIndex(bool isTopFloor) const {
    if (GetTotalUnlockedFloors() == 0) {
        return GroundFloorIndex();
    }
    return isTopFloor ? unlockedFloorIndexMax + 1 : unlockedFloorIndexMin - 1;
}

bool TowerCurrentMatch::CanStartFloorConstruction(bool isTopFloor) const {
    if (unlockedFloorIndexMax < 0) {
        return CanStartFloorConstructionByIndex(GroundFloorIndex(), false);
    }
    return CanStartFloorConstructionByIndex(
        isTopFloor ? unlockedFloorIndexMax + 1 : unlockedFloorIndexMin - 1, false);
}

void TowerCurrentMatch::StartFloorConstruction(int f, bool isFree) {
    if (!CanStartFloorConstructionByIndex(f, isFree)) {
        TowerDevelopmentCheckFailed(towerGame.Platform().log,
                                    "StartFloorConstruction: CanStartFloorConstructionByIndex FALSE");
        return;
    }
    // Price and duration have to be read before the range is widened below, or the new floor would
    // count towards its own cost.
    const double price = GetNewFloorConstructionPrice();
    const float duration = GetNewFloorConstructionTimeSeconds();
    // Spending is passed as a negative amount. A refusal returns before any floor or range has
    // changed.
    if (!SpendMoneyIfAvailable(TowerMoneyTransactionType::SPEND_NEW_FLOOR, isFree ? 0.0 : -price)) {
        TowerPorts& ports = towerGame.Ports();
        ports.toasts.ShowBasicToast(towerGame.Texts().GetNotEnoughMoney());
        return;
    }
    floors[static_cast<std::size_t>(f)] =
        std::make_unique<TowerFloorRaw>(*this, f, GetTowerDef().numTilesPerFloor);
    const TowerFloorRaw& floor = *floors[static_cast<std::size_t>(f)];
    for (int t = 0; t < GetTowerDef().numTilesPerFloor; ++t) {
        if (floor.GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, t) != nullptr) {
            throw TowerError("ERROR create floor construction but building already exists");
        }
        // Every tile gets the same duration, which lets GetFloorConstructionTimeLeft read tile 0
        // for the whole floor.
        CreateFloorConstructionOnTile({f, t}, isFree ? INSTANT_FLOOR_SECONDS : duration);
    }
    towerGame.Ports().sound.PlaySoundConstructionRandom();
    // The two ends are tested separately, not as alternatives, so that a first floor can set both.
    if (f > unlockedFloorIndexMax) {
        unlockedFloorIndexMax = f;
        towerGame.isPendingCheckTowerUnlocks = true;
    }
    if (f < unlockedFloorIndexMin) {
        unlockedFloorIndexMin = f;
        towerGame.isPendingCheckTowerUnlocks = true;
    }
    presentation.isPendingRebuildFloorGraphicalExtras = true;
    presentation.isPendingShowHideFloorConstructionCranes = true;
    isPendingSaveNow = true;
    // Has to follow the range update, because the milestone is taken from the new floor count.
    SendFloorCountEventIfMilestone();
}

void TowerCurrentMatch::SendFloorCountEventIfMilestone() {
    const int built = GetTotalUnlockedFloors();
    // Milestones are 10, 13, 16 and so on up to 49; a count of 11 leaves a remainder of 1 and
    // sends nothing.
    if (built < 10 || built > 49 || (built - 10) % 3 != 0) {
        return;
    }
    // The event code is built from the count, such as TOWER_UNLOCKED_FLOORS_13; a code without a
    // matching event type is silently skipped.
    if (const auto event = TowerAnalyticsEventTypeMethods::TryGetTypeFromCode("TOWER_UNLOCKED_FLOORS_" +
                                                                              std::to_string(built))) {
        towerGame.AnalyticsEventManager().SendEvent(*event);
    }
}

float TowerCurrentMatch::GetFloorConstructionTimeLeft(bool isTopFloor) const {
    if (unlockedFloorIndexMax <= 0) {
        return 0.0f;
    }
    const TowerFloorRaw* floor = GetFloor(isTopFloor ? unlockedFloorIndexMax : unlockedFloorIndexMin);
    if (floor == nullptr || !floor->IsUnderConstruction()) {
        return 0.0f;
    }
    // Relies on a floor under construction having a piece on tile 0, since the pointer is used
    // without a null check.
    return floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 0)
        ->baseConstructionTimeLeftSecs;
}

bool TowerCurrentMatch::IsTopOrBottomFloorUnderConstruction(bool isTopFloor) const {
    return GetFloorConstructionTimeLeft(isTopFloor) >= 0.01f;
}

// The flag is the reverse of the one GetFloorConstructionTimeLeft takes, hence the negation.
// Fractions are cut off and a running construction shows at least 3: 7.9 gives 7, 0.5 gives 3, and
// 0 means nothing is left.
int TowerCurrentMatch::GetTimeLeftSecondsToFinishFloorConstruction(bool isBottomFloor) const {
    const float left = GetFloorConstructionTimeLeft(!isBottomFloor);
    if (left <= 0.0f) {
        return 0;
    }
    return std::max(3, static_cast<int>(left));
}

bool TowerCurrentMatch::DoesFloorExistAndIsFullyConstructed(int floorIndex) const {
    const TowerFloorRaw* floor = GetFloor(floorIndex);
    return floor != nullptr && !floor->IsUnderConstruction();
}

TowerBuildingBaseRaw& TowerCurrentMatch::CreateFloorConstructionOnTile(TowerCoordsFloorTile refCoords,
                                                                       float constructionTimeSecs) {
    return buildingFactory->CreateFloorConstructionOnTile(refCoords, constructionTimeSecs);
}

TowerBuildingBaseRaw& TowerCurrentMatch::CreatePlaceholderOnTile(TowerCoordsFloorTile refCoords,
                                                                 float constructionTimeSecs) {
    return buildingFactory->CreateBaseBuilding(TowerConstants::BUILD_PLACEHOLDER_TILE, refCoords,
                                               constructionTimeSecs);
}

TowerBuildingBaseRaw& TowerCurrentMatch::CreateLobbyOnTile(TowerCoordsFloorTile refCoords,
                                                           float constructionTimeSecs) {
    return buildingFactory->CreateBaseBuilding(TowerConstants::BUILD_GROUND_LOBBY, refCoords,
                                               constructionTimeSecs);
}

void TowerCurrentMatch::UpdateCheckBuildPlaceholdsOnEmptyTiles() {
    if (!isPendingBuildPlaceholdersOnEmptyTiles) {
        return;
    }
    // Cleared before the pass, so one request leads to one pass over all built floors.
    isPendingBuildPlaceholdersOnEmptyTiles = false;
    // The camera's bounds follow the tower once there is a camera.
    for (int f = unlockedFloorIndexMin; f <= unlockedFloorIndexMax; ++f) {
        const TowerFloorRaw* floor = GetFloor(f);
        if (floor == nullptr) {
            continue;
        }
        for (int t = 0; t < floor->NumTiles(); ++t) {
            // Construction pieces occupy this layer too, so a floor still being built gets nothing
            // here; its pieces must be removed before the flag is set.
            if (floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, t) != nullptr) {
                continue;
            }
            // Pieces appear one after the other from left to right, except while a save is loaded.
            const float seconds = simulationInfo.isCurrentTickMatchLoad
                                      ? 0.0f
                                      : static_cast<float>(t + 1) * PLACEHOLDER_SECONDS_PER_TILE;
            if (f == GroundFloorIndex()) {
                CreateLobbyOnTile({f, t}, seconds);
            } else {
                CreatePlaceholderOnTile({f, t}, seconds);
            }
        }
    }
}

void TowerCurrentMatch::TickRefreshFloorGoalsCache() {
    // Visits just the built range, and each floor decides for itself whether its cache needs
    // rebuilding.
    for (int f = unlockedFloorIndexMin; f <= unlockedFloorIndexMax; ++f) {
        if (TowerFloorRaw* floor = GetFloor(f)) {
            floor->TickRebuildGoalsCacheIfNeeded();
        }
    }
}
