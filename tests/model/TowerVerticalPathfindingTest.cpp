#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCacheFromFloor.h"
#include "model/TowerPathfindingManager.h"
#include "model/TowerPathfindingVerticalTransportation.h"
#include "support/TowerTestGame.h"

namespace {

using P = TowerElevatorUserPersonType;
using V = TowerVerticalTransportationType;
using Legs = TowerVerticalPathLegs;
constexpr std::string_view STAIRS = TowerConstants::BUILD_STAIRS;
constexpr std::string_view REGULAR = TowerConstants::BUILD_ELEVATOR_REGULAR;
constexpr std::string_view EXPRESS = TowerConstants::BUILD_ELEVATOR_EXPRESS;

// A tower from `below` basements to `above` floors over the ground floor, all finished.
TowerCurrentMatch& Tower(TowerTestGame& t, int above, int below = 0) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above, below);
    m.currentMoney = 1e12;
    return m;
}

// Lets every running construction finish at the next tick, through the game's own countdown.
void FinishConstructions(TowerTestGame& t, TowerCurrentMatch& m) {
    for (TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildingsUnderConstruction()) {
        b->baseConstructionTimeLeftSecs = std::min(b->baseConstructionTimeLeftSecs, 1.0f);
    }
    t.AdvanceSeconds(2);
}

// Places a building as the player does; the building last created (for an elevator, its top shaft).
TowerBuildingBaseRaw& Place(TowerCurrentMatch& m, std::string_view code, int floor, int tile) {
    if (!m.TryPlaceBuilding(code, {floor, tile})) {
        const auto reason = m.CheckIfCanBuildBuilding(code, {floor, tile}).GetGhostBuildInvalidReason();
        throw TowerError(std::string(code) + " refused at " + std::to_string(floor) + "," +
                         std::to_string(tile) + ": " +
                         TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason));
    }
    return *m.GetBuildingById(m.lastUsedBuildingId);
}

// Stairs from each floor of [from, to) to the next, at alternating tiles so that they never overlap.
int StairsTile(int floor) {
    return floor % 2 == 0 ? 10 : 14;
}
void StairsBetween(TowerTestGame& t, TowerCurrentMatch& m, int from, int to) {
    for (int f = from; f < to; ++f) {
        Place(m, STAIRS, f, StairsTile(f));
    }
    FinishConstructions(t, m);
}

TowerBuildingBaseRaw* StairsOn(TowerCurrentMatch& m, int floor) {
    return m.GetFloor(floor)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, StairsTile(floor));
}

// An elevator from `bottom` to `top` at the tile, every floor finished.
TowerBuildingElevatorBlockRaw& Elevator(TowerTestGame& t, TowerCurrentMatch& m, std::string_view code,
                                        int bottom, int top, int tile) {
    Place(m, code, bottom, tile);
    FinishConstructions(t, m);
    TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({bottom, tile});
    if (block == nullptr) {
        throw TowerError("no elevator at the tile");
    }
    while (block->GetTopFloorShaft(false)->positionCoords.floorIndex < top) {
        Place(m, block->GetShaftBuildingCode(), block->GetTopFloorShaft(false)->positionCoords.floorIndex + 1,
              tile);
        FinishConstructions(t, m);
    }
    return *block;
}

// A path as text, one leg per entry: "from>to TYPE@tile", or "none" / "empty".
std::vector<std::string> Describe(const std::optional<Legs>& path) {
    if (!path) {
        return {"none"};
    }
    if (path->empty()) {
        return {"empty"};
    }
    std::vector<std::string> legs;
    for (const auto& leg : *path) {
        legs.push_back(std::to_string(leg->baseFloorIndex) + ">" +
                       std::to_string(leg->verticalMoveToFloorIndex) + " " +
                       (leg->buildingToEnterRaw ? leg->buildingToEnterRaw->TypeCode() : "-") + "@" +
                       std::to_string(leg->moveToTile));
    }
    return legs;
}

