#include "engine/TowerSpriteDrawClipper.h"

#include <gtest/gtest.h>

namespace {
// A 64-texel square sprite at (100, 200) of its page, drawn into dest.
TowerSpriteDraw Square(TowerRect dest, bool isFlippedX = false) {
    TowerSpriteDraw d;
    d.texture = 1;
    d.srcX = 100;
    d.srcY = 200;
    d.srcW = 64;
    d.srcH = 64;
    d.dest = dest;
    d.isFlippedX = isFlippedX;
    return d;
}
constexpr TowerRect TARGET{0.0f, 0.0f, 540.0f, 960.0f};
}  // namespace

TEST(TowerSpriteDrawClipper, ADrawInsideTheTargetIsLeftAsItIsAndOneOutsideIsDropped) {
    const TowerSpriteDraw inside = Square({10, 10, 128, 128});
    const auto kept = TowerSpriteDrawClipper::Clip(inside, TARGET);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->dest, inside.dest);
    EXPECT_EQ(kept->srcW, 64);
    EXPECT_FALSE(TowerSpriteDrawClipper::Clip(Square({600, 10, 128, 128}), TARGET));
    EXPECT_FALSE(TowerSpriteDrawClipper::Clip(Square({10, -200, 128, 128}), TARGET));
}

TEST(TowerSpriteDrawClipper, TheKeptPartIsCutAtWholeTexelsAndDrawnWhereItWas) {
    struct Case {
        TowerSpriteDraw draw;
        int srcX;
        int srcW;
        TowerRect dest;
    };
    const Case cases[] = {
        // Two pixels a texel, 30 pixels left of the target: 15 texels go.
        {Square({-30, 10, 128, 128}), 115, 49, {0, 10, 98, 128}},
        // 31 pixels: the texel cut in half stays, reaching one pixel past the target's edge.
        {Square({-31, 10, 128, 128}), 115, 49, {-1, 10, 98, 128}},
        // Past the right edge.
        {Square({500, 10, 128, 128}), 100, 20, {500, 10, 40, 128}},
        // Mirrored, the texels cut on the left are the sprite's right ones.
        {Square({-30, 10, 128, 128}, true), 100, 49, {0, 10, 98, 128}},
    };
    for (const Case& c : cases) {
        const auto kept = TowerSpriteDrawClipper::Clip(c.draw, TARGET);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->srcX, c.srcX) << c.draw.dest.x;
        EXPECT_EQ(kept->srcW, c.srcW) << c.draw.dest.x;
        EXPECT_EQ(kept->dest, c.dest) << c.draw.dest.x;
        EXPECT_EQ(kept->srcY, 200);
        EXPECT_EQ(kept->srcH, 64);
    }
}

TEST(TowerSpriteDrawClipper, AHugelyMagnifiedSpriteIsFittedToTheTargetInsteadOfSpillingPastIt) {
    // A 64-texel sky drawn 20,000 pixels wide: 312 pixels a texel.
    const auto kept = TowerSpriteDrawClipper::Clip(Square({-10'000, -10'000, 20'000, 20'000}), TARGET);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->dest, TARGET) << "no scratch image larger than the screen";
    EXPECT_EQ(kept->srcX, 132);
    EXPECT_EQ(kept->srcW, 2);
    EXPECT_GE(kept->srcH, 4);
    EXPECT_LE(kept->srcH, 5);
}
