// Elevators: where one may be placed or extended, what each floor costs and takes, how an elevator
// is created, and how its end floors or the whole elevator are sold.

#include <algorithm>
#include <cstdlib>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerPathfindingManager.h"
#include "model/TowerTransportRebuildBatch.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

using E = TowerCanConstructElevatorOnTile;

// Used for shafts placed by the init script and for free ones: the floor still goes through the
// ordinary timed construction, only with a negligible length.
constexpr float SHAFT_SECONDS_WHILE_INITIALIZING = 0.00001f;
constexpr float BASE_BUILDING_SECONDS = 0.0000001f;

// This test routes every placement check: a shaft code means one more floor on an existing
// elevator, and any other code is treated as a new elevator.
bool IsShaftCode(std::string_view code) {
    return code == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
           code == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE;
}

}  // namespace

// Both checks must pass. CAN_BUILD_EXISTING comes only from the expand check, so a code that is
// not a shaft code gives false here even where a new elevator would fit.
bool TowerCurrentMatch::CanExtendElevatorOnto(std::string_view refShaftCode, TowerCoordsFloorTile refCoords) {
    return CheckIfCanBuildBuilding(refShaftCode, refCoords).IsBuildable() &&
           CanConstructElevatorOnTile(refShaftCode, refCoords) ==
               TowerCanConstructElevatorOnTile::CAN_BUILD_EXISTING;
}

// Goes from tile to building to block through the id stored on the building, so it works for any
// tile the shaft covers, not only its left one. A missing floor or an empty tile gives nullptr,
// which lets callers probe beyond the built floors without a bounds check.
TowerBuildingElevatorBlockRaw* TowerCurrentMatch::GetExistingElevatorBlockOnTile(
    TowerCoordsFloorTile refCoords) const {
    const TowerFloorRaw* floor = GetFloor(refCoords.floorIndex);
    const TowerBuildingBaseRaw* b =
        floor ? floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, refCoords.tileIndex)
              : nullptr;
    return b ? GetElevatorBlockById(b->ElevatorBlockId()) : nullptr;
}

// Picks the elevator that a new floor would join. Exactly one vertical neighbour must exist: with
// none there is nothing to join, and with two the choice would be ambiguous, so both cases give
// nullptr. It looks at a single column, which is enough after the expand check has matched every
// column to the same elevator.
TowerBuildingElevatorBlockRaw* TowerCurrentMatch::GetExistingElevatorBlockForNewTile(
    TowerCoordsFloorTile refCoords) const {
    TowerBuildingElevatorBlockRaw* above = GetExistingElevatorBlockOnTile(refCoords.UpperTile());
    TowerBuildingElevatorBlockRaw* below = GetExistingElevatorBlockOnTile(refCoords.BottomTile());
    if ((above != nullptr) == (below != nullptr)) {
        return nullptr;
    }
    return above ? above : below;
}

// Finds the elevator whose price and time apply at this location. Unlike
// GetExistingElevatorBlockForNewTile, it accepts a tile that already holds a shaft, provided that
// shaft belongs to the elevator found above or below. An end floor therefore still resolves to its
// own elevator.
TowerBuildingElevatorBlockRaw* TowerCurrentMatch::GetAdjacentElevatorBlock(
    TowerCoordsFloorTile location) const {
    using L = TowerBuildingLayerType;
    const TowerBuildingBaseRaw* here = GetBuildingByCoords(location, true, L::LAYER_0_BUILDINGS, false);
    // Any other building on the tile rules out an elevator floor here, whatever stands above or
    // below.
    if (here != nullptr && !here->Template().IsElevatorShaft()) {
        return nullptr;
    }
    const TowerBuildingBaseRaw* above =
        GetBuildingByCoords(location.UpperTile(), true, L::LAYER_0_BUILDINGS, false);
    const TowerBuildingBaseRaw* below =
        GetBuildingByCoords(location.BottomTile(), true, L::LAYER_0_BUILDINGS, false);
    TowerBuildingElevatorBlockRaw* blockAbove = above && above->Template().IsElevatorShaft()
                                                    ? GetElevatorBlockById(above->ElevatorBlockId())
                                                    : nullptr;
    TowerBuildingElevatorBlockRaw* blockBelow = below && below->Template().IsElevatorShaft()
                                                    ? GetElevatorBlockById(below->ElevatorBlockId())
                                                    : nullptr;
    // Shafts on both sides give nullptr even when they belong to the same elevator, so a middle
    // floor has no answer.
    if (blockAbove != nullptr && blockBelow != nullptr) {
        return nullptr;
    }
    TowerBuildingElevatorBlockRaw* candidate = blockAbove ? blockAbove : blockBelow;
    // A shaft already here that belongs to a different elevator than its neighbour must not borrow
    // that neighbour's price or time.
    if (candidate != nullptr && here != nullptr && here->ElevatorBlockId() != candidate->elevatorBlockId) {
        return nullptr;
    }
    return candidate;
}