// The stairs legs one floor at a time between two floors of StairsBetween.
std::vector<std::string> StairsLegs(int from, int to) {
    std::vector<std::string> legs;
    for (int f = from; f != to; f += (to > from ? 1 : -1)) {
        const int next = f + (to > from ? 1 : -1);
        // Up: the stairs' own tile on their floor; down: the tile beside it on the floor above.
        const int tile = to > from ? StairsTile(f) : StairsTile(next) + 1;
        legs.push_back(std::to_string(f) + ">" + std::to_string(next) + " BUILD_STAIRS@" +
                       std::to_string(tile));
    }
    return legs;
}

std::string ShaftLeg(int from, int to, int tile, bool isLarge = false) {
    return std::to_string(from) + ">" + std::to_string(to) +
           (isLarge ? " BUILD_ELEVATOR_SHAFT_LARGE@" : " BUILD_ELEVATOR_SHAFT_SMALL@") + std::to_string(tile);
}

// Makes the building refuse one more person on its queue, as a full queue does.
void FillQueue(TowerBuildingBaseRaw& b) {
    b.InvalidateCanCharacterJoinQueue();
    while (b.CanCharacterJoinQueue()) {
        b.charsOnQueue.push_back(nullptr);
        b.InvalidateCanCharacterJoinQueue();
    }
}
void EmptyQueue(TowerBuildingBaseRaw& b) {
    b.charsOnQueue.clear();
    b.InvalidateCanCharacterJoinQueue();
}

bool IsLiveBuilding(TowerCurrentMatch& m, const TowerBuildingBaseRaw* b) {
    const auto& all = m.BuildingsCache().AllBuildings();
    return std::find(all.begin(), all.end(), b) != all.end();
}

}  // namespace

TEST(TowerVerticalTransportationEntry, AnswersForItsFloors) {
    TowerPathfindingVerticalTransportation stairs;
    stairs.baseFloorIndex = 5;
    stairs.reachableFloorIndexes = {5, 6};
    stairs.lowerFloorEntranceTilePos = 10;
    stairs.upperFloorEntranceTilePos = 11;
    TowerPathfindingVerticalTransportation elevator;
    elevator.baseFloorIndex = 7;
    elevator.reachableFloorIndexes = {4, 7, 11};
    elevator.lowerFloorEntranceTilePos = elevator.upperFloorEntranceTilePos = 3;
    elevator.verticalType = V::VERT_REGULAR_ELEVATOR;
    const TowerPathfindingVerticalTransportation unserved;

    EXPECT_TRUE(stairs.ReachesFloor(6));
    EXPECT_FALSE(stairs.ReachesFloor(7));
    EXPECT_EQ(stairs.GetEntranceTilePos(5), 10) << "boarding on its own floor";
    EXPECT_EQ(stairs.GetEntranceTilePos(6), 11) << "boarding from the floor above";
    EXPECT_EQ(elevator.GetEntranceTilePos(7), 3);
    struct Case {
        const TowerPathfindingVerticalTransportation* entry;
        int towards;
        int nearest;
    };
    const Case cases[] = {
        {&elevator, 9, 7},  // 7 and 11 are as close: the first listed wins
        {&elevator, 0, 4}, {&elevator, 30, 11}, {&stairs, 9, 6}, {&stairs, 5, 5}, {&unserved, 5, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.entry->GetNearestFloorTo(c.towards), c.nearest) << c.towards;
    }
    for (const V type : TowerEnumMethods<V>::enumTypesArray()) {
        TowerPathfindingVerticalTransportation entry;
        entry.verticalType = type;
        EXPECT_EQ(entry.IsElevator(), type != V::VERT_STAIRS && type != V::VERT_ESCALATOR)
            << TowerEnumMethods<V>::GetStringOfType(type);
    }
    TowerPathfindingVerticalTransportation broken;
    broken.verticalType = static_cast<V>(9);
    try {
        broken.IsElevator();
        ADD_FAILURE() << "an unknown type must fail";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "Vertical type not implemented: 9");
    }
}

