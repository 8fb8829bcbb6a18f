/*
 * Checks how a tower gains floors: what the next one costs and how long it takes, which index may
 * be built, and what the tiles hold during and after construction. The tests order floors through
 * StartFloorConstruction and move a simulated game forward with AdvanceSeconds, since pieces
 * finish and are replaced as time passes. Results are read from the match's money and unlocked
 * index range and from the recorded log, toasts and analytics. A refused order has to leave money
 * and floor count alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

namespace {

using L = TowerBuildingLayerType;

// Builds the next floor at one end for free and lets it finish: pieces done, purged, tiles filled.
void BuildFreeFloor(TowerTestGame& t, TowerCurrentMatch& m, bool isUp) {
    // The next floor lies just past one end of the unlocked range. With no floors yet there is no
    // end to extend, so the first call builds the ground floor whatever isUp says.
    const int f = m.GetTotalUnlockedFloors() == 0
                      ? m.GroundFloorIndex()
                      : (isUp ? m.unlockedFloorIndexMax + 1 : m.unlockedFloorIndexMin - 1);
    m.StartFloorConstruction(f, true);
    t.AdvanceSeconds(2);
}

// Counts tile slots, not buildings, so a piece three tiles wide adds 3. The floor must exist,
// because GetFloor gives null for an unbuilt one and the result is dereferenced.
int CountOnFloor(const TowerCurrentMatch& m, int floor, std::string_view code) {
    int count = 0;
    for (const TowerBuildingBaseRaw* b : m.GetFloor(floor)->GetBuildingsArrayForLayer(L::LAYER_0_BUILDINGS)) {
        count += (b != nullptr && b->IsOfCode(code)) ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(TowerFloors, PriceAndDurationByFloorsBuilt) {
    struct Case {
        int built;
        double price;
        float seconds;
    };
    // Prices rise by 6,000 a floor up to 6 built (10,000 + 6 x 6,000 = 46,000) and by 20,000 from
    // there to 11 (46,000 + 5 x 20,000 = 146,000). From 4 built on, the seconds are the floor
    // count times a rate that climbs in steps: 4 x 20 = 80, 6 x 25 = 150, 11 x 50 = 550.
    const Case cases[] = {
        {0, 10'000.0, 0.001f},
        {1, 16'000.0, 0.001f},
        {3, 28'000.0, 0.001f},
        {4, 34'000.0, 80.0f},
        {5, 40'000.0, 100.0f},
        {6, 46'000.0, 150.0f},
        {7, 66'000.0, 175.0f},
        {10, 126'000.0, 250.0f},
        {11, 146'000.0, 550.0f},
        {16, 1'146'000.0, 1'440.0f},
        {41, 111'111'146'000.0, 20'500.0f},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TowerCurrentMatch::GetFloorConstructionPriceForBuiltFloors(c.built), c.price)
            << c.built;
        EXPECT_FLOAT_EQ(TowerCurrentMatch::GetFloorConstructionTimeSecondsForBuiltFloors(c.built), c.seconds)
            << c.built;
    }
    // Past floor 51 every further floor adds 20,000,000,000,000.
    EXPECT_DOUBLE_EQ(TowerCurrentMatch::GetFloorConstructionPriceForBuiltFloors(53) -
                         TowerCurrentMatch::GetFloorConstructionPriceForBuiltFloors(52),
                     2e13);
}

TEST(TowerFloors, NewTowerStartsAtTheGroundFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    const int ground = m.GroundFloorIndex();
    EXPECT_EQ(m.GetTotalUnlockedFloors(), 0);
    EXPECT_TRUE(m.CanStartFloorConstructionByIndex(ground, false));
    EXPECT_FALSE(m.CanStartFloorConstructionByIndex(ground + 1, false));
    EXPECT_FALSE(m.CanStartFloorConstructionByIndex(ground - 1, false));
    // A development build throws on a refused start while other builds just return. The log line
    // and the untouched state below must hold either way.
    if (TOWER_IS_DEVELOPMENT_BUILD) {
        EXPECT_THROW(m.StartFloorConstruction(ground + 1, false), TowerError);
    } else {
        m.StartFloorConstruction(ground + 1, false);
    }
    EXPECT_TRUE(t.log.Contains("StartFloorConstruction: CanStartFloorConstructionByIndex FALSE"));
    EXPECT_EQ(m.GetTotalUnlockedFloors(), 0);
    EXPECT_EQ(m.currentMoney, 2'500'000.0);
}

TEST(TowerFloors, FinishedFloorsHoldLobbyOnTheGroundAndPlaceholdersElsewhere) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    const int ground = m.GroundFloorIndex();
    const int tiles = m.GetTowerDef().numTilesPerFloor;
    m.StartFloorConstruction(ground, false);
    EXPECT_EQ(m.currentMoney, 2'500'000.0 - 10'000.0);
    EXPECT_EQ(CountOnFloor(m, ground, TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION), tiles);
    EXPECT_TRUE(m.GetFloor(ground)->IsUnderConstruction());
    EXPECT_TRUE(t.game->isPendingCheckTowerUnlocks);
    // The first floors need 0.001 s, so two seconds are enough for the construction pieces to
    // finish, be purged and be replaced.
    t.AdvanceSeconds(2);
    EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(ground));
    EXPECT_EQ(CountOnFloor(m, ground, TowerConstants::BUILD_GROUND_LOBBY), tiles);
    BuildFreeFloor(t, m, true);
    BuildFreeFloor(t, m, false);
    EXPECT_EQ(CountOnFloor(m, ground + 1, TowerConstants::BUILD_PLACEHOLDER_TILE), tiles);
    EXPECT_EQ(CountOnFloor(m, ground - 1, TowerConstants::BUILD_PLACEHOLDER_TILE), tiles);
    EXPECT_EQ(CountOnFloor(m, ground, TowerConstants::BUILD_GROUND_LOBBY), tiles);
    EXPECT_EQ(m.BuildingsCache().AllBuildings().size(), static_cast<std::size_t>(3 * tiles))
        << "nothing but one piece per tile";
    EXPECT_EQ(m.currentMoney, 2'500'000.0 - 10'000.0) << "free floors cost nothing";
    t.AdvanceSeconds(1);
    EXPECT_TRUE(m.BuildingsCache().AllBuildingsUnderConstruction().empty()) << "placeholders finish at once";
}

TEST(TowerFloors, BothEndsGrowIndependentlyButNotPastAFloorUnderConstruction) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    for (int i = 0; i < 4; ++i) {
        BuildFreeFloor(t, m, true);
    }
    const int top = m.unlockedFloorIndexMax;
    ASSERT_EQ(m.GetTotalUnlockedFloors(), 4);
    // The fifth floor takes 80 s and costs 34,000.
    m.StartFloorConstruction(top + 1, false);
    EXPECT_EQ(m.currentMoney, 2'500'000.0 - 34'000.0);
    EXPECT_TRUE(m.IsTopOrBottomFloorUnderConstruction(true));
    EXPECT_FALSE(m.CanStartFloorConstructionByIndex(top + 2, false)) << "next to a floor under construction";
    EXPECT_FALSE(m.CanStartFloorConstruction(true));
    EXPECT_TRUE(m.CanStartFloorConstruction(false)) << "the bottom is independent of the top";
    EXPECT_TRUE(m.CanStartFloorConstructionByIndex(top + 2, true)) << "a free floor may go anyway";
    // The flag runs opposite to that of IsTopOrBottomFloorUnderConstruction: false asks for the
    // top with its 80 s, true for the bottom, where nothing is being built yet.
    EXPECT_EQ(m.GetTimeLeftSecondsToFinishFloorConstruction(false), 80);
    EXPECT_EQ(m.GetTimeLeftSecondsToFinishFloorConstruction(true), 0);

    // The floor still under construction already counts as built, so this one is priced for 5
    // floors, not 4.
    m.StartFloorConstruction(m.unlockedFloorIndexMin - 1, false);  // 100 s, 40,000
    EXPECT_TRUE(m.IsTopOrBottomFloorUnderConstruction(false));
    EXPECT_EQ(m.currentMoney, 2'500'000.0 - 34'000.0 - 40'000.0);
    t.AdvanceSeconds(79);
    EXPECT_TRUE(m.IsTopOrBottomFloorUnderConstruction(true));
    // One second is really left, 80 - 79, and the result is raised to 3.
    EXPECT_EQ(m.GetTimeLeftSecondsToFinishFloorConstruction(false), 3) << "the sign never shows less than 3";
    // At 81 s the top is done while the bottom still has 19 of its 100 s to go.
    t.AdvanceSeconds(2);
    EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(top + 1));
    EXPECT_FALSE(m.DoesFloorExistAndIsFullyConstructed(m.unlockedFloorIndexMin));
    EXPECT_TRUE(m.CanStartFloorConstruction(true));
    t.AdvanceSeconds(20);
    EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(m.unlockedFloorIndexMin));
    EXPECT_EQ(m.GetTotalUnlockedFloors(), 6);
    // Both finished after the match's first minute: each announced itself (beside the first quest).
    int floorToasts = 0;
    // Other toasts share this list, so the text decides. The four opening floors were done within
    // 8 s and add none.
    for (const TowerRecordedToast& toast : t.recording.toasts.toasts) {
        floorToasts += toast.text == "New Floor is ready for use!" ? 1 : 0;
    }
    EXPECT_EQ(floorToasts, 2);
}

TEST(TowerFloors, FloorsOfTheMatchStartAnnounceNothing) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    BuildFreeFloor(t, m, true);
    BuildFreeFloor(t, m, true);
    EXPECT_TRUE(t.recording.toasts.toasts.empty());
}

TEST(TowerFloors, NotEnoughMoneyChangesNothing) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // One short of the first floor's 10,000. Lack of money is answered with a toast and a normal
    // return, not with an exception.
    m.currentMoney = 9'999.0;
    m.StartFloorConstruction(m.GroundFloorIndex(), false);
    EXPECT_EQ(m.GetTotalUnlockedFloors(), 0);
    EXPECT_EQ(m.GetFloor(m.GroundFloorIndex()), nullptr);
    EXPECT_EQ(m.currentMoney, 9'999.0);
    ASSERT_EQ(t.recording.toasts.toasts.size(), 1u);
    EXPECT_EQ(t.recording.toasts.toasts[0].text, "Not enough money!");
}

TEST(TowerFloors, NoFloorBeyondTheTower) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // Setting the range by hand claims the whole tower without building it. Valid indexes run from
    // 0 to totalFloors - 1, and even a free floor may not pass them.
    m.unlockedFloorIndexMin = 0;
    m.unlockedFloorIndexMax = m.GetTowerDef().totalFloors - 1;
    EXPECT_FALSE(m.CanStartFloorConstruction(true));
    EXPECT_FALSE(m.CanStartFloorConstruction(false));
    EXPECT_FALSE(m.CanStartFloorConstructionByIndex(m.GetTowerDef().totalFloors, true));
    EXPECT_FALSE(m.CanStartFloorConstructionByIndex(-1, true));
}

TEST(TowerFloors, TenthFloorSendsItsMilestone) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    for (int i = 0; i < 10; ++i) {
        BuildFreeFloor(t, m, true);
    }
    const auto names = t.analytics.AppEventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TOWER_UNLOCKED_FLOORS_10"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "TOWER_UNLOCKED_FLOORS_13"), 0);
}