TowerCanConstructElevatorOnTile TowerCurrentMatch::CanConstructElevatorOnTile(
    std::string_view code, TowerCoordsFloorTile coords) const {
    return GetElevatorCanConstructOnTileInfo(coords, code);
}

TowerCanConstructElevatorOnTile TowerCurrentMatch::GetElevatorCanConstructOnTileInfo(
    TowerCoordsFloorTile coords, std::string_view code) const {
    return IsShaftCode(code) ? GetElevatorCanConstructOnTileInfo_Expand(coords, code)
                             : GetElevatorCanConstructOnTileInfo_New(coords, code);
}

// Checks only the distance to other elevators. The vertical test runs first, so its reason wins
// when both rules are broken. Nothing here looks at whether the tiles are free or the floors
// exist.
TowerCanConstructElevatorOnTile TowerCurrentMatch::GetElevatorCanConstructOnTileInfo_New(
    TowerCoordsFloorTile refCoords, std::string_view code) const {
    const int w = GetBuildingSizeWidth(code);
    // Directly below its bottom floor, or directly above its top floor.
    const int floorAboveTop = refCoords.floorIndex + std::max(GetBuildingSizeHeight(code), 1);
    // With a reference floor of 5 and a height of 3, this looks at floors 8 and 4 across the full
    // width. An elevator touching there would be indistinguishable from an extension of the new
    // one, since elevators are joined by vertical contact.
    for (int i = refCoords.tileIndex; i < refCoords.tileIndex + w; ++i) {
        if (GetExistingElevatorBlockOnTile({floorAboveTop, i}) ||
            GetExistingElevatorBlockOnTile({refCoords.floorIndex - 1, i})) {
            return E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT;
        }
    }
    const int distance = TowerConstants::MIN_TILES_DISTANCE_HORIZ_BETWEEN_ELEVATORS;
    // Covers four floors, from the reference floor up to three above it. Offsets count from the
    // left tile, whose own column is skipped.
    for (int f = refCoords.floorIndex; f <= refCoords.floorIndex + 3; ++f) {
        for (int k = -distance; k <= distance; ++k) {
            if (k != 0 && GetExistingElevatorBlockOnTile({f, refCoords.tileIndex + k})) {
                return E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ;
            }
        }
    }
    return E::CAN_BUILD_NEW;
}