TEST(TowerVerticalPathfinding, FloorsAreReachableThroughTransportChainsFromTheGroundFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 4, 2);
    const int g = m.GroundFloorIndex();
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    EXPECT_TRUE(paths.IsFloorReachable(g));
    for (const int f : {g - 2, g - 1, g + 1, g + 4, -1, 99}) {
        EXPECT_FALSE(paths.IsFloorReachable(f)) << "floor " << f << " with no transport built";
    }
    StairsBetween(t, m, g - 1, g + 2);  // g-1 .. g+2
    // The finishing tick's unreachable-floor check asked again at once: an answer kept from before
    // the stairs would say g + 2 cannot be reached.
    EXPECT_TRUE(paths.HasFloorReachableArray());
    EXPECT_TRUE(paths.IsFloorReachable(g + 2)) << "finished stairs drop the old answers";
    for (int f = g - 2; f <= g + 4; ++f) {
        EXPECT_EQ(paths.IsFloorReachable(f), f >= g - 1 && f <= g + 2) << "floor " << f;
    }
}

TEST(TowerVerticalPathfinding, FloorServedOnlyFromAShaftItsCarSkipsIsReachable) {
    // The express counts its stops from its bottom floor, a basement: the ground floor has a shaft
    // the car passes, and that shaft still leads to every stop.
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 13, 1);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& express = Elevator(t, m, EXPRESS, g - 1, g + 13, 2);
    ASSERT_EQ(express.GetServedFloors(), (std::vector<int>{g - 1, g + 6, g + 13}));
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    for (int f = g - 1; f <= g + 13; ++f) {
        EXPECT_EQ(paths.IsFloorReachable(f), f == g || f == g - 1 || f == g + 6 || f == g + 13)
            << "floor " << f;
    }
}

TEST(TowerVerticalPathfinding, ShortTripsPreferTheStairsByTheSeededDraw) {
    struct Case {
        int floors;
        int stairsBelow;  // of 1000
    };
    const Case cases[] = {{1, 701}, {2, 401}, {3, 101}, {4, 0}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("floors " + std::to_string(c.floors));
        TowerTestGame t;
        TowerCurrentMatch& m = Tower(t, 5);
        const int g = m.GroundFloorIndex();
        StairsBetween(t, m, g, g + 5);
        Elevator(t, m, REGULAR, g, g + 5, 2);
        TowerPathfindingManager& paths = m.VerticalPathfinding();
        // Ignoring the first stairs keeps the general path on the elevator even for one floor; the
        // stairs-only search does not look at what is ignored.
        const TowerBuildingBaseRaw* ignored = StairsOn(m, g);
        const std::vector<std::string> stairsPath = StairsLegs(g, g + c.floors);
        const std::vector<std::string> generalPath = {ShaftLeg(g, g + c.floors, 2)};
        const auto first = Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, g + c.floors, ignored));
        EXPECT_TRUE(first == stairsPath || first == generalPath) << first.front();
        // From now on both answers are cached and each question draws once, or not at all.
        TowerRandom predictor = t.random;
        int stairsChosen = 0;
        constexpr int ASKS = 400;
        for (int i = 0; i < ASKS; ++i) {
            const bool isStairs =
                c.stairsBelow > 0 &&
                predictor.Range(0, TowerPathfindingManager::PREFER_STAIRS_DRAW_RANGE) < c.stairsBelow;
            stairsChosen += isStairs ? 1 : 0;
            ASSERT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, g + c.floors, ignored)),
                      isStairs ? stairsPath : generalPath)
                << "ask " << i;
        }
        EXPECT_EQ(t.random.GetState(), predictor.GetState());
        EXPECT_NEAR(stairsChosen / static_cast<double>(ASKS), c.stairsBelow / 1000.0, 0.06);
    }
}

