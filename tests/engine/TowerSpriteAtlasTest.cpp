/*
 * Checks the way from an atlas index in JSON to sprites on the screen. Parse returns either an
 * atlas or a text saying what is wrong; the library picks a scale, loads an atlas from a store and
 * hands out sprite references; the scene drawer asks it for the sprites it draws. The renderer and
 * the log only record, so the tests read back textures, fills and messages from them.
 */
#include "engine/TowerSpriteAtlas.h"

#include <gtest/gtest.h>

#include "TowerEngineTestAtlas.h"
#include "engine/TowerFontMetrics.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerSceneDrawer.h"
#include "engine/TowerSpriteLibrary.h"
#include "platform/TowerDebugLog.h"

TEST(TowerSpriteAtlas, ReadsTheArtToolsIndex) {
    const auto parsed = TowerSpriteAtlas::Parse(TowerTestAtlasJson(2));
    // The message after << is evaluated only when the assertion fails. Taking the string out of a
    // variant that holds an atlas would throw.
    ASSERT_TRUE(std::holds_alternative<TowerSpriteAtlas>(parsed)) << std::get<std::string>(parsed);
    const auto& atlas = std::get<TowerSpriteAtlas>(parsed);
    EXPECT_EQ(atlas.Scale(), 2);
    // 64 pixels a unit belong to scale 2, so the office of 192 by 64 pixels below covers 3 by 1
    // units.
    EXPECT_FLOAT_EQ(atlas.PixelsPerUnit(), 64.0f);
    ASSERT_EQ(atlas.PageFiles().size(), 2u);
    EXPECT_EQ(atlas.PageFiles()[1], "sprites@2x_1.png");

    const TowerSpriteInfo* office = atlas.Find("buildings", "office");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->w, 192);
    EXPECT_EQ(office->h, 64);
    EXPECT_EQ(office->pivot, (TowerVec2{0.5f, 0.0f}));
    EXPECT_TRUE(office->isOpaque);
    EXPECT_FALSE(office->slice.has_value());

    // With one argument the sprite is looked up by name alone; with two, the folder has to match
    // as well.
    const TowerSpriteInfo* cloud = atlas.Find("cloud");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->page, 1);
    EXPECT_EQ(cloud->pivot, (TowerVec2{0.5f, 0.5f})) << "the pivot defaults to the centre";
    EXPECT_FALSE(cloud->isOpaque);

    const TowerSpriteInfo* panel = atlas.Find("ui", "panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->slice.has_value());
    EXPECT_EQ(*panel->slice, (std::array<int, 4>{24, 24, 24, 24}));

    EXPECT_EQ(atlas.Find("sky", "office"), nullptr) << "a name in another folder is not found";
    EXPECT_EQ(atlas.Find("nothing"), nullptr);
}

TEST(TowerSpriteAtlas, RefusesBrokenIndexesSayingWhy) {
    // Each index is refused for the reason named by its fragment. Pages count from 0, so page 1 of
    // a one-page atlas is out of range, and borders of 3 + 3 = 6 pixels do not fit a sprite 4
    // wide.
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"format":2,"pages":[],"sprites":{}})", "unknown format"},
        {R"({"format":1,"sprites":{}})", "no list of pages"},
        {R"({"format":1,"pages":["a.png"]})", "no sprites object"},
        {R"({"format":1,"scale":0,"pages":[],"sprites":{}})", "not positive"},
        {R"({"format":1,"pages":["a.png"],"sprites":{"x":{"page":1,"x":0,"y":0,"w":4,"h":4}}})",
         "names page 1 of 1"},
        {R"({"format":1,"pages":["a.png"],"sprites":{"x":{"page":0,"x":0,"y":0,"w":0,"h":4}}})",
         "no valid x, y, w, h"},
        {R"({"format":1,"pages":["a.png"],"sprites":{"x":{"page":0,"x":0,"y":0,"w":4,"h":4,"pivot":[1]}}})",
         "pivot"},
        {R"({"format":1,"pages":["a.png"],"sprites":{"x":{"page":0,"x":0,"y":0,"w":4,"h":4,"slice":[3,0,3,0]}}})",
         "wider than the sprite"},
    };
    for (const auto& c : cases) {
        const auto parsed = TowerSpriteAtlas::Parse(c.json);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.json;
        // Looking for a fragment leaves the rest of the message free to change.
        EXPECT_NE(std::get<std::string>(parsed).find(c.fragment), std::string::npos)
            << c.json << " -> " << std::get<std::string>(parsed);
    }
}