// Decides whether one more floor fits onto exactly one existing elevator. The first loop finds
// that elevator column by column, the checks after it compare kind, position and state, and the
// last loop keeps the distance to other elevators. CreateElevatorOnTile relies on these results
// when it looks the elevator up again.
TowerCanConstructElevatorOnTile TowerCurrentMatch::GetElevatorCanConstructOnTileInfo_Expand(
    TowerCoordsFloorTile refCoords, std::string_view shaftCode) const {
    const int w = GetBuildingSizeWidth(shaftCode);
    if (w <= 0) {
        return E::CANT_EXPAND_NO_ADJACENT;
    }
    TowerBuildingElevatorBlockRaw* adjacent = nullptr;
    TowerBuildingBaseRaw* adjacentShaft = nullptr;
    int matchedColumns = 0;
    for (int i = refCoords.tileIndex; i < refCoords.tileIndex + w; ++i) {
        TowerBuildingElevatorBlockRaw* above = GetExistingElevatorBlockOnTile({refCoords.floorIndex + 1, i});
        TowerBuildingElevatorBlockRaw* here = GetExistingElevatorBlockOnTile({refCoords.floorIndex, i});
        TowerBuildingElevatorBlockRaw* below = GetExistingElevatorBlockOnTile({refCoords.floorIndex - 1, i});
        // A column without a vertical neighbour is not refused at once. It stays out of
        // matchedColumns, and the comparison with the width catches a partial overlap later.
        if (above == nullptr && below == nullptr) {
            continue;
        }
        if (here != nullptr) {
            return E::CANT_BUILD_OVERLAP_ELEVATOR;
        }
        // Filling the gap between two shafts would merge them, so it is refused.
        if (above != nullptr && below != nullptr) {
            return E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT;
        }
        TowerBuildingElevatorBlockRaw* found = above ? above : below;
        // One elevator only: a floor may not join two.
        if (adjacent != nullptr && found != adjacent) {
            return E::CANT_BUILD_ADJACENT_NOT_SAME_TYPE;
        }
        adjacent = found;
        // Takes the end floor that the new one would touch. For an elevator on floors 3 to 6 and a
        // new floor 7, that is the shaft on floor 6.
        adjacentShaft =
            adjacent->GetFloorShaftByFloorIndex(above ? refCoords.floorIndex + 1 : refCoords.floorIndex - 1);
        ++matchedColumns;
    }
    if (adjacent == nullptr) {
        return E::CANT_EXPAND_NO_ADJACENT;
    }
    // The same shaft kind, in the elevator's own column.
    if (matchedColumns != w || adjacent->GetShaftBuildingCode() != shaftCode ||
        adjacent->elevatorTilePos != refCoords.tileIndex) {
        return E::CANT_BUILD_ADJACENT_NOT_SAME_TYPE;
    }
    // The touching floor must be finished first, so an elevator cannot grow past a floor that is
    // still being built or upgraded.
    if (adjacentShaft == nullptr || adjacentShaft->IsBuildingOrUpgradingModule()) {
        return E::CANT_EXPAND_NO_ADJACENT;
    }
    const int distance = TowerConstants::MIN_TILES_DISTANCE_HORIZ_BETWEEN_ELEVATORS;
    // Looks at the new floor and the ones directly above and below it. With a width of 4 and a
    // distance of 2, j runs from -2 to 5: two tiles left of the shaft and two past its right edge.
    // The elevator being extended is ignored, because it always stands on one of these floors.
    for (int f = refCoords.floorIndex - 1; f <= refCoords.floorIndex + 1; ++f) {
        for (int j = -distance; j <= w + distance - 1; ++j) {
            if (j == 0) {
                continue;
            }
            TowerBuildingElevatorBlockRaw* other =
                GetExistingElevatorBlockOnTile({f, refCoords.tileIndex + j});
            if (other != nullptr && other != adjacent) {
                return E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ;
            }
        }
    }
    return E::CAN_BUILD_EXISTING;
}

// Asks the same question as CreateElevatorOnTile but answers with false and a development log
// entry, where creation throws. Call this first when a refusal is an ordinary outcome.
bool TowerCurrentMatch::CanCreateElevatorOnTile(std::string_view code, TowerCoordsFloorTile coords) const {
    const E answer = GetElevatorCanConstructOnTileInfo(coords, code);
    if (answer == E::CAN_BUILD_EXISTING || answer == E::CAN_BUILD_NEW) {
        return true;
    }
    TowerLogDevelopment(
        towerGame.Platform().log,
        "Cant build elevator, reason: " + TowerCanConstructElevatorOnTileMethods::GetStringOfType(answer));
    return false;
}