TEST(TowerVerticalPathfinding, EscalatorsAreTakenLikeStairs) {
    // The shipped configuration has escalators; the tower starts with its own pieces below.
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    TowerCurrentMatch& m = t.StartNewMatch();
    t.AdvanceSeconds(2);
    const int g = m.GroundFloorIndex();
    while (m.unlockedFloorIndexMax < g + 4) {
        m.StartFloorConstruction(m.unlockedFloorIndexMax + 1, true);
        t.AdvanceSeconds(2);
    }
    m.currentMoney = 1e12;
    m.AddPurchasedUnlockedBuilding(TowerConstants::BUILD_ESCALATOR);
    t.AdvanceSeconds(1);
    const int top = m.unlockedFloorIndexMax;
    // Our own stairs up to the floor below the top (beside the tower's starting pieces), then an
    // escalator and an elevator side by side to the top.
    for (int f = g; f < top - 1; ++f) {
        Place(m, STAIRS, f, f % 2 == 0 ? 6 : 8);
    }
    TowerBuildingBaseRaw& escalator = Place(m, TowerConstants::BUILD_ESCALATOR, top - 1, 4);
    FinishConstructions(t, m);
    Elevator(t, m, REGULAR, top - 2, top, 1);
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    ASSERT_TRUE(paths.IsFloorReachable(top));
    const auto stairsOnly = paths.CreatePathFromToFloorWithOnlyStairs(top - 1, top);
    EXPECT_EQ(Describe(stairsOnly), (std::vector<std::string>{std::to_string(top - 1) + ">" +
                                                              std::to_string(top) + " BUILD_ESCALATOR@4"}));
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, top - 1, top, &escalator)),
              (std::vector<std::string>{ShaftLeg(top - 1, top, 1)}));
    // Going down, the escalator is boarded beside its tile on the upper floor.
    EXPECT_EQ(Describe(paths.CreatePathFromToFloorWithOnlyStairs(top, top - 1)),
              (std::vector<std::string>{std::to_string(top) + ">" + std::to_string(top - 1) +
                                        " BUILD_ESCALATOR@5"}));
}

TEST(TowerVerticalPathfinding, LongStairsTripsClimbAFloorPerLegUntilTheAttemptsRunOut) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 17);
    const int g = m.GroundFloorIndex();
    StairsBetween(t, m, g, g + 17);
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    struct Case {
        int from;
        int to;
        std::vector<std::string> general;
        std::vector<std::string> stairsOnly;
    };
    const std::vector<std::string> EMPTY = {"empty"};
    const std::vector<std::string> NONE = {"none"};
    const Case cases[] = {
        {g, g + 10, StairsLegs(g, g + 10), StairsLegs(g, g + 6)},  // 9 legs and the direct last one
        {g, g + 11, EMPTY, StairsLegs(g, g + 6)},                  // one floor too many: given up
        {g + 10, g, StairsLegs(g + 10, g), StairsLegs(g + 10, g + 4)},
        {g, g + 16, EMPTY, NONE},                        // too far up for stairs only
        {g + 16, g, EMPTY, StairsLegs(g + 16, g + 10)},  // the limit is for going up only
        {g + 3, g + 15, EMPTY, StairsLegs(g + 3, g + 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, c.from, c.to, nullptr)), c.general);
        EXPECT_EQ(Describe(paths.CreatePathFromToFloorWithOnlyStairs(c.from, c.to)), c.stairsOnly);
        // A trip no search completes gives the few floors the stairs-only search covers.
        const auto chosen = Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, c.from, c.to, nullptr));
        EXPECT_EQ(chosen, c.general != EMPTY ? c.general : c.stairsOnly != NONE ? c.stairsOnly : EMPTY);
    }
    // Given up eight times above (four cases, each searched twice); the fourth time is logged.
    const std::string line = "Char: Aborted vert move, couldnt reach: fromFloor[" + std::to_string(g) +
                             "]  finalDestFloor[" + std::to_string(g + 16) + "]";
    EXPECT_EQ(paths.numAbortedMovesLogs, 8);
    EXPECT_EQ(std::count_if(t.log.lines.begin(), t.log.lines.end(),
                            [](const std::string& l) { return l.rfind("Char: Aborted vert move", 0) == 0; }),
              1);
    EXPECT_TRUE(t.log.Contains(line));
}