TEST(TowerSpriteLibrary, PicksTheScaleByDensityAndFallsBackToTheOther) {
    // A density of 1.5 still takes the small atlas and 1.6 the large one; above that the answer
    // stays 2, the largest scale tried here.
    EXPECT_EQ(TowerSpriteLibrary::ChooseScale(1.0f), 1);
    EXPECT_EQ(TowerSpriteLibrary::ChooseScale(1.5f), 1);
    EXPECT_EQ(TowerSpriteLibrary::ChooseScale(1.6f), 2);
    EXPECT_EQ(TowerSpriteLibrary::ChooseScale(3.8f), 2);

    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerMemoryResourceStore store;
    TowerAddTestAtlas(store, 1);
    TowerSpriteLibrary library(renderer, log);
    // Scale 2 is asked for while the store holds only scale 1, so success here depends on the
    // fallback.
    ASSERT_TRUE(library.Load(store, "sprites", 2));
    EXPECT_EQ(library.LoadedScale(), 1) << "only the 1x atlas is there";
    EXPECT_EQ(renderer.mirroredTextures, (std::vector<bool>{true, true}))
        << "every page keeps a mirrored copy";
    const TowerSpriteRef office = library.Resolve("buildings", "office");
    ASSERT_TRUE(office.IsValid());
    EXPECT_EQ(office.WorldSize(), (TowerVec2{3.0f, 1.0f})) << "a 3x1 building is three tiles by one floor";

    // This library shares the log with the first one but reads from an empty store, so neither
    // scale can be found.
    TowerSpriteLibrary empty(renderer, log);
    TowerMemoryResourceStore nothing;
    EXPECT_FALSE(empty.Load(nothing, "sprites", 1));
    EXPECT_TRUE(log.Contains("no atlas could be loaded"));
}

TEST(TowerSpriteLibrary, MissingSpriteDrawsMagentaEveryFrameAndIsReportedOnce) {
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerMemoryResourceStore store;
    TowerAddTestAtlas(store, 1);
    TowerSpriteLibrary library(renderer, log);
    ASSERT_TRUE(library.Load(store, "sprites", 1));
    TowerFixedFontMetrics fonts;
    TowerSceneDrawer drawer(renderer, library, fonts);
    TowerScene scene;
    TowerCamera camera;
    camera.SetScreenSize({540, 960});
    camera.SetOrthographicSize(5.0f);
    // Two objects ask for the same missing sprite, a third for another one.
    for (const char* name : {"ghost", "ghost", "phantom"}) {
        // The objects stay at the origin, where the camera looks by default, so they are drawn and
        // not culled as off screen.
        scene.SetSprite(scene.Create(name), "buildings", name);
    }
    for (int frame = 0; frame < 3; ++frame) {
        // The renderer keeps adding to its list, so without clearing it the second frame would
        // count six fills. The log is left alone on purpose, as its lines are counted over all
        // three frames.
        renderer.draws.clear();
        drawer.Draw(scene, camera);
        const auto fills = renderer.OfKind(TowerRecordedDraw::Kind::FILL_RECT);
        ASSERT_EQ(fills.size(), 3u) << "frame " << frame;
        for (const auto& fill : fills) {
            EXPECT_EQ(fill.color, TOWER_COLOR_MISSING_SPRITE);
        }
    }
    int reports = 0;
    for (const auto& line : log.lines) {
        reports += line.find("missing sprite") != std::string::npos ? 1 : 0;
    }
    // Three objects over three frames ask nine times for a missing sprite, but only two different
    // names are involved.
    EXPECT_EQ(reports, 2) << "one line per missing name, not per frame or object";
    EXPECT_TRUE(log.Contains("\"buildings/ghost\""));
    EXPECT_TRUE(log.Contains("\"buildings/phantom\""));
}