// Repeats the placement check itself and throws on any refusal. It takes no money, so charging for
// the floor is up to the caller.
void TowerCurrentMatch::CreateElevatorOnTile(std::string_view code, TowerCoordsFloorTile refCoords,
                                             bool isFree) {
    const E answer = GetElevatorCanConstructOnTileInfo(refCoords, code);
    if (answer == E::CAN_BUILD_NEW) {
        // The block must exist before its shafts, because each shaft takes its shaft code and its
        // link id from it. The starting floors are stacked upwards from refCoords without a
        // separate placement check for each.
        TowerBuildingElevatorBlockRaw& block = CreateElevatorBlock(code);
        for (int k = 0; k < TowerConstants::ELEVATOR_FLOORS_OF_A_NEW_ELEVATOR; ++k) {
            CreateElevatorShaftForExistingBlock({refCoords.floorIndex + k, refCoords.tileIndex}, block,
                                                isFree);
        }
        return;
    }
    if (answer == E::CAN_BUILD_EXISTING) {
        // The expand check has already found one elevator here, so nullptr means the two lookups
        // disagree. Throwing avoids creating a shaft that belongs to no elevator.
        TowerBuildingElevatorBlockRaw* block = GetExistingElevatorBlockForNewTile(refCoords);
        if (block == nullptr) {
            throw TowerError("CreateElevatorShaftForExistingBlock ERROR existingElevatorBlock null");
        }
        CreateElevatorShaftForExistingBlock(refCoords, *block, isFree);
        return;
    }
    throw TowerError("CreateElevatorOnTile ERROR cant build on tile or unimplemented: " +
                     TowerCanConstructElevatorOnTileMethods::GetStringOfType(answer));
}

// Creates the base building and the block that groups the shafts, tied in both directions: the
// block refers to the base, and the base stores the block's id. The base gets NULL_COORDS because
// only the shafts occupy tiles. The cache owns the block, so the returned reference is valid until
// RemoveElevatorBlock.
TowerBuildingElevatorBlockRaw& TowerCurrentMatch::CreateElevatorBlock(std::string_view elevBuildingType) {
    TowerBuildingBaseRaw& base = buildingFactory->CreateBaseBuilding(
        elevBuildingType, TowerCoordsFloorTile::NULL_COORDS, BASE_BUILDING_SECONDS);
    const int blockId = IncrementAndGetElevatorBlockId();
    auto block = std::make_unique<TowerBuildingElevatorBlockRaw>(*this, blockId, base);
    TowerBuildingElevatorBlockRaw& added = buildingsCache->AddElevatorBlock(std::move(block));
    base.SetElevatorBlockId(blockId);
    return added;
}

// Adds one floor without checking the placement, so callers must have done that. The shaft is
// linked by block id, which is what the tile lookups follow back to the elevator. The block is
// then marked for a resync, since its set of floors has changed.
TowerBuildingBaseRaw& TowerCurrentMatch::CreateElevatorShaftForExistingBlock(
    TowerCoordsFloorTile coords, TowerBuildingElevatorBlockRaw& block, bool isFree) {
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    const std::string elevatorType =
        base ? base->TypeCode() : std::string(TowerConstants::BUILD_ELEVATOR_REGULAR);
    // The build time depends on the floor count before this shaft is created.
    const float duration =
        (isExecutingInitScript || isFree)
            ? SHAFT_SECONDS_WHILE_INITIALIZING
            : GetElevatorFloorBuildTimeSeconds(elevatorType, block.GetCountOfFloors(), block.isLargeElevator);
    TowerBuildingBaseRaw& shaft = buildingFactory->CreateBaseBuildingLinked(
        block.GetShaftBuildingCode(), coords, duration, block.elevatorBlockId);
    block.MarkPendingResynch();
    return shaft;
}

