/*
 * Checks how a match gets its starting tower and how a whole tower is built from a layout. The
 * fixture's script and the AddInitialFree calls place finished pieces without cost or waiting.
 * BuildFullTowerLayout does the same for a parsed list after building the tower's floors, and when
 * it refuses it hands back a text with the reason. The tests then read floor tiles, building
 * cache, transports and id counters, where a piece that was placed but not finished would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"

namespace {

using L = TowerBuildingLayerType;
using C = TowerConstants;

// Fixture tower 1: 40 floors of 30 tiles, ground floor 4. Its script builds floors 4, 5 and 3, stairs
// at (4,2), a regular elevator at (3,26) and a 3-tile office at (5,6).
constexpr int GROUND = 4;
// These constants mirror the fixture's configuration and have to change with it, since the
// expected counts and positions below are computed from them.
constexpr int TILES = 30;
constexpr int FLOORS = 40;

// Tests that need the script start here; a plain TowerTestGame begins a match with no floors. The
// temporary is returned directly, so it is constructed in the caller's variable and not moved.
TowerTestGame ScriptedGame() {
    return TowerTestGame(TowerTestGame::DefaultStart(), TowerTestGame::FixtureConfigFolder());
}

int CountOnFloor(const TowerCurrentMatch& m, int floor, std::string_view code) {
    const auto& tiles = m.GetFloor(floor)->GetBuildingsArrayForLayer(L::LAYER_0_BUILDINGS);
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [code](const TowerBuildingBaseRaw* b) {
        return b != nullptr && b->IsOfCode(code);
    }));
}

// Compares whole lists, so the floors must agree in number and order: asking for {4, 5} does not
// find a transport that reaches {3, 4, 5}. That tells the stairs from the elevator on the ground
// floor.
bool HasTransportReaching(const TowerCurrentMatch& m, int floor, std::vector<int> reachable) {
    for (const TowerPathfindingVerticalTransportation& v : *m.GetAllFloorTransportations(floor)) {
        if (v.reachableFloorIndexes == reachable) {
            return true;
        }
    }
    return false;
}

TowerFullTowerLayout Layout(int towerId, const std::string& pieces) {
    return TowerFullTowerLayout::Parse(std::string(TowerFullTowerLayout::HEADER) + "\n" + pieces, towerId,
                                       "test_layout");
}

}  // namespace

TEST(TowerInitialization, NewMatchStartsWithItsScriptBuiltAndFinishedBeforeTheFirstTick) {
    TowerTestGame t = ScriptedGame();
    TowerCurrentMatch& m = t.StartNewMatch();
    // No second has been played, so whatever is finished below was finished by the script and not
    // by the clock.
    EXPECT_EQ(m.Clock().totalPlayedRealSeconds, 0);
    EXPECT_FALSE(m.isExecutingInitScript);
    EXPECT_DOUBLE_EQ(m.currentMoney, 2'500'000.0) << "the starting pieces are free";
    EXPECT_EQ(m.unlockedFloorIndexMin, GROUND - 1);
    EXPECT_EQ(m.unlockedFloorIndexMax, GROUND + 1);

    // Every tile is filled: lobby pieces on the ground floor, placeholders elsewhere, around the
    // elevator's column (tile 26 on all three floors) and the office (tiles 6-8 above the ground).
    for (int f = GROUND - 1; f <= GROUND + 1; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(f));
        EXPECT_EQ(CountOnFloor(m, f, C::BUILD_FLOOR_UNDER_CONSTRUCTION), 0);
        for (int x = 0; x < TILES; ++x) {
            EXPECT_NE(m.GetFloor(f)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, x), nullptr) << "tile " << x;
        }
    }
    // The elevator takes one of the 30 tiles and leaves 29; the stairs at tile 2 take none from
    // this layer. One floor up the office takes three more: 30 - 1 - 3 = 26.
    EXPECT_EQ(CountOnFloor(m, GROUND, C::BUILD_GROUND_LOBBY), TILES - 1);
    EXPECT_EQ(CountOnFloor(m, GROUND + 1, C::BUILD_PLACEHOLDER_TILE), TILES - 1 - 3);
    EXPECT_EQ(CountOnFloor(m, GROUND - 1, C::BUILD_PLACEHOLDER_TILE), TILES - 1);
    EXPECT_EQ(CountOnFloor(m, GROUND + 1, C::BUILD_OFFICE_SMALL), 3);

    // Finished, not merely placed: nothing counts down, nothing waits to be purged, and the stairs and
    // the elevator already carry people.
    EXPECT_TRUE(m.BuildingsCache().AllBuildingsUnderConstruction().empty());
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        EXPECT_FALSE(b->Deleted()) << b->ToString();
    }
    EXPECT_FALSE(m.isPendingBuildPlaceholdersOnEmptyTiles);
    EXPECT_TRUE(HasTransportReaching(m, GROUND, {GROUND, GROUND + 1})) << "the stairs";
    EXPECT_TRUE(HasTransportReaching(m, GROUND - 1, {GROUND - 1, GROUND, GROUND + 1})) << "the elevator";
    const TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({GROUND, 26});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->elevatorBlockId, 11) << "the first block of a match";

    // Three floors of 30 construction pieces and 30 fillers each, the stairs, the elevator's base
    // building and three shafts, the office: nothing more was ever created.
    EXPECT_EQ(m.lastUsedBuildingId, 10 + 3 * (TILES + TILES) + 1 + 1 + 3 + 1);
    const std::size_t count = m.BuildingsCache().AllBuildings().size();
    t.Frame();
    EXPECT_EQ(m.BuildingsCache().AllBuildings().size(), count) << "the first frame has nothing left to do";
}

TEST(TowerInitialization, IdentifierCountersOfANewMatchStartAtEleven) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    EXPECT_EQ(m.lastUsedBuildingId, 10);
    EXPECT_EQ(m.lastUsedElevatorBlockId, 10);
    m.StartFloorConstruction(m.GroundFloorIndex(), true);
    EXPECT_EQ(m.GetFloor(m.GroundFloorIndex())->GetBuildingOnTile(L::LAYER_0_BUILDINGS, 0)->buildingId, 11);
    // The first person is the first hour's visitor, waiting outside since the start.
    ASSERT_FALSE(m.VisitorFlow().incomingPeopleByFoot.empty());
    // People and buildings are numbered by separate counters, so both can begin with 11.
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.front()->characterId, 11);
}

TEST(TowerInitialization, FreePiecesFinishAtOnceAndCostNothingAlsoInARunningMatch) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    t.AdvanceSeconds(100);
    // Read after the wait, because play may change the money; the free pieces below may not.
    const double money = m.currentMoney;
    for (const int f : {GROUND, GROUND + 1, GROUND + 2, GROUND + 3}) {
        m.AddInitialFreeFloor(f);
        EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(f)) << f;
    }
    EXPECT_EQ(CountOnFloor(m, GROUND + 3, C::BUILD_PLACEHOLDER_TILE), TILES);

    m.AddInitialFreeBuilding(C::BUILD_SHOP_SMALL, GROUND + 1, 0);
    // The shop was placed at tile 0 and is looked up at tile 1, which shows that it covers more
    // than its first tile.
    const TowerBuildingBaseRaw* shop = m.GetFloor(GROUND + 1)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsOfCode(C::BUILD_SHOP_SMALL)) << "the placeholders under it are gone";
    EXPECT_EQ(shop->baseConstructionTimeLeftSecs, 0.0f);

    m.AddInitialFreeElevatorShaft(C::BUILD_ELEVATOR_REGULAR, GROUND, 10);
    TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({GROUND, 10});
    ASSERT_NE(block, nullptr);
    // One elevator piece brings shafts on three floors, here 4 to 6. The shaft added on floor 7
    // then lengthens this same block, so the pointer is used again.
    EXPECT_EQ(block->GetCountOfFullyBuiltFloors(), 3);
    m.AddInitialFreeElevatorShaft(C::BUILD_ELEVATOR_SHAFT_SMALL, GROUND + 3, 10);
    EXPECT_EQ(block->GetCountOfFullyBuiltFloors(), 4) << "a free extension is usable at once";
    EXPECT_TRUE(m.BuildingsCache().AllBuildingsUnderConstruction().empty());
    EXPECT_DOUBLE_EQ(m.currentMoney, money);
}

TEST(TowerInitialization, AFailingScriptLineStillEndsTheScriptState) {
    TowerTestGame t = ScriptedGame();
    TowerCurrentMatch& m = t.StartNewMatch();
    // Run again, its floors and stairs are already there.
    EXPECT_THROW(m.RunTowerInitializationScript(), TowerError);
    // The flag has to be lowered on the way out of an exception as well as at the normal end.
    EXPECT_FALSE(m.isExecutingInitScript) << "later shafts must take their normal time";
}

TEST(TowerFullTowerLayoutBuild, RefusesWithThePieceAndThePlacementReason) {
    struct Case {
        const char* name;
        int towerId;
        std::string pieces;
        std::string refusal;
        // Tells two stages of refusal apart. A wrong tower, an unknown code or a tile piece is
        // found before anything is built, which leaves 0 floors; a placement is judged once the
        // floors stand, so those rows end with 40.
        int floorsBuilt;
    };
    const std::string piece = "line 2: BUILD_OFFICE_SMALL at floor 5, tile ";
    // In the tile piece row an acceptable office comes first and still no floor is built, so the
    // list is checked before building begins. At the row end, a 3-tile office on tile 28 would
    // need tiles 28 to 30, but the row stops at 29. In the overlap row the office covers tiles 0
    // to 2 and the shop starts on 2.
    const Case cases[] = {
        {"another tower", 2, "BUILD_OFFICE_SMALL;5;0\n", "the layout is for tower 2, this is tower 1", 0},
        {"unknown code", 1, "BUILD_NOTHING;5;0\n",
         "line 2: BUILD_NOTHING at floor 5, tile 0: unknown building type", 0},
        {"tile piece", 1, "BUILD_OFFICE_SMALL;6;0\nBUILD_PLACEHOLDER_TILE;5;0\n",
         "line 3: BUILD_PLACEHOLDER_TILE at floor 5, tile 0: a tile piece the tower lays by itself", 0},
        {"lobby", 1, "BUILD_SHOP_SMALL;4;0\n",
         "line 2: BUILD_SHOP_SMALL at floor 4, tile 0 cannot stand there: LOCATION_INVALID_LOBBY", FLOORS},
        {"overlap", 1, "BUILD_OFFICE_SMALL;5;0\nBUILD_SHOP_SMALL;5;2\n",
         "line 3: BUILD_SHOP_SMALL at floor 5, tile 2 cannot stand there: "
         "LOCATION_INVALID_OVERLAPPING_BUILDING",
         FLOORS},
        {"restriction", 1, "BUILD_PARKING_SPOT_REGULAR;5;0\n",
         "line 2: BUILD_PARKING_SPOT_REGULAR at floor 5, tile 0 cannot stand there: "
         "LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE",
         FLOORS},
        {"row end", 1, "BUILD_OFFICE_SMALL;5;28\n",
         piece + "28 cannot stand there: LOCATION_INVALID_OUTSIDE_TOWER", FLOORS},
        {"shaft alone", 1, "BUILD_ELEVATOR_SHAFT_SMALL;5;10\n",
         "line 2: BUILD_ELEVATOR_SHAFT_SMALL at floor 5, tile 10 cannot stand there: "
         "ELEVATOR_INVALID_CANT_EXPAND_NO_ADJACENT",
         FLOORS},
        {"elevators too close", 1, "BUILD_ELEVATOR_REGULAR;5;10\nBUILD_ELEVATOR_REGULAR;5;13\n",
         "line 3: BUILD_ELEVATOR_REGULAR at floor 5, tile 13 cannot stand there: "
         "ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_HORIZONTAL",
         FLOORS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A layout refused for a placement keeps the floors it has built, so each row gets its own
        // game.
        TowerTestGame t;
        TowerCurrentMatch& m = t.StartNewMatch();
        std::string refusal;
        EXPECT_FALSE(m.BuildFullTowerLayout(Layout(c.towerId, c.pieces), refusal));
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(m.GetTotalUnlockedFloors(), c.floorsBuilt);
    }
}

TEST(TowerFullTowerLayoutBuild, IgnoresMoneyAndUnlocksAndFinishesAFloorUnderConstruction) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    for (int i = 0; i < 4; ++i) {
        m.StartFloorConstruction(m.GetTotalUnlockedFloors() == 0 ? GROUND : m.unlockedFloorIndexMax + 1,
                                 false);
        t.AdvanceSeconds(2);
    }
    m.StartFloorConstruction(m.unlockedFloorIndexMax + 1, false);  // the fifth floor takes 80 s
    const int building = m.unlockedFloorIndexMax;
    ASSERT_TRUE(m.GetFloor(building)->IsUnderConstruction());
    // Both obstacles are in place before the build: no money and a cafe type that is not unlocked.
    // The layout has to pass them without pushing the money below 0.
    m.currentMoney = 0.0;
    ASSERT_FALSE(m.IsBuildingTypeUnlocked(C::BUILD_CAFE_MEDIUM));

    std::string refusal;
    // The cafe stands on the unfinished floor, so that floor has to be finished early; the hotel
    // on floor 39 needs the tower built to its top.
    const TowerFullTowerLayout layout =
        Layout(1, "BUILD_CAFE_MEDIUM;" + std::to_string(building) + ";0\nBUILD_HOTEL_SMALL;" +
                      std::to_string(FLOORS - 1) + ";5\n");
    ASSERT_TRUE(m.BuildFullTowerLayout(layout, refusal)) << refusal;
    EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(building));
    EXPECT_EQ(m.GetBuildingCount(C::BUILD_CAFE_MEDIUM, true), 1);
    EXPECT_EQ(m.GetBuildingCount(C::BUILD_HOTEL_SMALL, true), 1);
    EXPECT_EQ(m.unlockedFloorIndexMin, 0);
    EXPECT_EQ(m.unlockedFloorIndexMax, FLOORS - 1);
    EXPECT_DOUBLE_EQ(m.currentMoney, 0.0);
}

TEST(TowerFullTowerLayoutBuild, SkipsTheStartingPiecesItListsButNotAnotherPlacementOfTheirCode) {
    TowerTestGame t = ScriptedGame();
    TowerCurrentMatch& m = t.StartNewMatch();
    // The same pieces at the same places as in the script, so they are skipped and their counts
    // stay at 1. The shaft added on floor 6 extends the block of floors 3 to 5 to four floors.
    const std::string script = "BUILD_STAIRS;4;2\nBUILD_ELEVATOR_REGULAR;3;26\nBUILD_OFFICE_SMALL;5;6\n";
    std::string refusal;
    ASSERT_TRUE(m.BuildFullTowerLayout(Layout(1, script + "BUILD_ELEVATOR_SHAFT_SMALL;6;26\n"), refusal))
        << refusal;
    EXPECT_EQ(m.GetBuildingCount(C::BUILD_STAIRS, true), 1);
    EXPECT_EQ(m.GetBuildingCount(C::BUILD_OFFICE_SMALL, true), 1);
    EXPECT_EQ(m.BuildingsCache().AllElevatorBlocks().size(), 1u);
    EXPECT_EQ(m.GetExistingElevatorBlockOnTile({3, 26})->GetCountOfFullyBuiltFloors(), 4);

    EXPECT_FALSE(m.BuildFullTowerLayout(Layout(1, script + "BUILD_OFFICE_SMALL;5;7\n"), refusal));
    EXPECT_EQ(refusal,
              "line 5: BUILD_OFFICE_SMALL at floor 5, tile 7 cannot stand there: "
              "LOCATION_INVALID_OVERLAPPING_BUILDING");
}
