/*
 * Checks three pieces of the view's arithmetic by value: turning world positions into floors and
 * tiles and back, progress and position on stairs and escalators, and the sky's strength and
 * colours by the hour. The functions are static and take plain numbers, so no game, engine or
 * atlas is set up. The cases share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "view/TowerStairsTraversal.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDayLight.h"

// The grid has to round down, not towards zero: x 9.99 is -0.01 from the first tile, which
// truncation would put in tile 0 instead of -1. Positions are written x then y but the expected
// pair is floor then tile, so {8.5, 12.0} is floor 2, tile -2.
TEST(TowerWorldCoords, PositionsLeftOfTileZeroOrBelowFloorZeroAreTilesAndFloorsBelowZero) {
    struct Case {
        TowerVec2 world;
        int floor;
        int tile;
    };
    // Tile t spans x from t + 10 to t + 11, floor f spans y from f + 10 to f + 11.
    const Case cases[] = {
        {{10.0f, 10.0f}, 0, 0}, {{10.99f, 10.99f}, 0, 0}, {{9.99f, 10.5f}, 0, -1},  {{10.5f, 9.5f}, -1, 0},
        {{9.0f, 9.0f}, -1, -1}, {{8.5f, 12.0f}, 2, -2},   {{25.5f, 13.25f}, 3, 15}, {{0.0f, 0.0f}, -10, -10},
    };
    for (const Case& c : cases) {
        const TowerCoordsFloorTile got = TowerWorldCoords::GetCoordsFromWorldPosition(c.world);
        EXPECT_EQ(got, TowerCoordsFloorTile(c.floor, c.tile)) << c.world.x << ", " << c.world.y;
        // Every point of a tile maps back into the tile whose centre the grid gives.
        const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords(got);
        EXPECT_EQ(TowerWorldCoords::GetCoordsFromWorldPosition(centre), got);
    }
    EXPECT_TRUE(TowerWorldCoords::GetCoordsFromWorldPosition({std::numeric_limits<float>::quiet_NaN(), 10.0f})
                    .IsNull());
    // Tiles start at x 10, so the middle of sixteen of them is 10 + 16 / 2 = 18.
    EXPECT_FLOAT_EQ(TowerWorldCoords::GetTowerCenterX(16), 18.0f);
}

TEST(TowerStairsTraversal, StairsStepInTenthsEscalatorsGlideAndACrossingOfNoTimeIsOver) {
    // Ten seconds of stairs, looked at every quarter of a second: eleven places from bottom to top.
    std::set<float> stairPlaces;
    std::set<float> escalatorPlaces;
    for (int quarter = 0; quarter <= 44; ++quarter) {
        // Integer division splits the time into whole seconds and the quarters since the last one:
        // quarter 7 is 1 s and 0.75 s. The loop ends at 11 s, past the ten-second crossing, so
        // progress must also stop at 1.
        const float seconds = static_cast<float>(quarter / 4);
        const float since = static_cast<float>(quarter % 4) * 0.25f;
        stairPlaces.insert(TowerStairsTraversal::Progress(seconds, since, 10.0f, false));
        escalatorPlaces.insert(TowerStairsTraversal::Progress(seconds, since, 10.0f, true));
    }
    EXPECT_EQ(stairPlaces.size(), 11u);
    EXPECT_EQ(*stairPlaces.begin(), 0.0f);
    EXPECT_EQ(*stairPlaces.rbegin(), 1.0f);
    // Quarters 0 to 39 give forty different places and quarters 40 to 44 all give 1, so a smooth
    // ride has 41. Two equal neighbours before the end would already fail this.
    EXPECT_GT(escalatorPlaces.size(), 40u) << "an escalator moves a person smoothly";
    // The time since the count grew counts at most one second.
    EXPECT_FLOAT_EQ(TowerStairsTraversal::Progress(2.0f, 5.0f, 10.0f, true), 0.3f);
    // Zero would divide by zero, and NaN is false in every ordered comparison, so a plain "not
    // above zero" test would miss it.
    for (const float none : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const float p = TowerStairsTraversal::Progress(3.0f, 0.5f, none, false);
        EXPECT_EQ(p, 1.0f) << "a crossing that takes " << none << " s";
    }
    const TowerStairsTraversal up = TowerStairsTraversal::At(0.5f, false);
    const TowerStairsTraversal down = TowerStairsTraversal::At(0.5f, true);
    EXPECT_TRUE(up.isLookingRight);
    EXPECT_FALSE(down.isLookingRight);
    EXPECT_FLOAT_EQ(up.factorX, 0.4f);
    EXPECT_FLOAT_EQ(up.factorY, 0.45f);
    EXPECT_FLOAT_EQ(down.factorX, 0.52f);
    EXPECT_FLOAT_EQ(down.factorY, 0.53f);
}

TEST(TowerWorldDayLight, TheSkyFollowsTheHourOfTheDay) {
    struct Case {
        int hour;
        int minute;
        float dayFactor;
        TowerColor day;
        TowerColor night;
        float moonAlpha;
    };
    // Alphas are the factor times 255, rounded: at 19:30 the day gets 0.75 * 255 = 191.25, so 191,
    // and the night gets the remaining 0.25, so 64. Night brightness and the moon do not follow
    // the factor in a straight line, hence their own columns.
    const Case cases[] = {
        {12, 0, 1.0f, {255, 255, 255, 255}, {255, 255, 255, 0}, 0.3f},
        {19, 30, 0.75f, {255, 255, 255, 191}, {255, 255, 255, 64}, 0.35f},
        {20, 0, 0.5f, {255, 255, 255, 128}, {230, 230, 230, 128}, 0.6f},
        {23, 0, 0.0f, {255, 255, 255, 0}, {102, 102, 102, 255}, 1.0f},
        {3, 0, 0.0f, {255, 255, 255, 0}, {102, 102, 102, 255}, 1.0f},
        {7, 0, 0.5f, {255, 255, 255, 128}, {230, 230, 230, 128}, 0.6f},
        {8, 0, 1.0f, {255, 255, 255, 255}, {255, 255, 255, 0}, 0.3f},
    };
    for (const Case& c : cases) {
        const TowerWorldDayLight light = TowerWorldDayLight::AtTime(c.hour, c.minute);
        EXPECT_FLOAT_EQ(light.dayFactor, c.dayFactor) << c.hour << ":" << c.minute;
        EXPECT_EQ(light.DaySkyColor(), c.day) << c.hour << ":" << c.minute;
        EXPECT_EQ(light.NightSkyColor(), c.night) << c.hour << ":" << c.minute;
        EXPECT_NEAR(light.MoonAlpha(), c.moonAlpha, 1e-5f) << c.hour << ":" << c.minute;
    }
    // The match's minute before its first tick is -99: it counts as the hour's start.
    EXPECT_FLOAT_EQ(TowerWorldDayLight::AtTime(7, -99).dayFactor, 0.5f);
}