// Callers pass the number of floors that already exist, so going from 5 floors to 6 costs the
// price for 5. The cost grows with the square of that number, with a flat 9 below 4, which equals
// 3 squared and so joins the curve without a jump.
double TowerCurrentMatch::GetElevatorFloorBuildPrice(std::string_view elevatorType, int floorNumberBeingBuilt,
                                                     bool isLarge) const {
    const double base = isLarge ? TowerConstants::PRICE_BASE_PER_ELEVATOR_FLOOR_LARGE
                                : TowerConstants::PRICE_BASE_PER_ELEVATOR_FLOOR_SMALL;
    const double factor =
        floorNumberBeingBuilt < 4 ? 9.0 : static_cast<double>(floorNumberBeingBuilt) * floorNumberBeingBuilt;
    const int effective = floorNumberBeingBuilt < 4 ? 3 : floorNumberBeingBuilt;
    const bool isExpress = elevatorType == TowerConstants::BUILD_ELEVATOR_EXPRESS;
    // The 80 percent discount ends at 10 floors for ordinary elevators and at 16 for express ones,
    // which makes a sharp step. For an ordinary elevator, 9 gives 81 * 0.2 = 16.2 times the base
    // price, while 10 gives 100 times.
    const bool isCheap = isExpress ? effective < 16 : effective < 10;
    const double perFloor = isCheap ? base * 0.2 : base;
    // The tower's percentage is applied last, to the whole amount: 10 percent multiplies the price
    // by 1.1.
    return factor * perFloor * (1.0 + GetTowerDef().buildingsAddPricePercent / 100.0);
}

// Only the number of existing floors and the tower's time percentage matter; the elevator type and
// size are ignored. Examples before the percentage: 5 floors give 20 seconds, 6 give 360, 10 give
// 600, 11 give 1320, 16 give 1920 and 17 give 3000.
float TowerCurrentMatch::GetElevatorFloorBuildTimeSeconds(std::string_view, int existingFloors, bool) const {
    float seconds = 0.0f;
    // Counts 0 to 2 are practically instant, so the first floors of a new elevator do not keep the
    // player waiting.
    if (existingFloors < 3) {
        seconds = 0.0001f;
    } else if (existingFloors < 6) {
        seconds = 20.0f;
    } else if (existingFloors <= 10) {
        seconds = 60.0f * static_cast<float>(existingFloors);
    } else if (existingFloors <= 16) {
        seconds = 120.0f * static_cast<float>(existingFloors);
    } else {
        seconds = 600.0f * static_cast<float>(existingFloors) - 7'200.0f;
    }
    return seconds * (1.0f + static_cast<float>(GetTowerDef().buildingsAddTimePercent) / 100.0f);
}

// Zero also means that no single elevator adjoins the location or that its shaft kind differs, so
// it must not be read as a free floor or as permission to build.
double TowerCurrentMatch::GetConstructionPriceNewBuildingAtLocation_Elevator(
    std::string_view code, TowerCoordsFloorTile location) const {
    TowerBuildingElevatorBlockRaw* block = GetAdjacentElevatorBlock(location);
    const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
    if (base == nullptr || block->GetShaftBuildingCode() != code) {
        return 0.0;
    }
    return GetElevatorFloorBuildPrice(base->TypeCode(), block->GetCountOfFloors(), block->isLargeElevator);
}

// Mirrors the price lookup, including zero for no match. It gives the regular time and knows
// nothing of the shortcut for free or script-built shafts.
float TowerCurrentMatch::GetConstructionTimeNewBuildingAtLocation_Elevator(
    std::string_view code, TowerCoordsFloorTile location) const {
    TowerBuildingElevatorBlockRaw* block = GetAdjacentElevatorBlock(location);
    const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
    if (base == nullptr || block->GetShaftBuildingCode() != code) {
        return 0.0f;
    }
    return GetElevatorFloorBuildTimeSeconds(base->TypeCode(), block->GetCountOfFloors(),
                                            block->isLargeElevator);
}

// For an ordinary elevator with 10 floors this is half the price for 9: 0.5 * 16.2, or 8.1 times
// the base price before the tower's percentage. The clamp keeps the count from going below zero.
double TowerCurrentMatch::GetElevatorFloorSellPrice(std::string_view elevatorType, int existingFloors,
                                                    bool isLarge) const {
    // What adding the last floor cost was the price for one floor fewer; a sale returns half of it.
    return 0.5 * GetElevatorFloorBuildPrice(elevatorType, std::max(existingFloors - 1, 0), isLarge);
}

