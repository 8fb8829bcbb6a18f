/*
 * Drives elevators through a running match: placing one, adding floors, pricing, selling,
 * cancelling and working out which floors it serves. The tests start a fresh fixture tower,
 * usually place a three-floor elevator with PlaceElevator, lengthen it with Extend where more
 * floors are needed, then read the results back from the match and the elevator block. Floors are
 * written relative to g, the ground floor index, and positions are {floor, tile} pairs. Game time
 * matters: construction finishes, served floors settle and cars appear as the fixture clock
 * advances, so the order of clock steps and checks is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "support/TowerRefusalNames.h"
#include "support/TowerTestGame.h"

namespace {

using E = TowerCanConstructElevatorOnTile;
// The first two codes place a whole new elevator; the shaft codes add a single floor to one that
// already stands. The placement rules give different answers for the two kinds.
constexpr std::string_view REGULAR = TowerConstants::BUILD_ELEVATOR_REGULAR;
constexpr std::string_view EXPRESS = TowerConstants::BUILD_ELEVATOR_EXPRESS;
constexpr std::string_view SMALL = TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL;
constexpr std::string_view LARGE = TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE;

// A fixture tower with floors from `below` basements under ground to `above` floors over it, all
// finished, past the early free money so sums stay exact.
TowerCurrentMatch& Tower(TowerTestGame& t, int above, int below = 0) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above, below);
    // The clock is brought to at least 301 played seconds; the max keeps the step from going
    // negative when the match is already past that.
    t.AdvanceSeconds(std::max(0, 301 - m.Clock().totalPlayedRealSeconds));
    // Set after the clock has moved, so anything earned or spent while it ran is overwritten and
    // tests start from a known sum.
    m.currentMoney = 1e9;
    return m;
}

// The given floor is the lowest of the new elevator's three. A refusal throws because the function
// returns a reference, and gtest's ASSERT macros need a function returning void.
TowerBuildingElevatorBlockRaw& PlaceElevator(TowerTestGame& t, TowerCurrentMatch& m, std::string_view code,
                                             int floor, int tile) {
    const bool placed = m.TryPlaceBuilding(code, {floor, tile});
    if (!placed) {
        // TryPlaceBuilding reports no more than success or failure, so the same placement is
        // checked again to put the reason into the message.
        const auto reason = m.CheckIfCanBuildBuilding(code, {floor, tile}).GetGhostBuildInvalidReason();
        throw TowerError("elevator refused: " + TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason));
    }
    TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({floor, tile});
    EXPECT_NE(block, nullptr);
    // One second is enough for the first three floors, whose build time is a fraction of a second,
    // so callers receive a finished elevator.
    t.AdvanceSeconds(1);
    return *block;
}

// Extends the elevator by one floor at an end and waits for that floor to finish.
void Extend(TowerTestGame& t, TowerCurrentMatch& m, TowerBuildingElevatorBlockRaw& block, bool up) {
    // Passing false gives the outermost shaft even while it is being built or upgraded; passing
    // true skips a shaft that is being upgraded.
    TowerBuildingBaseRaw* end = up ? block.GetTopFloorShaft(false) : block.GetBottomFloorShaft(false);
    const TowerCoordsFloorTile at{end->positionCoords.floorIndex + (up ? 1 : -1),
                                  end->positionCoords.tileIndex};
    ASSERT_TRUE(m.TryPlaceBuilding(block.GetShaftBuildingCode(), at))
        << TowerGhostBuildInvalidReasonMethods::GetStringOfType(
               m.CheckIfCanBuildBuilding(block.GetShaftBuildingCode(), at).GetGhostBuildInvalidReason());
    // The wait is read from the shaft just placed, since build time grows with the elevator's
    // height. The cast drops any fraction and the added second makes up for it: 20.0 seconds left
    // becomes a wait of 21.
    const float seconds = m.GetBuildingById(m.lastUsedBuildingId)->baseConstructionTimeLeftSecs;
    t.AdvanceSeconds(static_cast<int>(seconds) + 1);
}

}  // namespace

TEST(TowerElevator, NewElevatorIsABlockWithThreeFloors) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 5);
    const int g = m.GroundFloorIndex();
    const double before = m.currentMoney;
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, REGULAR, g, 5);
    EXPECT_EQ(block.elevatorBlockId, 11) << "the first block of a match";
    // The base price of 50,000 is the whole charge; the three shafts are not billed as separate
    // floors.
    EXPECT_DOUBLE_EQ(m.currentMoney, before - 50'000.0) << "the three floors come with the elevator's price";
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    ASSERT_NE(base, nullptr);
    // The base building stands for the elevator as a whole and has no tile of its own; the shafts
    // hold the positions.
    EXPECT_FALSE(base->HasPosition());
    EXPECT_EQ(base->ElevatorBlockId(), block.elevatorBlockId);
    EXPECT_EQ(block.GetCountOfFloors(), 3);
    EXPECT_EQ(block.GetCountOfFullyBuiltFloors(), 3);
    EXPECT_EQ(block.GetServedFloors(), (std::vector<int>{g, g + 1, g + 2}));
    EXPECT_EQ(block.Cars().size(), 1u) << "one car once the elevator stands";
    EXPECT_EQ(block.maxPeopleInsideCar, 5);
    EXPECT_EQ(block.GetMaxCharsOnQueuePerFloor(), 4);
    // Each of the three floors must list the same single connection, reaching all three floors,
    // its own included.
    for (int f = g; f <= g + 2; ++f) {
        const auto* transports = m.GetAllFloorTransportations(f);
        ASSERT_NE(transports, nullptr);
        ASSERT_EQ(transports->size(), 1u) << "floor " << f;
        EXPECT_EQ(transports->front().reachableFloorIndexes, (std::vector<int>{g, g + 1, g + 2}));
        EXPECT_EQ(transports->front().verticalType, TowerVerticalTransportationType::VERT_REGULAR_ELEVATOR);
        EXPECT_EQ(transports->front().lowerFloorEntranceTilePos, 5);
    }
}

TEST(TowerElevator, PlacementRulesForANewElevator) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 8);
    const int g = m.GroundFloorIndex();
    PlaceElevator(t, m, REGULAR, g, 10);
    // Floor and tile are where the lowest shaft of the attempted elevator would go; answer is the
    // expected verdict beside the one standing on floors g to g+2 at tile 10.
    struct Case {
        int floor;
        int tile;
        E answer;
    };
    const Case cases[] = {
        {g, 14, E::CAN_BUILD_NEW},                           // 4 tiles away
        {g, 13, E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ},  // 3 tiles away
        {g, 7, E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ},
        {g + 3, 10, E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT},  // directly above its top floor
        {g - 3, 10, E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT},  // a new one ending directly below it
        {g + 2, 13, E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ},
    };
    // The limits follow from the three-floor height. Starting at g+2, a new elevator would fill
    // g+2 to g+4 and share floor g+2 with the old one at distance 13 - 10 = 3, one short of the
    // required 4. Starting at g-3 it would fill g-3 to g-1 and touch the old one's bottom; this
    // tower has no basements, yet the neighbour is the reason expected.
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({c.floor, c.tile}, REGULAR), c.answer)
            << c.floor << "," << c.tile;
    }
    // The general build check must turn the elevator verdict into its own reason, which is what
    // PlaceElevator and Extend print on failure.
    EXPECT_EQ(m.CheckIfCanBuildBuilding(REGULAR, {g, 13}).GetGhostBuildInvalidReason(),
              TowerGhostBuildInvalidReason::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_HORIZONTAL);
}

TEST(TowerElevator, ExtensionRules) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 12);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& low = PlaceElevator(t, m, REGULAR, g, 5);  // floors g .. g+2
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 3, 5}, SMALL), E::CAN_BUILD_EXISTING);
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 3, 5}, LARGE), E::CANT_BUILD_ADJACENT_NOT_SAME_TYPE)
        << "only one of the large shaft's two columns touches the elevator";
    // Moved one tile left, the large shaft touches the elevator with its other column, and the
    // answer stays the same.
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 3, 4}, LARGE), E::CANT_BUILD_ADJACENT_NOT_SAME_TYPE);
    // Floor g+1 lies inside the elevator, so it counts as an overlap; g+5 leaves g+3 and g+4
    // empty, so there is nothing next to it to extend.
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 1, 5}, SMALL), E::CANT_BUILD_OVERLAP_ELEVATOR);
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 5, 5}, SMALL), E::CANT_EXPAND_NO_ADJACENT);

    EXPECT_TRUE(low.CanExpandFloorToDirection(true));
    EXPECT_FALSE(low.CanExpandFloorToDirection(false)) << "no floor below the ground floor";

    // A floor still being built cannot be extended from.
    ASSERT_TRUE(m.TryPlaceBuilding(SMALL, {g + 3, 5}));
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 4, 5}, SMALL), E::CANT_EXPAND_NO_ADJACENT);
    EXPECT_FALSE(low.CanExpandFloorToDirection(true));
    // A fourth floor takes 20 seconds, so 21 finishes it and makes g+3 a valid end to build on.
    t.AdvanceSeconds(21);
    EXPECT_EQ(low.GetCountOfFullyBuiltFloors(), 4);

    // A tile between two elevators' ends cannot join either.
    PlaceElevator(t, m, REGULAR, g + 6, 5);  // floors g+6 .. g+8, one empty floor above the first
    // The lower elevator ends at g+3, so g+4 is still free and g+5 touches the upper one alone.
    // Once g+4 is built, the same tile touches both and is refused.
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 5, 5}, SMALL), E::CAN_BUILD_EXISTING)
        << "below the upper one";
    Extend(t, m, low, true);  // the first now reaches g+4
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 5, 5}, SMALL),
              E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT);
}

TEST(TowerElevator, PlacedLegallyButNotExtendableDownwards) {
    // The rule for a new elevator looks at its own floors and the one above; the rule for an
    // extension looks one floor around the new floor. An elevator that ends just below the new
    // one's bottom, two tiles aside, is fine for the first and blocks the second.
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 8, 4);
    const int g = m.GroundFloorIndex();
    PlaceElevator(t, m, REGULAR, g - 3, 12);  // floors g-3 .. g-1
    // The two shafts are 2 tiles apart, closer than the 4 required on a shared floor, but they
    // share none: one ends at g-1, the other starts at g.
    TowerBuildingElevatorBlockRaw& upper = PlaceElevator(t, m, REGULAR, g, 10);
    EXPECT_EQ(upper.GetCountOfFloors(), 3);
    // Growing down to g-1 would put both elevators on that floor, 2 tiles apart. Growing up to g+3
    // moves away from the neighbour, so it stays allowed.
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g - 1, 10}, SMALL),
              E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ);
    EXPECT_EQ(m.GetElevatorCanConstructOnTileInfo({g + 3, 10}, SMALL), E::CAN_BUILD_EXISTING) << "up is fine";
}

// Prices and times are asked for by floor count alone, so no elevator is placed. The last argument
// selects the large shaft.
TEST(TowerElevator, FloorPricesAndDurations) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 0);
    struct Case {
        int floorsBefore;
        double regularSmall;
        double expressSmall;
        float seconds;
    };
    // The small-shaft prices fit 700 times the square of the floors already there, with at least 3
    // counted: 0 and 3 floors give 9 * 700 = 6,300, and 9 floors give 81 * 700 = 56,700. A
    // fivefold rate starts at 10 floors for the regular kind, 100 * 3,500 = 350,000, while the
    // express still pays the low rate at 11 and the high one at 17, 289 * 3,500 = 1,011,500.
    const Case cases[] = {
        {0, 6'300.0, 6'300.0, 0.0001f},           {3, 6'300.0, 6'300.0, 20.0f},
        {4, 11'200.0, 11'200.0, 20.0f},           {9, 56'700.0, 56'700.0, 540.0f},
        {10, 350'000.0, 70'000.0, 600.0f},        {11, 423'500.0, 84'700.0, 1'320.0f},
        {17, 1'011'500.0, 1'011'500.0, 3'000.0f},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(m.GetElevatorFloorBuildPrice(REGULAR, c.floorsBefore, false), c.regularSmall)
            << c.floorsBefore;
        EXPECT_DOUBLE_EQ(m.GetElevatorFloorBuildPrice(EXPRESS, c.floorsBefore, false), c.expressSmall)
            << c.floorsBefore;
        EXPECT_FLOAT_EQ(m.GetElevatorFloorBuildTimeSeconds(REGULAR, c.floorsBefore, false), c.seconds)
            << c.floorsBefore;
    }
    EXPECT_DOUBLE_EQ(m.GetElevatorFloorBuildPrice(REGULAR, 4, true), 16.0 * 7'000.0)
        << "large: ten times the base";
}

TEST(TowerElevator, SellingEndFloorsNeverPaysMoreThanTheyCost) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 12);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, REGULAR, g, 5);
    std::vector<double> paid;
    // Seven extensions take the elevator from 3 to 10 floors. What each cost is read from the
    // balance across the whole wait, which works because no other income or expense falls in that
    // time.
    for (int i = 0; i < 7; ++i) {
        const double before = m.currentMoney;
        Extend(t, m, block, true);
        paid.push_back(before - m.currentMoney);
    }
    ASSERT_EQ(block.GetCountOfFloors(), 10);
    EXPECT_DOUBLE_EQ(paid.back(), 56'700.0) << "the tenth floor";

    // A middle floor is never sold: it would split the elevator.
    TowerBuildingBaseRaw* middle = block.GetFloorShaftByFloorIndex(g + 4);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(ReasonOf(m.GetElevatorFloorSaleRefusal(*middle)), "NOT_AN_END_FLOOR");
    EXPECT_FALSE(m.SellElevatorFloor(*middle, false));
    EXPECT_EQ(block.GetCountOfFloors(), 10);

    // The top floor sells for half of what adding it cost.
    EXPECT_DOUBLE_EQ(m.GetElevatorFloorSellOrCancelPrice(block, true), 0.5 * paid.back());
    const double before = m.currentMoney;
    ASSERT_TRUE(m.SellElevatorFloor(*block.GetTopFloorShaft(false), false));
    EXPECT_DOUBLE_EQ(m.currentMoney - before, 0.5 * paid.back());
    t.AdvanceSeconds(1);
    EXPECT_EQ(block.GetCountOfFloors(), 9);
    EXPECT_EQ(block.GetServedFloors().back(), g + 8) << "the sold floor is no longer served";
    EXPECT_EQ(m.GetAllFloorTransportations(g)->front().reachableFloorIndexes.back(), g + 8);
    // Selling leaves a placeholder on the tile, so the lookup still returns a building there.
    EXPECT_TRUE(m.GetFloor(g + 9)
                    ->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 5)
                    ->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE));

    // Sold down to two floors, it serves none; the last floor goes only with the whole elevator.
    while (block.GetCountOfFloors() > 2) {
        ASSERT_TRUE(m.SellElevatorFloor(*block.GetBottomFloorShaft(false), false));
    }
    t.AdvanceSeconds(1);
    EXPECT_TRUE(block.GetServedFloors().empty());
    // With two floors left, one may still be sold. The remaining shaft is both top and bottom, and
    // its refusal has its own reason, different from that of a middle floor.
    ASSERT_TRUE(m.SellElevatorFloor(*block.GetTopFloorShaft(false), false));
    EXPECT_EQ(ReasonOf(m.GetElevatorFloorSaleRefusal(*block.GetTopFloorShaft(false))), "LAST_ELEVATOR_FLOOR");
}

TEST(TowerElevator, WholeElevatorSalePaysExactlyThePriceShown) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 8);
    const int g = m.GroundFloorIndex();
    const double start = m.currentMoney;
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, REGULAR, g, 5);
    Extend(t, m, block, true);
    Extend(t, m, block, true);
    const double spent = start - m.currentMoney;
    // Both ids are copied before the sale, because the block is gone afterwards and its reference
    // must not be read.
    const int blockId = block.elevatorBlockId;
    const int baseId = block.baseBuildingId;
    const double shown = m.GetWholeElevatorSellPrice(block);
    EXPECT_LT(shown, spent) << "a sale never pays more than the elevator cost";
    // Floors 5, 4, 3 and 2 pay half the price with one floor fewer; the last goes with the base,
    // which returns half of its own price.
    const double floors = 0.5 * (11'200.0 + 6'300.0 + 6'300.0 + 6'300.0);
    // In numbers: half of 30,100 is 15,050, plus 25,000 for the base, makes 40,050. The elevator
    // cost 50,000 + 6,300 + 11,200 = 67,500.
    EXPECT_DOUBLE_EQ(shown, floors + 0.5 * 50'000.0);
    const double before = m.currentMoney;
    ASSERT_TRUE(m.SellWholeElevator(block));
    EXPECT_DOUBLE_EQ(m.currentMoney - before, shown);
    EXPECT_EQ(m.GetElevatorBlockById(blockId), nullptr);
    EXPECT_EQ(m.GetBuildingById(baseId), nullptr);
    // The block and its base must be gone at once, while the floors' connection lists are checked
    // after the clock has moved.
    t.AdvanceSeconds(2);
    for (int f = g; f <= g + 4; ++f) {
        EXPECT_TRUE(m.GetFloor(f)->GetVerticalTransportations().empty()) << "floor " << f;
        EXPECT_EQ(m.GetExistingElevatorBlockOnTile({f, 5}), nullptr);
    }
    EXPECT_TRUE(m.BuildingsCache().AllElevatorBlocks().empty());
}

TEST(TowerElevator, ANewElevatorsFirstFloorsCannotBeCancelledApart) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 5);
    const int g = m.GroundFloorIndex();
    // Placed directly instead of through PlaceElevator, which would advance the clock and finish
    // the shafts before a cancel could be tried.
    ASSERT_TRUE(m.TryPlaceBuilding(REGULAR, {g, 5}));
    TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({g, 5});
    ASSERT_NE(block, nullptr);
    // The loop walks a copy of the shaft list, so a cancel that did remove a shaft could not
    // invalidate the iteration.
    for (TowerBuildingBaseRaw* shaft : std::vector<TowerBuildingBaseRaw*>(block->GetBuildingShafts(true))) {
        ASSERT_TRUE(shaft->IsUnderBaseConstruction()) << "its first floors finish at the next tick";
        EXPECT_FALSE(m.CancelBuildingConstructionAndRevertMoney(*shaft));
    }
    t.AdvanceSeconds(1);
    EXPECT_EQ(block->GetCountOfFloors(), 3);
    EXPECT_EQ(block->GetServedFloors().size(), 3u);
    // A fourth floor still being built cancels from its end.
    ASSERT_TRUE(m.TryPlaceBuilding(SMALL, {g + 3, 5}));
    const double before = m.currentMoney;
    // No time passes between placing and cancelling, so the whole 6,300 comes back, where selling
    // a finished floor returns half. The shaft count falls at once too.
    ASSERT_TRUE(m.CancelBuildingConstructionAndRevertMoney(*block->GetTopFloorShaft(false)));
    EXPECT_DOUBLE_EQ(m.currentMoney - before, 6'300.0) << "cancelled at once: a full refund";
    EXPECT_EQ(block->GetCountOfFloors(), 3);
}

TEST(TowerElevator, ExpressStopsEverySeventhFloorFromItsBase) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 22);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, EXPRESS, g, 5);
    EXPECT_TRUE(block.isExpressElevator);
    EXPECT_TRUE(block.isLargeElevator);
    EXPECT_EQ(block.maxPeopleInsideCar, 12);
    // Extend asks the block for its shaft code, so this large elevator grows with matching shafts.
    // At 21 floors it ends at g+20, one short of the next stop at g+21.
    while (block.GetCountOfFloors() < 21) {
        Extend(t, m, block, true);
    }
    EXPECT_EQ(block.GetServedFloors(), (std::vector<int>{g, g + 7, g + 14}));
    EXPECT_FALSE(block.IsFloorReachable(g + 1));
    // Removing its two lowest floors keeps the pattern where it started.
    ASSERT_TRUE(m.SellElevatorFloor(*block.GetBottomFloorShaft(false), false));
    ASSERT_TRUE(m.SellElevatorFloor(*block.GetBottomFloorShaft(false), false));
    t.AdvanceSeconds(1);
    // The shaft now starts at g+2, but the stops are not counted again from there, which would
    // give g+2, g+9 and g+16. The base floor moves to g+7, the lowest old stop still inside the
    // shaft.
    EXPECT_EQ(block.elevatorBaseFloorIndex, g + 7);
    EXPECT_EQ(block.GetServedFloors(), (std::vector<int>{g + 7, g + 14}));
}

TEST(TowerElevator, ExtraCarModuleAddsOneCarPerTick) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 4);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, REGULAR, g, 5);
    ASSERT_EQ(block.Cars().size(), 1u);
    TowerBuildingBaseRaw& base = *block.BaseBuilding();
    // The fixture's car module adds one car per level.
    base.moduleLevelIndexArray[1] = 2;
    base.RecalculateAllCachedVars();
    block.OnFloorsStructureChanged();
    t.AdvanceSeconds(1);
    EXPECT_EQ(block.Cars().size(), 2u);
    t.AdvanceSeconds(1);
    EXPECT_EQ(block.Cars().size(), 3u);
    // Level 2 allows 1 + 2 = 3 cars. The extra seconds show that the count stops there and does
    // not keep growing with each tick.
    t.AdvanceSeconds(5);
    EXPECT_EQ(block.Cars().size(),
              1u + static_cast<std::size_t>(base.GetCurrentAccumulatedBonusPercentForBonusType(
                       TowerModuleBonusType::MODBONUS_EXTRA_CAR)));
    // The queue limit grows by one per car: 3 cars give 5 + 3 - 2 = 6, in line with the 4 expected
    // of a new elevator with one car.
    EXPECT_EQ(block.GetMaxCharsOnQueuePerFloor(), 5 + static_cast<int>(block.Cars().size()) - 2);
}

TEST(TowerElevator, UpgradingAnEndShaftShrinksTheServedRange) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 6);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& block = PlaceElevator(t, m, REGULAR, g, 5);
    Extend(t, m, block, true);
    TowerBuildingBaseRaw* top = block.GetTopFloorShaft(false);
    // These two fields mark the shaft on g+3 as being upgraded with 100 seconds left. They are set
    // directly, so the block must be notified before it works out its range again.
    top->moduleBeingUpgradedIndex = 0;
    top->moduleBeingUpgradedTimeLeftSecs = 100.0f;
    block.OnFloorsStructureChanged();
    EXPECT_EQ(block.GetTopFloorShaft(true)->positionCoords.floorIndex, g + 2);
    EXPECT_EQ(block.GetServedFloors(), (std::vector<int>{g, g + 1, g + 2}));
    // The clock has not moved since the change, so cars must already be within the shortened range
    // when the notification returns.
    for (const auto& car : block.Cars()) {
        EXPECT_LE(car->currentFloorIndex, g + 2);
    }
}
