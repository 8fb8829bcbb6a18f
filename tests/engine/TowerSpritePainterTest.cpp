/*
 * Checks the geometry of sprite drawing: nine-slice panels, partial fills, repeated tiles and
 * whole scenes seen through a camera. Calls go through TowerSpritePainter or TowerSceneDrawer to a
 * renderer that only records, and the tests compare the recorded rectangles, source pixels and
 * vertices with values worked out by hand. The record grows until it is cleared, so tests that
 * draw more than once clear it in between. Window coordinates have y pointing down.
 */
#include "engine/TowerSpritePainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TowerEngineTestAtlas.h"
#include "engine/TowerFontMetrics.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerSceneDrawer.h"
#include "platform/TowerDebugLog.h"

namespace {
// Member order matters: members are built from top to bottom, and the library and the painter take
// references to the renderer and log above them.
struct Fixture {
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerMemoryResourceStore store;
    TowerSpriteLibrary library{renderer, log};
    TowerSpritePainter painter{renderer};
    Fixture() {
        TowerAddTestAtlas(store, 1);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(library.Load(store, "sprites", 1));
    }
    std::vector<TowerRecordedDraw> Sprites() const {
        return renderer.OfKind(TowerRecordedDraw::Kind::SPRITE);
    }
};

// Half the absolute cross product of two edges, so the order of the corners does not matter.
float TriangleArea(const TowerVertex& a, const TowerVertex& b, const TowerVertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
           0.5f;
}
}  // namespace

TEST(TowerSpritePainter, NineSliceKeepsCornersAndStretchesTheRest) {
    Fixture f;
    // The panel is 48×48 with 12-pixel borders; drawn at 200×100 with borders doubled.
    f.painter.DrawSliced(f.library.Resolve("ui", "panel"), {10, 20, 200, 100}, TOWER_COLOR_WHITE, 2.0f);
    const auto draws = f.Sprites();
    ASSERT_EQ(draws.size(), 9u);
    // Pieces come row by row from the top left: 0 is a corner, 4 the middle, 8 the opposite
    // corner. Borders of 12 * 2 = 24 leave 200 - 48 = 152 by 100 - 48 = 52 for the middle, and the
    // last corner starts at 210 - 24 = 186 and 120 - 24 = 96.
    EXPECT_EQ(draws[0].rect, (TowerRect{10, 20, 24, 24}));
    EXPECT_EQ(draws[0].sprite.srcW, 12);
    EXPECT_EQ(draws[4].rect, (TowerRect{34, 44, 152, 52})) << "the middle";
    EXPECT_EQ(draws[4].sprite.srcX, 12);
    EXPECT_EQ(draws[4].sprite.srcY, 64 + 12);
    EXPECT_EQ(draws[8].rect, (TowerRect{186, 96, 24, 24}));

    f.renderer.draws.clear();
    f.painter.DrawSliced(f.library.Resolve("ui", "panel"), {0, 0, 30, 30}, TOWER_COLOR_WHITE, 2.0f);
    // Two borders of 24 need 48 pixels but only 30 are there, so each gets half, 15, and the
    // corners meet without overlapping.
    EXPECT_EQ(f.Sprites()[0].rect, (TowerRect{0, 0, 15, 15})) << "borders shrink to fit a small target";
}

TEST(TowerSpritePainter, FillsCutFromTheLeftOrSweepFromTwelveOClock) {
    Fixture f;
    const TowerSpriteRef cloud = f.library.Resolve("sky", "cloud");  // 32×16 at (10, 20)
    f.painter.DrawFilled(cloud, {0, 0, 100, 50}, TOWER_COLOR_WHITE, TowerFillMethod::HORIZONTAL, 0.25f);
    ASSERT_EQ(f.Sprites().size(), 1u);
    EXPECT_EQ(f.Sprites()[0].rect, (TowerRect{0, 0, 25, 50}));
    // Target and source are cut by the same share, 100 to 25 and 32 to 8, so the visible part is
    // not squeezed.
    EXPECT_EQ(f.Sprites()[0].sprite.srcW, 8);

    for (const float amount : {0.1f, 0.25f, 0.6f, 1.0f}) {
        f.renderer.draws.clear();
        f.painter.FillColor({0, 0, 100, 50}, TOWER_COLOR_WHITE, TowerFillMethod::RADIAL, amount);
        // A full sweep is recorded as one plain rectangle and has no triangles to measure.
        if (amount >= 1.0f) {
            EXPECT_EQ(f.renderer.OfKind(TowerRecordedDraw::Kind::FILL_RECT).size(), 1u);
            continue;
        }
        const auto tris = f.renderer.OfKind(TowerRecordedDraw::Kind::TRIANGLES);
        ASSERT_EQ(tris.size(), 1u);
        float area = 0.0f;
        // Every three vertices form a triangle of their own; none are shared between triangles.
        for (std::size_t i = 0; i + 2 < tris[0].vertices.size(); i += 3) {
            area += TriangleArea(tris[0].vertices[i], tris[0].vertices[i + 1], tris[0].vertices[i + 2]);
        }
        // A sweep's share of a rectangle's area is not its share of the turn, except at the quarters.
        if (amount == 0.25f) {
            // A quarter turn covers exactly the top right quarter, 50 * 25 = 1250 of the 5000
            // square pixels.
            EXPECT_NEAR(area, 0.25f * 5000.0f, 1.0f);
        }
        EXPECT_GT(area, 0.0f);
        // A loose upper bound for the other amounts: 0.1 must stay below 1000, and 0.6 below the
        // whole rectangle.
        EXPECT_LT(area, 5000.0f * std::min(1.0f, amount * 2.0f));
        EXPECT_EQ(tris[0].vertices[1].position, (TowerVec2{50, 0})) << "the sweep starts at twelve o'clock";
    }
    f.renderer.draws.clear();
    f.painter.DrawFilled(cloud, {0, 0, 100, 50}, TOWER_COLOR_WHITE, TowerFillMethod::RADIAL, 0.0f);
    EXPECT_TRUE(f.renderer.draws.empty()) << "nothing of an empty fill";
}