double TowerCurrentMatch::GetElevatorFloorSellOrCancelPrice(TowerBuildingElevatorBlockRaw& block,
                                                            bool isTopFloor) const {
    TowerBuildingBaseRaw* shaft =
        isTopFloor ? block.GetTopFloorShaft(false) : block.GetBottomFloorShaft(false);
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    if (shaft == nullptr || base == nullptr) {
        return 0.0;
    }
    // A floor still in its first construction is cancelled rather than sold, so its value comes
    // from the construction refund and not from the floor count.
    if (shaft->IsUnderBaseConstruction()) {
        return GetCurrentConstructionRefundValue(*shaft, false);
    }
    // The same count the sale itself uses, so the price shown is the price paid.
    return GetElevatorFloorSellPrice(base->TypeCode(), block.GetCountOfFloors(), block.isLargeElevator);
}

// An empty result means the floor may be sold; a value carries the reason for refusal. The first
// matching reason wins, so an unfinished middle floor is reported as under construction, not as a
// middle floor.
TowerActionCheck TowerCurrentMatch::GetElevatorFloorSaleRefusal(TowerBuildingBaseRaw& shaft) const {
    using Reason = TowerActionRefusalReason;
    TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(shaft.ElevatorBlockId());
    if (block == nullptr || !shaft.Template().IsElevatorShaft() || shaft.Deleted()) {
        return TowerActionRefusal::Of(Reason::NOT_AN_ELEVATOR_FLOOR);
    }
    if (shaft.IsBuildingOrUpgradingModule()) {
        return TowerActionRefusal::Of(Reason::ELEVATOR_FLOOR_UNDER_CONSTRUCTION);
    }
    // Only an end floor: a middle one would split the elevator in two.
    if (&shaft != block->GetTopFloorShaft(false) && &shaft != block->GetBottomFloorShaft(false)) {
        return TowerActionRefusal::Of(Reason::NOT_AN_END_FLOOR);
    }
    // The last floor can go only with the whole elevator, otherwise a block and base without
    // floors would remain.
    if (block->GetCountOfFloors() <= 1) {
        return TowerActionRefusal::Of(Reason::LAST_ELEVATOR_FLOOR);
    }
    return std::nullopt;
}

// Sells one floor and returns true only when a sale took place. The force flag does two things: it
// removes an unfinished floor without payment, and it skips the refusal check for a finished one,
// so the caller then answers for not cutting out a middle or last floor.
bool TowerCurrentMatch::SellElevatorFloor(TowerBuildingBaseRaw& shaft, bool forceDeleteIfUnderConstruction) {
    TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(shaft.ElevatorBlockId());
    if (shaft.IsBuildingOrUpgradingModule() || shaft.Deleted()) {
        // The name is copied before the deletion, so the log line below does not need the shaft
        // any more.
        const std::string name = shaft.ToString();
        if (forceDeleteIfUnderConstruction && !shaft.Deleted()) {
            shaft.SetDeleted(true);
            DeleteConstructionImmediatelly(shaft);
            isPendingBuildPlaceholdersOnEmptyTiles = true;
            if (block != nullptr) {
                block->MarkPendingResynch();
            }
        }
        towerGame.Platform().log.Log("Sell Elev Floor error: under construction or deleted - " + name);
        // Also reached after a forced removal, so false means that nothing was sold, not that the
        // floor is still there.
        return false;
    }
    if (!forceDeleteIfUnderConstruction && GetElevatorFloorSaleRefusal(shaft)) {
        return false;
    }
    const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
    // Priced before the removal, while this floor still counts: selling one of 6 floors pays half
    // the price for 5.
    const double price =
        base ? GetElevatorFloorSellPrice(base->TypeCode(), block->GetCountOfFloors(), block->isLargeElevator)
             : 0.0;
    // The flag is set before the payment, so another call for the same shaft would be turned away
    // by the check at the top and could not pay twice.
    shaft.SetDeleted(true);
    IncreaseCashFromRevenue(price, TowerMoneyTransactionType::INCOME_DESTROY_BUILDING_REFUND);
    DeleteConstructionImmediatelly(shaft);
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    if (block != nullptr) {
        block->MarkPendingResynch();
    }
    return true;
}

// Only the state of the base counts. Unfinished floors do not stop the sale; they just bring in no
// money.
TowerActionCheck TowerCurrentMatch::GetWholeElevatorSaleRefusal(TowerBuildingElevatorBlockRaw& block) const {
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    if (block.isDeleted || base == nullptr || base->Deleted()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_GONE);
    }
    if (base->IsBuildingOrUpgradingModule()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_BUSY);
    }
    return std::nullopt;
}

// One walk serves both the quote and the sale, so the two follow the same rules. With isExecuting
// false nothing is changed. With it true, shafts and base are removed but the block stays, because
// the caller still has to delete it.
double TowerCurrentMatch::SellOrPriceWholeElevator(TowerBuildingElevatorBlockRaw& block, bool isExecuting) {
    TowerBuildingBaseRaw* base = block.BaseBuilding();
    const std::string elevatorType = base ? base->TypeCode() : std::string();
    const std::vector<TowerBuildingBaseRaw*> shafts = block.GetBuildingShafts(true);
    // Falls by one for every shaft, including unfinished ones, so each floor is priced as if sold
    // singly. Six finished ordinary floors pay for counts 6 down to 2: half of 0.2 * (25 + 16 + 9
    // + 9 + 9), or 6.8 times the base price before the tower's percentage.
    int floorsLeft = static_cast<int>(shafts.size());
    double total = 0.0;
    for (TowerBuildingBaseRaw* shaft : shafts) {
        // The last floor left goes with the base: one payment fewer than the floors.
        const bool paysBack = !shaft->IsBuildingOrUpgradingModule() && !shaft->Deleted() && floorsLeft > 1;
        const double price =
            paysBack ? GetElevatorFloorSellPrice(elevatorType, floorsLeft, block.isLargeElevator) : 0.0;
        total += price;
        if (isExecuting) {
            shaft->SetDeleted(true);
            IncreaseCashFromRevenue(price, TowerMoneyTransactionType::INCOME_DESTROY_BUILDING_REFUND);
            DeleteConstructionImmediatelly(*shaft);
        }
        --floorsLeft;
    }
    // The base comes after the shafts and adds its own sale value, which is why the last floor
    // pays nothing.
    if (base != nullptr) {
        total += isExecuting ? SellBuildingUnchecked(*base) : GetBuildingSellPrice(*base);
    }
    return total;
}

double TowerCurrentMatch::GetWholeElevatorSellPrice(TowerBuildingElevatorBlockRaw& block) {
    return SellOrPriceWholeElevator(block, false);
}

// The refusal is checked before anything changes. The block is deleted last because the sale still
// reads its shafts, base and size. After a true result the caller's reference to the block is
// dangling.
bool TowerCurrentMatch::SellWholeElevator(TowerBuildingElevatorBlockRaw& block) {
    if (GetWholeElevatorSaleRefusal(block)) {
        return false;
    }
    // Every floor, the base and the block go in one change: the transports are listed again once.
    const TowerTransportRebuildBatch batch(*this);
    SellOrPriceWholeElevator(block, true);
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    DeleteElevatorBlock(block);
    return true;
}

// The order matters: the block is logged and notified while it still exists, then removed. The
// transport list is rebuilt and the pathfinding cache reset only afterwards, so neither is
// refilled from the deleted elevator. The shafts and base are not removed here.
void TowerCurrentMatch::DeleteElevatorBlock(TowerBuildingElevatorBlockRaw& block) {
    presentation.hasBuildingDeleted = true;
    TowerLogDevelopment(towerGame.Platform().log,
                        "DeleteElevatorBlock: deleted block #" + std::to_string(block.elevatorBlockId));
    block.OnElevatorBlockDeleted();
    // Frees the block: buildings that named it find nothing from now on.
    buildingsCache->RemoveElevatorBlock(block);
    RebuildAllVerticalTransportationsCache();
    verticalPathfinding->ResetAllCache();
}

// The copy holds pointers only, and the cache still owns the blocks. A block added during a tick
// gets its first tick on the next call.
void TowerCurrentMatch::TickElevatorSimulation() {
    // A copy: a tick never removes a block, but the walk must not depend on it.
    const std::vector<TowerBuildingElevatorBlockRaw*> blocks = buildingsCache->AllElevatorBlocks();
    for (TowerBuildingElevatorBlockRaw* block : blocks) {
        block->TickSimulation();
    }
}
