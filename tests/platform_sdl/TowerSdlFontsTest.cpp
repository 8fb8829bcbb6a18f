/*
 * Measures text with the fonts from the build's assets, then renders lines through a cache on a
 * real renderer and counts how often it had to draw. Widths are checked as ranges and ratios
 * instead of exact pixels. A second set of fonts, loaded from an empty store, shows that measuring
 * goes on without any font file.
 */
#include "platform/sdl/TowerSdlFonts.h"

#include <gtest/gtest.h>

#include "TowerSdlTestSetup.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlTextCache.h"
#include "platform/sdl/TowerSdlWindow.h"

TEST(TowerSdlFonts, MeasuresTheDejaVuFacesAndCachesRenderedLines) {
    auto sdl = TowerStartSdlForTests();
    ASSERT_NE(sdl, nullptr);
    TowerFolderResourceStore resources({TOWER_BUILD_ASSETS_DIR});
    TowerMemoryLog log;
    TowerSdlFonts fonts(resources, log);
    ASSERT_TRUE(fonts.IsLoaded());
    const float regular = fonts.MeasureWidth("Hotel floor 12", {false, 16});
    const float bold = fonts.MeasureWidth("Hotel floor 12", {true, 16});
    EXPECT_GT(regular, 80.0f);
    EXPECT_LT(regular, 140.0f);
    EXPECT_GT(bold, regular);
    // Twice the size should give twice the width; the 4 pixels leave room for glyph widths that
    // don't scale exactly.
    EXPECT_NEAR(fonts.MeasureWidth("Hotel floor 12", {false, 32}), 2 * regular, 4.0f);
    EXPECT_GE(fonts.LineHeight({false, 16}), 16.0f);
    EXPECT_FLOAT_EQ(fonts.MeasureWidth("", {false, 16}), 0.0f);

    std::string error;
    auto window = TowerSdlWindow::Create({64, 64, "fonts", true}, error);
    ASSERT_NE(window, nullptr) << error;
    auto renderer = TowerSdlRenderer::Create(*window, fonts, {true, false}, error);
    ASSERT_NE(renderer, nullptr) << error;
    // Holds two lines at most. Declared after the renderer, it is destroyed first, while the
    // renderer that its textures belong to still exists.
    TowerSdlTextCache cache(renderer->Handle(), fonts, 2);
    const auto first = cache.Get("Café", {false, 20});
    EXPECT_NE(first.texture, nullptr);
    EXPECT_NEAR(first.w, fonts.MeasureWidth("Café", {false, 20}), 1.0f);
    cache.Get("Café", {false, 20});
    EXPECT_EQ(cache.RenderCount(), 1u) << "the same line is rendered once";
    // Bold is part of the key, so this is a second entry. Bar is the third and pushes out the
    // regular Café, which is both the first added and the longest unused.
    cache.Get("Café", {true, 20});
    cache.Get("Bar", {false, 20});
    EXPECT_EQ(cache.Size(), 2u) << "the oldest goes past the limit";
    cache.Get("Café", {false, 20});
    // Regular, bold, Bar and regular again make 4 renders; the repeated request before them added
    // none.
    EXPECT_EQ(cache.RenderCount(), 4u) << "the evicted line is rendered again";
    EXPECT_EQ(cache.Get("", {false, 20}).texture, nullptr);

    TowerMemoryResourceStore empty;
    TowerSdlFonts none(empty, log);
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_TRUE(log.Contains("is missing from the assets"));
    EXPECT_GT(none.MeasureWidth("abc", {false, 16}), 0.0f) << "the layout still gets sizes";
}
