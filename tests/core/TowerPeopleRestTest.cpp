#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerTallTower.h"

namespace {

// Everything a person is, as far as the game can tell; seconds skipped while resting are counted in
// first.
std::string PeopleState(TowerCurrentMatch& m) {
    std::ostringstream out;
    for (const auto& owned : m.allCharsInsideTowerList) {
        TowerCharacterRaw& p = *owned;
        p.EndRest();
        const TowerCharacterTarget& t = p.currentGoalTarget;
        const TowerCharacterObjectiveData& goal = t.goalData;
        out << p.characterId << ' ' << static_cast<int>(p.currentMajorState) << ' '
            << static_cast<int>(p.moveState) << ' ' << p.currentPos.ToString() << ' '
            << p.timeOnCurrentBuilding << ' ' << p.timeOnCurrentQueue << ' ' << p.cacheCurrentBuildingInsideId
            << ' ' << p.willStartExitingTowerAtTime << ' ' << p.lastCheckFinishGoalDueToTimeElapsedRealSeconds
            << ' ' << p.allocatedParkingSpotId << ' ' << p.isCharDeleted << ' ' << t.isInitialized << ' '
            << t.finalTargetBuildingId << ' ' << t.CountMovementSteps() << ' '
            << (goal.objectiveType ? static_cast<int>(*goal.objectiveType) : -1) << ' '
            << static_cast<int>(goal.objectiveState) << ' ' << goal.realSecondsInsideGoalBuilding << ' '
            << goal.totalSecondsPursued << ' ' << goal.totalAttempts << '\n';
    }
    return out.str();
}

std::string SavedTexts(TowerCurrentMatch& m) {
    std::string all;
    for (const std::string& text : TowerSaveLoadManager::BuildSaveTexts(m.BuildSaveDataMatch())) {
        all += text;
    }
    return all;
}

class BusyTallTower {
  public:
    explicit BusyTallTower(bool isRestEnabled) {
        match.VisitorFlow().isVisitorArrivalEnabled = true;
        match.isPeopleRestEnabled = isRestEnabled;
    }
    void TopUp() { tower.TopUpPeople(match.VisitorFlow().GetCurrentMaxPeopleInsideTower()); }

    TallTower tower;
    TowerCurrentMatch& match = tower.match;
};

}  // namespace

// Resting only makes the game faster: the largest tower, full of people, played with and without
// it (open, then catching up after an absence, with sales under people), must stay the same game.
TEST(TowerPeopleRest, TheFullLargestTowerPlaysTheSameWithAndWithoutResting) {
    BusyTallTower resting(true);
    BusyTallTower everySecond(false);
    int restingSeen = 0;
    const auto compare = [&](const std::string& when) {
        for (const auto& p : resting.match.allCharsInsideTowerList) {
            restingSeen += p->IsResting() ? 1 : 0;
        }
        ASSERT_EQ(PeopleState(resting.match), PeopleState(everySecond.match)) << when;
        ASSERT_EQ(SavedTexts(resting.match), SavedTexts(everySecond.match)) << when;
    };
    for (int second = 1; second <= 1'500; ++second) {
        for (BusyTallTower* tower : {&resting, &everySecond}) {
            if (second % 300 == 1) {
                tower->TopUp();
            }
            // Now and then the first office holding people is sold under them.
            if (second % 400 == 0) {
                for (TowerBuildingBaseRaw* b : tower->match.BuildingsCache().GetAllBuildingsOfInner(
                         TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
                    if (!b->Deleted() && !b->charsInsideNow.empty()) {
                        ASSERT_TRUE(tower->match.SellBuilding(*b));
                        break;
                    }
                }
            }
            tower->tower.game.AdvanceSeconds(1);
        }
        if (second % 250 == 0) {
            compare("second " + std::to_string(second));
        }
    }
    // Three hours away: the catch-up's own pace of finish checks, and back to the open game's.
    for (BusyTallTower* tower : {&resting, &everySecond}) {
        TowerTestGame& game = tower->tower.game;
        game.clock.SetLocalNow(game.clock.GetLocalNow().AddWholeSeconds(10'800));
        for (int frame = 0; frame < 400; ++frame) {
            game.clock.Advance(1.0 / 30.0);
            game.Frame();
        }
        game.AdvanceSeconds(60);
    }
    compare("after the absence");
    EXPECT_GT(restingSeen, 0) << "nobody rested: the comparison showed nothing";
}
