/*
 * Pins down the numbers of the orthographic camera and of the flip between window and screen
 * coordinates. Each camera test sets the screen size, position and half-height first, because the
 * conversions depend on them, and then checks points against values worked out by hand or by
 * converting back. The last test needs no camera, only the window height.
 */
#include "engine/TowerCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/TowerScreenCoords.h"

TEST(TowerCamera, ConversionsRoundTripAndPlaceTheCentre) {
    const struct {
        TowerSize screen;
        TowerVec2 position;
        float halfHeight;
    } cameras[] = {
        {{540, 960}, {15.5f, 12.0f}, 6.0f}, {{1536, 2048}, {-3.0f, 40.0f}, 2.0f}, {{960, 540}, {}, 18.0f}};
    // {-20, 1200} lies outside each of the screens above and must still round-trip, so the
    // conversions may not clamp.
    const TowerVec2 screens[] = {{0, 0}, {270, 480}, {539, 959}, {-20, 1200}, {33.25f, 7.5f}};
    for (const auto& c : cameras) {
        TowerCamera camera;
        camera.SetScreenSize(c.screen);
        camera.SetPosition(c.position);
        camera.SetOrthographicSize(c.halfHeight);
        const TowerVec2 centre = camera.ScreenToWorld({c.screen.w * 0.5f, c.screen.h * 0.5f});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
        // The top edge of the screen is one half-height above the centre.
        EXPECT_NEAR(camera.ScreenToWorld({0, static_cast<float>(c.screen.h)}).y, c.position.y + c.halfHeight,
                    1e-4f);
        for (const TowerVec2 s : screens) {
            const TowerVec2 world = camera.ScreenToWorld(s);
            const TowerVec2 back = camera.WorldToScreen(world);
            // Pixels get a looser tolerance than world units because the zoom magnifies float
            // error: the second camera shows 2048 pixels over 4 units, so 1e-5 units is already
            // 0.005 pixels.
            EXPECT_NEAR(back.x, s.x, 1e-2f);
            EXPECT_NEAR(back.y, s.y, 1e-2f);
            const TowerVec2 viewport = camera.WorldToViewport(world);
            EXPECT_NEAR(viewport.x, s.x / static_cast<float>(c.screen.w), 1e-5f);
            const TowerVec2 fromViewport = camera.ViewportToWorld(viewport);
            EXPECT_NEAR(fromViewport.x, world.x, 1e-3f);
            EXPECT_NEAR(fromViewport.y, world.y, 1e-3f);
        }
    }
}

TEST(TowerCamera, AspectAndSizesNeverDivideByZero) {
    TowerCamera camera;
    camera.SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    camera.SetOrthographicSize(6.0f);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 80.0f);
    // The width follows from the height: twice the half-height is 12 units, times 540 / 960 gives
    // 6.75.
    EXPECT_FLOAT_EQ(camera.VisibleWorldRect().w, 12.0f * 0.5625f);
    for (const TowerSize minimised : {TowerSize{0, 0}, TowerSize{540, 0}, TowerSize{0, 960}}) {
        camera.SetScreenSize(minimised);
        EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
        const TowerVec2 w = camera.ScreenToWorld({10, 10});
        const TowerVec2 v = camera.ScreenToViewport({10, 10});
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(v.x) && std::isfinite(v.y));
    }
    camera.SetOrthographicSize(0.0f);
    EXPECT_GT(camera.OrthographicSize(), 0.0f) << "a zero zoom would divide by zero";
}

TEST(TowerCamera, RayThroughAScreenPointHitsWorldBoxes) {
    TowerCamera camera;
    camera.SetScreenSize({540, 960});
    camera.SetPosition({15.0f, 12.0f});
    camera.SetOrthographicSize(6.0f);  // 80 pixels per unit
    const TowerRect button{14.0f, 11.0f, 2.0f, 1.0f};
    EXPECT_TRUE(camera.RayHitsBox({270, 480}, button)) << "the screen centre is (15, 12)";
    // 80 pixels are one unit, so this point is (14, 11). The box includes its edges; the centre
    // above also lies on one, the top at y = 12.
    EXPECT_TRUE(camera.RayHitsBox({270 - 80, 480 - 80}, button)) << "exactly on the bottom-left corner";
    // 81 pixels are 1.0125 units, which puts x at 16.0125, just past the right edge at 16.
    EXPECT_FALSE(camera.RayHitsBox({270 + 81, 480}, button));
    EXPECT_FALSE(camera.RayHitsBox({270, 480 + 81}, button));
    EXPECT_FALSE(camera.RayHitsBox({270, 480}, button, 150.0f)) << "beyond 100 world units";
}

TEST(TowerScreenCoords, WindowAndScreenMeetInOnePlace) {
    EXPECT_EQ(TowerScreenCoords::WindowToScreen({10, 0}, 960), (TowerVec2{10, 960}));
    EXPECT_EQ(TowerScreenCoords::ScreenToWindow(TowerScreenCoords::WindowToScreen({3, 700}, 960), 960),
              (TowerVec2{3, 700}));
    const TowerRect window{10, 20, 100, 50};
    // A window rect starts at its top edge and a screen rect at its bottom edge, so the height
    // counts too: 960 - 20 - 50 = 890.
    EXPECT_EQ(TowerScreenCoords::WindowRectToScreen(window, 960), (TowerRect{10, 890, 100, 50}));
    EXPECT_EQ(TowerScreenCoords::ScreenRectToWindow(TowerScreenCoords::WindowRectToScreen(window, 960), 960),
              window);
}
