#include "screens/TowerMatchControllerCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/TowerCamera.h"

namespace {
using ZoomSpeed = TowerMatchControllerCamera::TowerCameraZoomSpeed;
constexpr float FRAME = 1.0f / 30.0f;

// A tower `tiles` wide with floors 2 (ground) to `top` unlocked, playing.
TowerCameraTowerShape Tower(int tiles, int top = 10) {
    TowerCameraTowerShape t;
    t.numTilesPerFloor = tiles;
    t.unlockedFloorIndexMin = 0;
    t.unlockedFloorIndexMax = top;
    t.indexOfGroundFloor = 2;
    return t;
}

// A camera on a screen of the size given, its boundary built for the tower.
struct Rig {
    TowerCamera camera;
    TowerMatchControllerCamera controller{camera};
    TowerCameraTowerShape tower;

    explicit Rig(TowerCameraTowerShape shape, TowerSize screen = {540, 960}) : tower(shape) {
        camera.SetScreenSize(screen);
        controller.ResetCameraOnMatchLoad(tower);
    }
    void Frames(int count, float frame = FRAME) {
        for (int i = 0; i < count; ++i) {
            controller.UpdateFrame(frame, tower);
        }
    }
    // Zooms now to a value within the limits.
    void ZoomTo(float zoom) {
        controller.SetCameraTargetZoomToValue(zoom, ZoomSpeed::ZOOM_VERYFAST, false);
        Frames(60);
    }
};
}  // namespace

TEST(TowerMatchControllerCamera, TheLargestZoomFitsTheTowerAndThreeTilesEachSideNeverBelowTheClosest) {
    struct Case {
        int tiles;
        TowerSize screen;
        float maxZoom;
    };
    const Case cases[] = {
        {10, {540, 960}, 16.0f / 1.125f},  // a 9:16 phone
        {10, {400, 1000}, 18.0f},          // 20 would show more than 36 floors
        {28, {1536, 2048}, 18.0f},         // 34 / 1.5 would show more than 36 floors
        // A very wide window: the fit gives 0.55, under the closest zoom; the limit stays at 2.
        {16, {2000, 100}, 2.0f},
        {16, {100, 0}, 11.0f},  // a minimised window counts as square
    };
    for (const Case& c : cases) {
        Rig rig(Tower(c.tiles), c.screen);
        EXPECT_NEAR(rig.controller.MaxActualZoomOut(), c.maxZoom, 1e-4f) << c.tiles << " tiles";
        // Every request lands within [2, limit], however wide the screen.
        for (const float asked : {0.5f, 5.0f, 100.0f}) {
            rig.controller.SetCameraTargetZoomToValue(asked, ZoomSpeed::ZOOM_NORMAL, false);
            EXPECT_GE(rig.controller.TargetCameraZoom(),
                      TowerMatchControllerCamera::CAMERA_MIN_ZOOM_IN_WORLD);
            EXPECT_LE(rig.controller.TargetCameraZoom(), rig.controller.MaxActualZoomOut());
        }
    }
}

TEST(TowerMatchControllerCamera, WheelAndPinchStopAtTheLimitsAndTheCatchUpAloneGoesBeyond) {
    Rig rig(Tower(10));
    const float max = rig.controller.MaxActualZoomOut();
    rig.controller.ChangeZoomByMouseScrollAmount(100.0f);
    EXPECT_FLOAT_EQ(rig.controller.TargetCameraZoom(), max);
    EXPECT_EQ(rig.controller.TargetZoomSpeed(), ZoomSpeed::ZOOM_VERYFAST);
    rig.controller.ChangeZoomByMouseScrollAmount(-100.0f);
    EXPECT_FLOAT_EQ(rig.controller.TargetCameraZoom(), 2.0f);
    rig.Frames(60);
    EXPECT_FLOAT_EQ(rig.controller.CurrentZoom(), 2.0f);
    // More than 1200 simulated seconds to catch up: the camera shows half as much again.
    rig.tower.isGamePausedDueToSimulation = true;
    rig.tower.gamePausedSimulationSecondsLeft = 1201;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.controller.TargetCameraZoom(), max * 1.5f);
    EXPECT_EQ(rig.controller.TargetZoomSpeed(), ZoomSpeed::ZOOM_NORMAL);
    rig.Frames(200);
    EXPECT_FLOAT_EQ(rig.controller.CurrentZoom(), max * 1.5f);
    // 1200 seconds or fewer left: back to the view the tower opened with, at the normal pace.
    rig.tower.gamePausedSimulationSecondsLeft = 1200;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.controller.TargetCameraZoom(), max * TowerMatchControllerCamera::LOAD_ZOOM_FACTOR);
    EXPECT_EQ(rig.controller.TargetZoomSpeed(), ZoomSpeed::ZOOM_NORMAL);
    const float before = rig.controller.CurrentZoom();
    rig.Frames(1);
    EXPECT_NEAR(rig.controller.CurrentZoom(), before - 6.0f * FRAME, 1e-4f) << "six zoom units a second";
}

