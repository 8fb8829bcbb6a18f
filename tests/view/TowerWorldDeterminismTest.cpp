// The world only reads the simulation: the same game played with the world drawing it every frame
// and without any world at all stays the same game, second by second.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TowerWorldRig.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerTallTower.h"

namespace {

// What the game is now, read without changing it (a resting person's time inside is added up, not
// caught up).
std::string GameState(TowerCurrentMatch& m, TowerTestGame& game) {
    std::ostringstream out;
    out << m.currentMoney << ' ' << m.Clock().totalPlayedRealSeconds << ' ' << game.random.GetState() << '\n';
    for (const auto& owned : m.allCharsInsideTowerList) {
        const TowerCharacterRaw& p = *owned;
        out << p.characterId << ' ' << static_cast<int>(p.currentMajorState) << ' '
            << static_cast<int>(p.moveState) << ' ' << p.currentPos.ToString() << ' '
            << p.GetTimeInsideBuilding() << ' ' << p.IsResting() << ' ' << p.cacheCurrentBuildingInsideId
            << ' ' << p.isCharDeleted << '\n';
    }
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        out << b->buildingId << ' ' << b->charsInsideNow.size() << ' ' << b->charsOnQueue.size() << ' '
            << b->totalRevenueEarned << '\n';
    }
    for (const std::string& text : TowerSaveLoadManager::BuildSaveTexts(m.BuildSaveDataMatch())) {
        out << text;
    }
    return out.str();
}

// Sells the first office with people inside (a building freed under people and their views).
void SellAnOfficeUnderPeople(TowerCurrentMatch& m) {
    for (TowerBuildingBaseRaw* b :
         m.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
        if (!b->Deleted() && !b->charsInsideNow.empty()) {
            ASSERT_TRUE(m.SellBuilding(*b));
            return;
        }
    }
}

}  // namespace

TEST(TowerWorldDeterminism, TheFullTowerPlaysTheSameWhetherOrNotTheWorldIsDrawn) {
    TallTower headless;
    TallTower drawn;
    for (TallTower* t : {&headless, &drawn}) {
        t->match.VisitorFlow().isVisitorArrivalEnabled = true;
        t->TopUpPeople(t->match.VisitorFlow().GetCurrentMaxPeopleInsideTower());
    }
    TowerWorldRig rig(drawn.game);
    rig.AttachToCurrentMatch();
    int restingSeen = 0;
    for (int second = 1; second <= 900; ++second) {
        if (second % 300 == 0) {
            SellAnOfficeUnderPeople(headless.match);
            SellAnOfficeUnderPeople(drawn.match);
        }
        if (second == 600) {
            // Away for twenty minutes: catch-up frames, drawn and not.
            headless.game.clock.Advance(1200.0);
            drawn.game.clock.Advance(1200.0);
        }
        headless.game.AdvanceSeconds(1);
        rig.AdvanceSeconds(1);
        for (const auto& p : drawn.match.allCharsInsideTowerList) {
            restingSeen += p->IsResting() ? 1 : 0;
        }
        if (second % 60 == 0 || second == 601) {
            ASSERT_EQ(GameState(drawn.match, drawn.game), GameState(headless.match, headless.game))
                << "second " << second;
        }
    }
    EXPECT_GT(restingSeen, 1000) << "people rested while drawn, and drawing them did not wake them";
    ASSERT_EQ(GameState(drawn.match, drawn.game), GameState(headless.match, headless.game));
}
