/*
 * Plays two towers side by side, the second with one simulation shortcut switched off, and expects
 * them to stay identical. The table pairs each shortcut's switch with a function counting its
 * visible effect in a tower, and one parameterised test runs per row. Counts from the first twin
 * are added up over the whole play and must end above zero, while each count from the second must
 * be zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerSimulationShortcuts.h"
#include "support/TowerTwinTallTowers.h"

namespace {

using Mv = TowerCharacterMoveState;

// One shortcut: the switch, and what shows it at work in the tower that takes it (a shortcut that
// never applies would make the comparison prove nothing).
struct ShortcutCase {
    const char* name;
    // A pointer to a data member, so one test body can flip whichever switch the row names through
    // shortcuts.*isEnabled.
    bool TowerSimulationShortcuts::*isEnabled;
    std::function<int(TowerCurrentMatch&)> countAtWork;
};

// Both conditions must hold for the same person, so somebody resting for a different reason does
// not make this shortcut look at work.
int CountResting(TowerCurrentMatch& m, const std::function<bool(const TowerCharacterRaw&)>& where) {
    int count = 0;
    for (const auto& p : m.allCharsInsideTowerList) {
        count += p->IsResting() && where(*p) ? 1 : 0;
    }
    return count;
}

// Somebody inside a building that is not the final target is still on the way, as in a transport;
// inside the target itself the two ids are equal and this is false.
bool IsRiding(const TowerCharacterRaw& p) {
    return p.moveState == Mv::INSIDE_BUILDING &&
           p.cacheCurrentBuildingInsideId != p.currentGoalTarget.finalTargetBuildingId;
}

const ShortcutCase CASES[] = {
    {"RestOnQueue", &TowerSimulationShortcuts::isRestOnQueueEnabled,
     [](TowerCurrentMatch& m) {
         return CountResting(m, [](const TowerCharacterRaw& p) { return p.moveState == Mv::ON_QUEUE; });
     }},
    {"RestRiding", &TowerSimulationShortcuts::isRestRidingEnabled,
     [](TowerCurrentMatch& m) { return CountResting(m, IsRiding); }},
    {"RestWithoutObjective", &TowerSimulationShortcuts::isRestWithoutObjectiveEnabled,
     [](TowerCurrentMatch& m) {
         return CountResting(m,
                             [](const TowerCharacterRaw& p) { return !p.currentGoalTarget.isInitialized; });
     }},
    {"SkipLeftPeople", &TowerSimulationShortcuts::isSkipLeftPeopleEnabled,
     [](TowerCurrentMatch& m) {
         int count = 0;
         for (const int until : m.restUntilTickByIndex) {
             count += until == TowerCurrentMatch::LEFT_THE_TOWER ? 1 : 0;
         }
         return count;
     }},
    {"ElevatorQueueIdleForBuildingTick", &TowerSimulationShortcuts::isElevatorQueueIdleForBuildingTickEnabled,
     [](TowerCurrentMatch& m) {
         int count = 0;
         for (const TowerBuildingBaseRaw* b :
              m.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_ELEVATOR)) {
             // An idle elevator with an empty queue is left out, because only people waiting there
             // show this shortcut at work.
             count += !b->charsOnQueue.empty() && m.BuildingsCache().IsInnerTickIdle(b->buildingId) ? 1 : 0;
         }
         return count;
     }},
    {"QuickDoorWait", &TowerSimulationShortcuts::isQuickDoorWaitEnabled,
     [](TowerCurrentMatch& m) { return static_cast<int>(m.quickDoorWaitSeconds > 0); }},
    {"TransportRebuildBatch", &TowerSimulationShortcuts::isTransportRebuildBatchEnabled,
     [](TowerCurrentMatch& m) { return m.TransportRebuildsSaved(); }},
};

class TowerSimulationShortcutsTest : public testing::TestWithParam<ShortcutCase> {};

}  // namespace

// Each shortcut only makes the game faster: the largest tower, full of people, played with it and
// without it (open, then catching up after an absence, with sales under people), must stay the same
// game: the same people, the same saves, the same draws of the random source.
TEST_P(TowerSimulationShortcutsTest, TheFullLargestTowerPlaysTheSameWithAndWithoutIt) {
    const ShortcutCase& shortcut = GetParam();
    TowerTwinTallTowers twins;
    twins.Second().shortcuts.*shortcut.isEnabled = false;
    int atWork = 0;
    // The address tells which twin was handed in, so this one function serves both callbacks of
    // Play.
    const auto count = [&](TowerCurrentMatch& m, const std::string& when) {
        if (&m == &twins.First()) {
            atWork += shortcut.countAtWork(m);
        } else {
            EXPECT_EQ(shortcut.countAtWork(m), 0) << "switched off, yet at work, " << when;
        }
    };
    twins.Play(
        [&](const std::string& when) {
            count(twins.First(), when);
            count(twins.Second(), when);
            // Counting comes before this comparison because a fatal assertion leaves the callback
            // at once; it does not end the test function itself.
            ASSERT_EQ(twins.Difference(), "") << when;
        },
        [&](TowerCurrentMatch& m) { count(m, "while catching up"); });
    EXPECT_GT(atWork, 0) << "the shortcut never applied: the comparison showed nothing";
}

// The row's name becomes part of the test's name, so googletest needs it unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(EachShortcut, TowerSimulationShortcutsTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });
