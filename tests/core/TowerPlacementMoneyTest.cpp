// Money and placement together: a placement far outside the tower is refused as outside it, whatever
// its coordinates; paying and building happen together or not at all; a cancel refunds by the time
// the construction itself has run.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerPlaceBuildingAction.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "saves/TowerMatchSaves.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;
using R = TowerGhostBuildInvalidReason;

// A tower with its ground floor and `above` floors over it, finished, and money for anything.
TowerCurrentMatch& TowerWithFloors(TowerTestGame& t, int above) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above);
    // Arrivals are off and no first batch is pending, so visitors' spending cannot blur the exact
    // money comparisons in the tests below.
    m.VisitorFlow().isVisitorArrivalEnabled = false;
    m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
    // Set last, so it replaces whatever balance the floor setup left behind.
    m.currentMoney = 1e9;
    return m;
}

// A named test position relative to the tower; Resolve turns it into real coordinates.
struct OutsidePosition {
    std::string name;
    // From the ground floor and from the row's first tile; INT_MIN and INT_MAX stand as they are.
    long long floor;
    long long tile;
};

TowerCoordsFloorTile Resolve(const TowerCurrentMatch& m, const OutsidePosition& p) {
    // The two extremes must bypass the addition, because INT_MAX plus a positive ground floor
    // would overflow an int. Other values are shifted: with the ground floor at 4, floor 1 becomes
    // 5 and floor −5 becomes −1.
    const auto resolve = [](long long value, int origin) {
        return value == INT_MIN || value == INT_MAX ? static_cast<int>(value)
                                                    : origin + static_cast<int>(value);
    };
    return {resolve(p.floor, m.GroundFloorIndex()), resolve(p.tile, 0)};
}

}  // namespace

// Puts the same question at three levels: the footprint test, the full record with its reason, and
// the placement itself. An unchanged balance and an unchanged last id together show that a refusal
// leaves no trace.
TEST(TowerPlacementBounds, EveryPositionOutsideTheTowerIsRefusedAsOutsideAndCostsNothing) {
    const std::vector<std::string> codes = {std::string(C::BUILD_STAIRS), std::string(C::BUILD_OFFICE_SMALL),
                                            std::string(C::BUILD_ELEVATOR_REGULAR)};
    for (const std::string& code : codes) {
        TowerTestGame t;
        TowerCurrentMatch& m = TowerWithFloors(t, 4);
        const int tiles = m.GetTowerDef().numTilesPerFloor;
        const int width = m.GetBuildingSizeWidth(code);
        // The total includes the basements, so this is the first offset past the top. With 40
        // floors and the ground floor at 4 it is 36, which resolves to floor 40, one above the
        // highest index, 39.
        const int floorsAboveGround = m.GetTowerDef().totalFloors - m.GroundFloorIndex();
        // Each row breaks one coordinate and keeps the other valid. The edge depends on the width:
        // on 30 tiles a building 3 wide fits at 27 (27 to 29), while 30 − 3 + 1 = 28 would put its
        // last tile at 30.
        const std::vector<OutsidePosition> positions = {
            {"tile INT_MAX", 1, INT_MAX},
            {"tile INT_MIN", 1, INT_MIN},
            {"floor INT_MAX", INT_MAX, 0},
            {"floor INT_MIN", INT_MIN, 0},
            {"last tile + 1", 1, tiles - width + 1},
            {"tile -1", 1, -1},
            {"floor below the lowest", -m.GroundFloorIndex() - 1, 0},
            {"floor above the highest", floorsAboveGround, 0},
        };
        for (const OutsidePosition& p : positions) {
            SCOPED_TRACE(code + " at " + p.name);
            const TowerCoordsFloorTile at = Resolve(m, p);
            const double money = m.currentMoney;
            const int lastId = m.lastUsedBuildingId;
            EXPECT_FALSE(m.IsBuildingFootprintInsideTowerTemplate(code, at));
            const TowerCanBuildBuildingData check = m.CheckIfCanBuildBuilding(code, at);
            EXPECT_FALSE(check.isLocationValidInsideTower);
            EXPECT_FALSE(check.IsBuildable());
            // Lock, count and price rank above this reason, so all three must pass for it to show;
            // hence the large balance.
            EXPECT_EQ(check.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_OUTSIDE_TOWER);
            EXPECT_FALSE(m.TryPlaceBuilding(code, at));
            EXPECT_EQ(m.currentMoney, money);
            EXPECT_EQ(m.lastUsedBuildingId, lastId) << "nothing was created";
        }
        // The last tile that fits is inside, so the bounds are not off by one the other way.
        EXPECT_TRUE(
            m.IsBuildingFootprintInsideTowerTemplate(code, {m.GroundFloorIndex() + 1, tiles - width}));
    }
}