TEST(TowerVerticalPathfinding, ExpressElevatorTakesLongTripsToItsNearestStop) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 28);
    const int g = m.GroundFloorIndex();
    TowerBuildingElevatorBlockRaw& express = Elevator(t, m, EXPRESS, g, g + 21, 2);
    ASSERT_EQ(express.GetServedFloors(), (std::vector<int>{g, g + 7, g + 14, g + 21}));
    StairsBetween(t, m, g, g + 28);
    TowerPathfindingManager& paths = m.VerticalPathfinding();

    // Past its stop on the 21st floor, then one floor down by the stairs.
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, g + 20, nullptr)),
              (std::vector<std::string>{ShaftLeg(g, g + 21, 2, true), StairsLegs(g + 21, g + 20).front()}));
    // A service person never takes the express: twenty floors by stairs are too many.
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::SERVICE_PERSON, g, g + 20, nullptr)),
              (std::vector<std::string>{"empty"}));
    // Five floors are not enough for the express.
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, g, g + 5, nullptr)),
              StairsLegs(g, g + 5));
    // The car picks people up on every floor it passes and sets them down at its stops only.
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, g + 13, g + 1, nullptr)),
              (std::vector<std::string>{ShaftLeg(g + 13, g, 2, true), StairsLegs(g, g + 1).front()}));

    // Above its top stop the express's nearest stop is the person's own floor: that is no progress,
    // so the stairs take over instead of the search riding nowhere until it gives up.
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, g + 21, g + 27, nullptr)),
              StairsLegs(g + 21, g + 27));
    // A full express queue on the start floor: one floor by the stairs, and the express from there.
    TowerBuildingBaseRaw& groundShaft = *express.GetFloorShaftByFloorIndex(g);
    FillQueue(groundShaft);
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, g, g + 20, nullptr)),
              (std::vector<std::string>{StairsLegs(g, g + 1).front(), ShaftLeg(g + 1, g + 21, 2, true),
                                        StairsLegs(g + 21, g + 20).front()}));
    EmptyQueue(groundShaft);
}

TEST(TowerVerticalPathfinding, ShaftServingNoFloorIsNeverFollowed) {
    // An elevator sold down to two floors stops nowhere; its shafts list no floor. Its "nearest
    // floor" would be -1, closer to the lowest basement than any stairs.
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 6, 4);
    const int g = m.GroundFloorIndex();
    ASSERT_EQ(g, 4);
    StairsBetween(t, m, 0, g + 6);
    TowerBuildingElevatorBlockRaw& block = Elevator(t, m, REGULAR, g + 2, g + 4, 2);
    ASSERT_TRUE(m.SellElevatorFloor(*block.GetBottomFloorShaft(false), false));
    t.AdvanceSeconds(1);
    const auto* transports = m.GetAllFloorTransportations(g + 4);
    ASSERT_NE(transports, nullptr);
    ASSERT_TRUE(std::any_of(transports->begin(), transports->end(), [](const auto& entry) {
        return entry.IsElevator() && entry.reachableFloorIndexes.empty();
    })) << "the shaft is still listed, with no floor";
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, g + 4, 0, nullptr)),
              StairsLegs(g + 4, 0));
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g + 4, 0, nullptr)),
              StairsLegs(g + 4, 0));
}

TEST(TowerVerticalPathfinding, UnreachableFloorsGiveAnEmptyPathThatIsNotCached) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 4);
    const int g = m.GroundFloorIndex();
    StairsBetween(t, m, g, g + 2);
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    EXPECT_FALSE(paths.IsFloorReachable(g + 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, g + 4, nullptr)),
                  (std::vector<std::string>{"empty"}));
        EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g + 4, g, nullptr)),
                  (std::vector<std::string>{"empty"}));
    }
    for (const bool isOnlyStairs : {false, true}) {
        EXPECT_EQ(paths.GetCountOfCachedPaths(g, g + 4, P::REGULAR_PERSON, isOnlyStairs, nullptr), 0u);
        EXPECT_EQ(paths.GetCountOfCachedPaths(g + 4, g, P::REGULAR_PERSON, isOnlyStairs, nullptr), 0u);
    }
    // Floors outside the tower: nothing to search.
    EXPECT_EQ(Describe(paths.CreatePathFromToFloor(P::REGULAR_PERSON, -1, g, nullptr)),
              (std::vector<std::string>{"none"}));
    EXPECT_EQ(Describe(paths.CreatePathFromToFloorWithOnlyStairs(g, -2)), (std::vector<std::string>{"none"}));
}