TEST(TowerSpritePainter, TilesRepeatAndCutTheLastCopy) {
    Fixture f;
    f.painter.DrawTiled(f.library.Resolve("sky", "cloud"), {0, 0, 250, 40}, 100.0f, TOWER_COLOR_WHITE);
    const auto draws = f.Sprites();
    ASSERT_EQ(draws.size(), 3u);
    // Tiles of 100 pixels fill 250 with two whole copies and one of 50, whose source is cut from
    // 32 to 16 pixels to keep the pattern's scale.
    EXPECT_EQ(draws[1].rect, (TowerRect{100, 0, 100, 40}));
    EXPECT_EQ(draws[2].rect, (TowerRect{200, 0, 50, 40}));
    EXPECT_EQ(draws[2].sprite.srcW, 16) << "half the sprite for half a tile";
}

TEST(TowerSceneDrawer, FlipsMirrorThePivotCullsOffScreenAndTilesAlongALength) {
    Fixture f;
    TowerFixedFontMetrics fonts;
    TowerSceneDrawer drawer(f.renderer, f.library, fonts);
    TowerScene scene;
    TowerCamera camera;
    camera.SetScreenSize({540, 960});
    camera.SetOrthographicSize(6.0f);  // 80 pixels a unit, centre (0, 0) at window (270, 480)
    const TowerSceneHandle office = scene.Create("Office");
    scene.SetSprite(office, "buildings", "office");
    scene.Find(office)->sprite->isFlippedX = true;
    // The office is created first but has the greater depth, so it must come last in the draws, on
    // top of the others.
    scene.Find(office)->depth = 2;
    const TowerSceneHandle cloud = scene.Create("Cloud");
    scene.SetSprite(cloud, "sky", "cloud");
    scene.SetLocalPosition(cloud, {1, 2});
    scene.Find(cloud)->sprite->color = {255, 255, 255, 128};
    const TowerSceneHandle far = scene.Create("Far");
    scene.SetSprite(far, "sky", "cloud");
    scene.SetLocalPosition(far, {100, 0});
    const TowerSceneHandle ground = scene.Create("Ground");
    scene.SetSprite(ground, "sky", "cloud");
    // The length is in units. One cloud is 80 pixels wide, one unit, so three copies are needed.
    scene.Find(ground)->sprite->tiledLength = 3.0f;
    scene.SetLocalPosition(ground, {-1, -3});
    const TowerSceneHandle label = scene.Create("Label");
    scene.SetText(label, "Lobby");
    scene.SetLocalPosition(label, {0, -1});

    drawer.Draw(scene, camera);
    EXPECT_EQ(drawer.LastCulledCount(), 1) << "the far cloud is off screen";
    const auto draws = f.Sprites();
    ASSERT_EQ(draws.size(), 5u) << "cloud, three ground tiles, then the office (deeper)";
    // The cloud at (1, 2) has its centre 80 right of and 160 above the window centre; half its 80
    // by 40 size is taken off to reach the top left corner.
    EXPECT_EQ(draws[0].rect, (TowerRect{270 + 80 - 40, 480 - 160 - 20, 80, 40}));
    EXPECT_FALSE(draws[0].sprite.isOpaque) << "not opaque in the atlas, and half transparent";
    // The first tile is centred on the object's position and the others follow to the right, the
    // third two tiles or 160 pixels further on.
    EXPECT_EQ(draws[1].rect.x, 270 - 80 - 40);
    EXPECT_EQ(draws[3].rect.x, 270 - 80 - 40 + 160);
    EXPECT_TRUE(draws[4].sprite.isFlippedX);
    EXPECT_TRUE(draws[4].sprite.isOpaque);
    // The pivot is at the middle of the bottom edge: x = 270 - 120 = 150, y = 480 - 80 = 400.
    // Mirroring a pivot of 0.5 gives 0.5 again, so the flip does not move the rectangle.
    EXPECT_EQ(draws[4].rect, (TowerRect{150, 400, 240, 80}));
    const auto texts = f.renderer.OfKind(TowerRecordedDraw::Kind::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].style.pixelSize, 24) << "0.3 units of 80 pixels";
}