// The first office covers tiles 0 to 2, so a second one at tile 1 collides with it on tiles 1 and
// 2.
TEST(TowerPlacementMoney, APlacementThatCannotStandTakesNoMoneyEvenWhenExecutedUnchecked) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int f = m.GroundFloorIndex() + 1;
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {f, 0}));
    const double money = m.currentMoney;
    const int lastId = m.lastUsedBuildingId;
    // The same tiles again, straight to the action: it must refuse before paying, not after.
    const TowerPlaceBuildingAction place{std::string(C::BUILD_OFFICE_SMALL), {f, 1}};
    // Executing the action directly reports a refusal by throwing, whereas TryPlaceBuilding
    // returns false.
    EXPECT_THROW(place.Execute(m), TowerError);
    EXPECT_EQ(m.currentMoney, money);
    EXPECT_EQ(m.lastUsedBuildingId, lastId);
    // No width can be added to this tile without overflowing an int, so the refusal has to come
    // before any such sum.
    const TowerPlaceBuildingAction outside{std::string(C::BUILD_STAIRS), {f, INT_MAX}};
    EXPECT_THROW(outside.Execute(m), TowerError);
    EXPECT_EQ(m.currentMoney, money);
}

TEST(TowerCancelRefund, ElapsedTimeIsTheConstructionsOwnEvenAfterTheFastFirstDaysEnd) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    // The office must be placed while the shorter construction time still applies; raising the
    // index to 2 further down ends that period.
    ASSERT_LE(m.Clock().currentRealHourIndex, 1);
    const TowerPlaceBuildingAction place{std::string(C::BUILD_OFFICE_SMALL), {m.GroundFloorIndex() + 1, 0}};
    const TowerActionResult placed = place.Execute(m);
    TowerBuildingBaseRaw& office = *m.GetBuildingById(placed.buildingId);
    EXPECT_FLOAT_EQ(office.totalConstructionTimeSecs, placed.seconds);
    t.AdvanceSeconds(15);
    // The match's second day ends: a new office would take the full time, this one still takes its own.
    m.Clock().currentRealHourIndex = 2;
    // Guards the test: if both times were equal, the refund would not show which of them it was
    // measured against.
    ASSERT_GT(m.GetConstructionTimeNewBuildingOfTemplate(C::BUILD_OFFICE_SMALL), placed.seconds);
    // Read before the cancel, which ends the construction this factor is computed from.
    EXPECT_DOUBLE_EQ(m.GetCurrentConstructionRefundValue(office, true), 1.0);
    EXPECT_DOUBLE_EQ(TowerCancelConstructionAction{office.buildingId}.Execute(m).money, placed.money)
        << "15 s of a construction: everything back";
}

// No time passes between placing and cancelling, so the elapsed time is zero and the refund must
// equal the price paid.
TEST(TowerCancelRefund, AnElevatorCancelledInTheFrameItWasPlacedRefundsItsWholePrice) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    const TowerActionResult placed =
        TowerPlaceBuildingAction{std::string(C::BUILD_ELEVATOR_REGULAR), {m.GroundFloorIndex(), 8}}.Execute(
            m);
    ASSERT_GT(placed.money, 0.0);
    // Placing an elevator returns a block id, while cancelling takes a building id, so the test
    // goes through the block to its base building.
    TowerBuildingElevatorBlockRaw* block = m.GetElevatorBlockById(placed.elevatorBlockId);
    ASSERT_NE(block, nullptr);
    TowerBuildingBaseRaw& base = *block->BaseBuilding();
    ASSERT_TRUE(base.IsUnderBaseConstruction());
    EXPECT_DOUBLE_EQ(TowerCancelConstructionAction{base.buildingId}.Execute(m).money, placed.money);
}

TEST(TowerCancelRefund, ALoadedConstructionKeepsTheTimeItHadRun) {
    TowerTestGame t{TowerTestGame::DefaultStart(), TowerTestGame::FixtureFoldersWithoutStartingPieces(),
                    true};
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const TowerCoordsFloorTile at{m.GroundFloorIndex() + 1, 4};
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_SHOP_SMALL, at));
    // The id is kept because a pointer to the shop would not outlive the match that is dropped
    // below.
    const int shopId = m.lastUsedBuildingId;
    t.AdvanceSeconds(63);  // about half of its time
    const double factor = m.GetCurrentConstructionRefundValue(*m.GetBuildingById(shopId), true);
    // With a factor still at 1.0, a clock restarted by the load would give the same value and go
    // unnoticed.
    ASSERT_LT(factor, 1.0);
    ASSERT_TRUE(t.fileSaves.SaveMatchFilesNow(m));
    // Copied now, because m refers to the match that the next step drops and must not be used
    // after it.
    const int matchId = m.matchId;
    t.game->DropCurrentMatch();
    ASSERT_TRUE(t.fileSaves.LoadMatch(matchId));
    TowerCurrentMatch& loaded = *t.game->CurrentMatch();
    const TowerBuildingBaseRaw* shop = loaded.GetBuildingById(shopId);
    ASSERT_NE(shop, nullptr);
    EXPECT_DOUBLE_EQ(loaded.GetCurrentConstructionRefundValue(*shop, true), factor)
        << "a load must not start the construction's clock again";
}