TEST(TowerVerticalPathfinding, SameFloorQuestionsAreProgrammingErrors) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 1);
    const int g = m.GroundFloorIndex();
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    try {
        paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, g, nullptr);
        ADD_FAILURE() << "must fail";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - vertical pathfinding but same floor!!");
    }
    try {
        paths.BuildPathFromToFloorsOnlyStairs(P::REGULAR_PERSON, g, g);
        ADD_FAILURE() << "must fail";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - vertical stairs pathfinding but same floor!!");
    }
}

TEST(TowerVerticalPathfinding, CachedPathsShareTheirLegsAndSkipFullQueues) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 6);
    const int g = m.GroundFloorIndex();
    StairsBetween(t, m, g, g + 6);
    TowerBuildingElevatorBlockRaw& block = Elevator(t, m, REGULAR, g, g + 6, 2);
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    const int to = g + 5;  // five floors: no draw for the stairs preference
    const auto count = [&](bool isOnlyStairs) {
        return paths.GetCountOfCachedPaths(g, to, P::REGULAR_PERSON, isOnlyStairs, nullptr);
    };

    const auto first = paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr);
    ASSERT_EQ(Describe(first), (std::vector<std::string>{ShaftLeg(g, to, 2)}));
    const auto stateAfterFirst = t.random.GetState();
    const auto second = paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr);
    ASSERT_TRUE(second && second->size() == 1);
    EXPECT_EQ(second->front().get(), first->front().get()) << "the same leg, not a copy";
    EXPECT_EQ(t.random.GetState(), stateAfterFirst) << "answered from the cache without searching";
    EXPECT_EQ(count(false), 1u);
    EXPECT_EQ(count(true), 1u);
    EXPECT_EQ(Describe(paths.BuildPathFromToFloorsOnlyStairs(P::REGULAR_PERSON, g, to)), StairsLegs(g, to));

    // The elevator's queue on this floor is full: its cached path is not handed out, and the new
    // search climbs one floor by the stairs and takes the elevator from there.
    TowerBuildingBaseRaw& shaft = *block.GetFloorShaftByFloorIndex(g);
    FillQueue(shaft);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr)),
                  (std::vector<std::string>{StairsLegs(g, g + 1).front(), ShaftLeg(g + 1, to, 2)}));
    }
    EXPECT_EQ(count(false), 2u) << "one more alternative, found once";
    EmptyQueue(shaft);

    // The first stairs are full too: the stairs-only answer is searched again each time and comes out
    // the same, which is not stored twice; the elevator is free again and answers.
    TowerBuildingBaseRaw& stairs = *StairsOn(m, g);
    FillQueue(stairs);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr)),
                  (std::vector<std::string>{ShaftLeg(g, to, 2)}));
    }
    EXPECT_EQ(count(true), 1u);
    EXPECT_EQ(count(false), 2u);
    EmptyQueue(stairs);
}

