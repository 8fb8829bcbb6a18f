#include <gtest/gtest.h>

#include <string>

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerPeopleInvariants.h"
#include "support/TowerTallTower.h"

namespace {

// The largest shipped tower, fully built, kept full of people for a stretch of simulated time while
// buildings are sold and upgraded under them; after every frame the people and the buildings must
// agree.
TEST(TowerPeopleSoak, PeopleAndBuildingsAgreeAfterEveryFrameOfABusyTower) {
    TallTower tower;
    TowerCurrentMatch& m = tower.match;
    const auto topUp = [&] { tower.TopUpPeople(m.VisitorFlow().GetCurrentMaxPeopleInsideTower()); };
    topUp();
    int sold = 0;
    int upgrades = 0;
    int peakInside = 0;
    for (int second = 1; second <= 3'000; ++second) {
        tower.game.AdvanceSeconds(1);
        if (second % 300 == 0) {
            topUp();
        }
        // Now and then a building with people in it or queuing at it goes, or starts an upgrade.
        if (second % 97 == 0) {
            for (const auto& [b, id] : m.BuildingsCache().AllBuildingsWithInner()) {
                if (b->Deleted() || (b->charsInsideNow.empty() && b->charsOnQueue.empty())) {
                    continue;
                }
                if (second % 2 == 0 && m.SellBuilding(*b)) {
                    ++sold;
                    break;
                }
                if (second % 2 == 1 && !m.GetModuleUpgradeRefusal(*b, 0).has_value() &&
                    m.StartModuleUpgrade(*b, 0)) {
                    ++upgrades;
                    break;
                }
            }
        }
        int inside = 0;
        for (const auto& c : m.allCharsInsideTowerList) {
            inside += c->moveState == TowerCharacterMoveState::INSIDE_BUILDING ? 1 : 0;
        }
        peakInside = std::max(peakInside, inside);
        const auto violations = FindPeopleInvariantViolations(m);
        ASSERT_TRUE(violations.empty()) << "second " << second << ": " << violations.front() << " (and "
                                        << violations.size() - 1 << " more)";
    }
    EXPECT_GT(sold, 0);
    EXPECT_GT(upgrades, 0);
    EXPECT_GT(peakInside, 100) << "the tower was busy";
    EXPECT_GT(m.totalExitedPeopleCount, 0) << "people came and went";
}

}  // namespace