TEST(TowerMatchControllerCamera, ATowerNarrowerThanTheViewCannotBePannedSideways) {
    Rig rig(Tower(4));
    rig.ZoomTo(6.0f);
    const float centreX = rig.controller.BoundaryCentre().x;
    for (const float dx : {-20.0f, 20.0f}) {
        rig.controller.SetTargetCameraCenterTo(centreX + dx, rig.camera.Position().y,
                                               TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        rig.Frames(2);
        EXPECT_FLOAT_EQ(rig.camera.Position().x, centreX);
    }
    // A wide tower lets the centre roam to one tile past each side at the same zoom.
    Rig wide(Tower(40, 30));
    wide.ZoomTo(2.0f);
    wide.controller.SetTargetCameraCenterTo(1000.0f, 15.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    wide.Frames(60);
    EXPECT_NEAR(wide.camera.Position().x, 10.0f + 20.0f - 0.49f + (40.0f + 2.0f) / 2.0f, 1e-3f);
}

TEST(TowerMatchControllerCamera, AMoveTravelsInAStraightLineAtItsSpeedOnTheLongerAxis) {
    Rig rig(Tower(40, 30));
    rig.ZoomTo(2.0f);
    rig.controller.SetTargetCameraCenterTo(25.0f, 20.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    rig.Frames(2);
    ASSERT_FLOAT_EQ(rig.camera.Position().x, 25.0f);
    ASSERT_FLOAT_EQ(rig.camera.Position().y, 20.0f);
    // Six right and three up at the normal speed: half a second, x at 12 a second and y at 6.
    const float seconds =
        rig.controller.SetTargetCameraCenterTo(31.0f, 23.0f, TowerCameraMoveSpeed::CAMERA_SPEED_NORMAL);
    EXPECT_NEAR(seconds, std::hypot(6.0f, 3.0f) / 12.0f, 1e-5f);
    rig.Frames(5, 0.05f);
    EXPECT_NEAR(rig.camera.Position().x, 28.0f, 1e-4f);
    EXPECT_NEAR(rig.camera.Position().y, 21.5f, 1e-4f);
    rig.Frames(5, 0.05f);
    EXPECT_NEAR(rig.camera.Position().x, 31.0f, 1e-4f) << "both arrive together";
    EXPECT_NEAR(rig.camera.Position().y, 23.0f, 1e-4f);
    // An instant move is made in the call itself, as far as 999 units a second go in one frame.
    rig.controller.SetTargetCameraCenterTo(45.0f, 23.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    EXPECT_FLOAT_EQ(rig.camera.Position().x, 45.0f);
    EXPECT_FLOAT_EQ(rig.controller.CurrentCameraPosition().x, 45.0f);
}

TEST(TowerMatchControllerCamera, BeforeTheMatchStartsTheStartViewOverridesEveryRequest) {
    TowerCameraTowerShape shape = Tower(16);
    shape.isMatchLive = false;
    Rig rig(shape);
    const TowerVec2 start = rig.camera.Position();
    EXPECT_FLOAT_EQ(start.x, 18.0f);
    EXPECT_FLOAT_EQ(rig.controller.TargetCameraZoom(), rig.controller.MaxActualZoomOut() * 0.6f);
    rig.controller.SetTargetCameraCenterTo(start.x + 3.0f, start.y + 3.0f,
                                           TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    rig.controller.ChangeZoomByMouseScrollAmount(-3.0f);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.camera.Position().x, start.x);
    EXPECT_FLOAT_EQ(rig.camera.OrthographicSize(), rig.controller.TargetCameraZoom())
        << "the zoom is there at once";
    rig.tower.isMatchLive = true;
    rig.controller.SetTargetCameraCenterTo(start.x + 3.0f, start.y + 3.0f,
                                           TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    rig.Frames(1);
    EXPECT_NE(rig.camera.Position().y, start.y) << "once live the camera follows requests";
}

TEST(TowerMatchControllerCamera, TheCentreTileRoundsDownLeftOfTileZeroAndBelowFloorZero) {
    TowerCamera camera;
    TowerMatchControllerCamera controller(camera);
    struct Case {
        TowerVec2 at;
        TowerCoordsFloorTile tile;
    };
    const Case cases[] = {{{9.9f, 9.9f}, {-1, -1}}, {{10.0f, 10.0f}, {0, 0}}, {{15.5f, 22.99f}, {12, 5}}};
    for (const Case& c : cases) {
        camera.SetPosition(c.at);
        EXPECT_EQ(controller.GetCameraCenterCoords(), c.tile);
    }
}

TEST(TowerMatchControllerCamera, TheBoundaryGrowsWithTheTowerWithoutWaitingForAZoom) {
    Rig rig(Tower(40, 10));
    rig.ZoomTo(2.0f);
    rig.controller.SetTargetCameraCenterTo(30.0f, 1000.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    rig.Frames(2);
    const float top = rig.camera.Position().y;
    // Five more floors on top: the camera may go higher by half of them from the middle floor (5 to 7,
    // counted in whole floors) and half of them from the boundary's height.
    rig.tower.unlockedFloorIndexMax = 15;
    rig.Frames(1);
    rig.controller.SetTargetCameraCenterTo(30.0f, 1000.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
    rig.Frames(2);
    EXPECT_NEAR(rig.camera.Position().y, top + 2.0f + 2.5f, 1e-3f);
}

// The view a tower opens with: the ground floor low on the screen above the bars at the bottom, and
// above the top floor sky enough for the floor goal's sign, below the top bar, on a phone and a tablet.
TEST(TowerMatchControllerCamera, TheStartViewShowsTheTowerLowUnderItsSkyOnAPhoneAndATablet) {
    struct Case {
        TowerSize screen;
        int tiles;
        int top;
    };
    const Case cases[] = {
        {{540, 960}, 12, 4}, {{1536, 2048}, 12, 4}, {{540, 960}, 20, 8}, {{1536, 2048}, 28, 6}};
    for (const Case& c : cases) {
        TowerCameraTowerShape shape = Tower(c.tiles, c.top);
        shape.unlockedFloorIndexMin = 1;
        Rig rig(shape, c.screen);
        rig.Frames(30);
        const float z = rig.camera.OrthographicSize();
        const float bottom = rig.camera.Position().y - z;
        const float groundShare =
            (static_cast<float>(shape.indexOfGroundFloor) + 10.0f - bottom) / (2.0f * z);
        EXPECT_GT(groundShare, 0.15f) << c.screen.w << " " << c.tiles;
        EXPECT_LT(groundShare, 0.35f) << c.screen.w << " " << c.tiles << ": no half screen of earth";
        // The top bar takes 80 of the 960 layout units.
        const float topBarBottom = rig.camera.Position().y + z * (1.0f - 2.0f * 80.0f / 960.0f);
        EXPECT_LT(static_cast<float>(c.top) + 11.0f + 2.0f, topBarBottom)
            << c.screen.w << " " << c.tiles << ": the sky over the top floor shows under the top bar";
    }
}