TEST(TowerVerticalPathfinding, BuildingOrSellingTransportResetsTheCache) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t, 6);
    const int g = m.GroundFloorIndex();
    StairsBetween(t, m, g, g + 6);
    TowerPathfindingManager& paths = m.VerticalPathfinding();
    const int to = g + 5;
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr)), StairsLegs(g, to));
    EXPECT_TRUE(paths.HasPathCacheArray());

    // A new elevator: the old answers go, and the next search finds the elevator.
    TowerBuildingElevatorBlockRaw& block = Elevator(t, m, REGULAR, g, g + 6, 2);
    EXPECT_FALSE(paths.HasPathCacheArray());
    // The unreachable-floor check of the finishing tick has asked for the floors again since.
    EXPECT_TRUE(paths.HasFloorReachableArray());
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr)),
              (std::vector<std::string>{ShaftLeg(g, to, 2)}));
    EXPECT_EQ(Describe(paths.BuildPathFromToFloorsOnlyStairs(P::REGULAR_PERSON, g, to)), StairsLegs(g, to));

    // Sold stairs in the middle: no path may name them any more (the memory is freed).
    TowerBuildingBaseRaw* sold = StairsOn(m, g + 2);
    ASSERT_TRUE(m.SellBuilding(*sold));
    EXPECT_FALSE(paths.HasPathCacheArray());
    EXPECT_EQ(Describe(paths.BuildPathFromToFloorsOnlyStairs(P::REGULAR_PERSON, g, to)),
              (std::vector<std::string>{"none"}));
    const auto viaElevator = paths.BuildPathFromToFloors(P::REGULAR_PERSON, g + 1, to, nullptr);
    ASSERT_TRUE(viaElevator && !viaElevator->empty());
    for (const auto& leg : *viaElevator) {
        EXPECT_TRUE(IsLiveBuilding(m, leg->buildingToEnterRaw));
    }
    EXPECT_TRUE(paths.IsFloorReachable(g + 6)) << "the elevator still reaches the top";

    // Without the elevator, the floors above the gap are cut off.
    ASSERT_TRUE(m.SellWholeElevator(block));
    t.AdvanceSeconds(1);
    for (int f = g; f <= g + 6; ++f) {
        EXPECT_EQ(paths.IsFloorReachable(f), f <= g + 2) << "floor " << f;
    }
    EXPECT_EQ(Describe(paths.BuildPathFromToFloors(P::REGULAR_PERSON, g, to, nullptr)),
              (std::vector<std::string>{"empty"}));
}

TEST(TowerPathCacheFromFloor, KeepsAFewDistinctPathsWithLegs) {
    const auto walk = [](int tile) {
        return std::optional<Legs>(
            Legs{TowerCharacterMovementStepDataShared::BuildMoveToSameFloor(3, tile, nullptr)});
    };
    const auto cached = [](const std::optional<Legs>& legs) {
        return TowerCachedPathFromToFloor(4, P::REGULAR_PERSON, false, nullptr, legs);
    };
    TowerCacheFromFloor cache;
    const std::uint64_t key = TowerCachedPathFromToFloor::BuildCacheKey(4, P::REGULAR_PERSON, false, nullptr);
    TowerRandom random(7);
    EXPECT_FALSE(cache.AddCachedPath(cached(Legs{}))) << "an empty path is never usable";
    EXPECT_EQ(cache.GetCountOfCachedPaths(key), 0u);
    EXPECT_EQ(cache.GetCachedPath(key, random), nullptr);
    for (int tile = 1; tile <= 6; ++tile) {
        EXPECT_TRUE(cache.AddCachedPath(cached(walk(tile))));
        EXPECT_FALSE(cache.AddCachedPath(cached(walk(tile)))) << "the same path again";
    }
    EXPECT_EQ(cache.GetCountOfCachedPaths(key), TowerCacheFromFloor::MAX_CACHED_PATHS_PER_KEY);
    std::set<int> handedOut;
    for (int i = 0; i < 100; ++i) {
        handedOut.insert(cache.GetCachedPath(key, random)->front()->moveToTile);
    }
    EXPECT_EQ(handedOut, (std::set<int>{3, 4, 5, 6})) << "the oldest made room";
    EXPECT_EQ(cache.GetCountOfCachedPaths(key + 1), 0u);

    try {
        cached(std::nullopt);
        ADD_FAILURE() << "a missing path must fail";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "TowerCachedPathFromToFloor - Cacheing null path??");
    }
}
