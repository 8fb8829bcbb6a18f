#include <gtest/gtest.h>

#include "core/TowerCurrentMatch.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTwinTallTowers.h"

// Resting only makes the game faster: the largest tower, full of people, played with and without
// it (open, then catching up after an absence, with sales under people), must stay the same game.
TEST(TowerPeopleRest, TheFullLargestTowerPlaysTheSameWithAndWithoutResting) {
    TowerTwinTallTowers twins;
    twins.Second().isPeopleRestEnabled = false;
    int restingSeen = 0;
    twins.Play([&](const std::string& when) {
        for (const auto& p : twins.First().allCharsInsideTowerList) {
            restingSeen += p->IsResting() ? 1 : 0;
        }
        ASSERT_EQ(twins.Difference(), "") << when;
    });
    EXPECT_GT(restingSeen, 0) << "nobody rested: the comparison showed nothing";
}
