/*
 * Plays scripted mouse, wheel and finger events through a real input, touch controller and camera,
 * then checks which handlers were called and where the camera went. A frame of the rig queues its
 * events, begins the input frame, runs the touch's first and late pass, moves the camera and only
 * then advances the clock. The touch asks the recording targets what lies under a point and
 * reports taps back to them, while pans and zooms show in the camera. The pixel distances in the
 * tests count on a settled camera at 120 pixels a world unit.
 */
#include "screens/TowerMatchControllerTouch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/TowerCamera.h"
#include "engine/TowerInput.h"
#include "screens/ITowerTouchTargets.h"
#include "screens/TowerMatchControllerCamera.h"
#include "view/TowerWorldCoords.h"

namespace {
constexpr float FRAME = 1.0f / 30.0f;
constexpr TowerSize SCREEN{540, 960};

// The match screen as the touch sees it: a top bar of 100 pixels of layout, one world button in a
// box of the screen, and the handlers recording what they were asked.
class RecordingTargets final : public ITowerTouchTargets {
  public:
    bool IsMatchLive() const override { return isLive; }
    bool IsModalPanelShowing() const override { return isModal; }
    // Points arrive here with y up, so the bar is what lies above 860 of 960: a window press at y
    // 50 becomes 910 and is on it.
    bool IsPointerOverLayout(TowerVec2 screen) const override { return screen.y > 860.0f; }
    TowerWorldButtonHits HitTestWorldButtons(TowerVec2 screen) const override {
        TowerWorldButtonHits hits;
        // Only the top build button can be hit, and its box has no area until a test gives it one.
        hits.isOnBuildFloorTop = buttonBox.Contains(screen);
        return hits;
    }
    TowerUIMatchScreenMode CurrentScreenMode() const override { return mode; }
    // A tenth of 960 pixels is 96: a tap at window y 900 is 60 pixels above the bottom and counts
    // as near the bar, one at 480 does not.
    float BuildBarViewportHeight() const override { return 0.1f; }
    bool IsTutorialRunning() const override { return false; }
    void HideTutorialHand() override {}
    void HandleClickedButtonExpandFloor(bool isBottom) override { expandPresses.push_back(isBottom); }
    void HandleClickedGhostBuildMoveLeft() override {}
    void HandleClickedGhostBuildMoveRight() override {}
    void HandleClickedFloorGoalRestartTower() override {}
    void HandleClickedFloorGoalUnlockNextTower() override {}
    void HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar) override {
        // The tile and its flag are pushed together, so one index reads both lists for the same
        // tap.
        singles.push_back(tile);
        nearBottomBar.push_back(isNearBottomBar);
    }
    void HandleDoubleClickOnWorld(TowerCoordsFloorTile tile) override { doubles.push_back(tile); }

    bool isLive = true;
    bool isModal = false;
    TowerUIMatchScreenMode mode = TowerUIMatchScreenMode::REGULAR_MATCH;
    TowerRect buttonBox{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<bool> expandPresses;
    std::vector<TowerCoordsFloorTile> singles;
    std::vector<bool> nearBottomBar;
    std::vector<TowerCoordsFloorTile> doubles;
};

// A wide, tall tower at zoom 4 (120 pixels a floor), the camera in its middle; frames of input go in
// through the engine's input as a window would give them.
struct TouchRig {
    // Members are built in this order, and the touch is given references to the camera, its
    // controller and the targets, so it must stay below them.
    TowerCamera camera;
    TowerMatchControllerCamera cameraController{camera};
    RecordingTargets targets;
    TowerInput input;
    TowerMatchControllerTouch touch{camera, cameraController, targets};
    TowerCameraTowerShape tower;
    float now = 10.0f;

    TouchRig() {
        camera.SetScreenSize(SCREEN);
        tower.numTilesPerFloor = 40;
        tower.unlockedFloorIndexMax = 40;
        tower.indexOfGroundFloor = 2;
        cameraController.ResetCameraOnMatchLoad(tower);
        cameraController.SetCameraTargetZoomToValue(
            4.0f, TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_VERYFAST, false);
        cameraController.SetTargetCameraCenterTo(30.0f, 30.0f, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        // One second of camera frames lets the zoom reach its target of 4. The touch sees none of
        // them, and the clock stays at 10 s.
        for (int i = 0; i < 30; ++i) {
            cameraController.UpdateFrame(FRAME, tower);
        }
    }
    // One frame with these events (window pixels, y down), in the match screen's order.
    void Frame(std::vector<TowerInputEvent> events = {}) {
        for (const auto& e : events) {
            input.QueueEvent(e);
        }
        input.BeginFrame(SCREEN);
        touch.UpdateFirstPass(input, now);
        touch.UpdateLatePass(input, now);
        cameraController.UpdateFrame(FRAME, tower);
        // The clock moves last, so after a call the frame just run lies at now - FRAME; a test
        // asking about that frame subtracts it.
        now += FRAME;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    static TowerInputEvent Mouse(TowerInputEvent::Type type, float x, float y) {
        return TowerInputEvent::Mouse(type, {x, y});
    }
    static TowerInputEvent Finger(TowerInputEvent::Type type, float x, float y, std::int64_t id = 1) {
        // A finger's position goes in as shares of the screen: (270, 480) becomes (0.5, 0.5).
        return TowerInputEvent::Finger(type, id,
                                       {x / static_cast<float>(SCREEN.w), y / static_cast<float>(SCREEN.h)});
    }
    void Press(float x, float y) {
        // The move comes first, so the pointer is already at the point when the button goes down.
        Frame(
            {Mouse(TowerInputEvent::Type::MOUSE_MOVE, x, y), Mouse(TowerInputEvent::Type::MOUSE_DOWN, x, y)});
    }
    void MoveTo(float x, float y) { Frame({Mouse(TowerInputEvent::Type::MOUSE_MOVE, x, y)}); }
    void Release(float x, float y) {
        Frame({Mouse(TowerInputEvent::Type::MOUSE_MOVE, x, y), Mouse(TowerInputEvent::Type::MOUSE_UP, x, y)});
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    // The tile under a window point now.
    TowerCoordsFloorTile TileAt(float x, float y) const {
        // The window's y is flipped before the camera is asked. The answer holds for the camera as
        // it stands, so it must be read before the world moves.
        return TowerWorldCoords::GetCoordsFromWorldPosition(
            camera.ScreenToWorld({x, static_cast<float>(SCREEN.h) - y}));
    }
};
}  // namespace

TEST(TowerMatchControllerTouch, AQuickStillTapActsOnTheTileWhereItBegan) {
    TouchRig rig;
    const TowerCoordsFloorTile under = rig.TileAt(270, 480);
    rig.Tap(270, 480);
    ASSERT_EQ(rig.targets.singles.size(), 1u);
    EXPECT_EQ(rig.targets.singles[0], under);
    EXPECT_TRUE(rig.targets.doubles.empty());
    // Near the bottom of the screen, just above where the build bar stands, the world is told so.
    rig.Frames(20);
    // Twenty frames are 0.67 s, past the 0.4 s of a double tap, so this is a single tap again.
    rig.Tap(270, 900);
    ASSERT_EQ(rig.targets.singles.size(), 2u);
    EXPECT_TRUE(rig.targets.nearBottomBar[1]);
    EXPECT_FALSE(rig.targets.nearBottomBar[0]);
}

TEST(TowerMatchControllerTouch, ATouchThatSlidesAWorldUnitOrLastsTooLongIsNoTap) {
    TouchRig rig;
    // The camera glides under a still finger: the world under it moves more than a unit.
    rig.Press(270, 480);
    // From press to release the touch lasts four frames, 0.13 s, so only the slide of the world
    // can rule it out as a tap.
    rig.cameraController.SetTargetCameraCenterTo(40.0f, 30.0f, TowerCameraMoveSpeed::CAMERA_SPEED_NORMAL);
    rig.Frames(3);
    rig.Release(270, 480);
    EXPECT_TRUE(rig.targets.singles.empty());
    // Held still half a second it is a long press: the building opens, and lifting does no more.
    rig.Frames(40);
    rig.Press(270, 480);
    const TowerCoordsFloorTile under = rig.TileAt(270, 480);
    // These frames bring the touch to 14/30 = 0.467 s, and the two after them to 0.533 s: one on
    // each side of the limit.
    rig.Frames(14);
    EXPECT_TRUE(rig.targets.doubles.empty()) << "not yet half a second";
    // The last frame's time is asked about, because rig.now is already 0.5 s after the press.
    EXPECT_FALSE(rig.touch.IsCurrentTouchLongTouch(rig.now - FRAME));
    rig.Frames(2);
    ASSERT_EQ(rig.targets.doubles.size(), 1u);
    EXPECT_EQ(rig.targets.doubles[0], under);
    // Holding on for ten frames shows that the long press acts once, not on each frame past the
    // limit.
    rig.Frames(10);
    rig.Release(270, 480);
    EXPECT_EQ(rig.targets.doubles.size(), 1u);
    EXPECT_TRUE(rig.targets.singles.empty());
}

TEST(TowerMatchControllerTouch, ASecondQuickTapNearTheFirstIsADoubleTapAfterTheFirstActedAsASingleOne) {
    TouchRig rig;
    rig.Tap(270, 480);
    rig.Frames(3);
    // The press comes five frames after the first, 0.17 s, and lands 10 pixels off on both axes,
    // about 0.12 units in a straight line.
    rig.Tap(280, 470);
    EXPECT_EQ(rig.targets.singles.size(), 1u) << "the first tap is a tap of its own";
    ASSERT_EQ(rig.targets.doubles.size(), 1u);
    // Too late, or too far: two taps.
    rig.Frames(30);
    rig.Tap(270, 480);
    // The next press comes 14 frames, 0.47 s, after the first release and 15 frames, 0.5 s, after
    // the first press. Both are past the limit, so either way of measuring gives two taps.
    rig.Frames(13);
    rig.Tap(270, 480);
    EXPECT_EQ(rig.targets.doubles.size(), 1u) << "the second came after 0.4 s";
    rig.Frames(30);
    rig.Tap(270, 480);
    rig.Frames(2);
    // Only four frames lie between the presses, so the distance alone parts them: 130 pixels are
    // 1.08 units.
    rig.Tap(400, 480);
    EXPECT_EQ(rig.targets.doubles.size(), 1u) << "the second landed more than half a unit away";
    // One from the first pair and two from each later pair: the tap that completes a double adds
    // no single.
    EXPECT_EQ(rig.targets.singles.size(), 5u);
}

TEST(TowerMatchControllerTouch, AVerticalSwipePansOnlyUpAndDownUntilItGoesFarSideways) {
    struct Case {
        TowerUIMatchScreenMode mode;
        float sideways;
        bool isPannedSideways;
    };
    const Case cases[] = {
        {TowerUIMatchScreenMode::REGULAR_MATCH, 40.0f, false},
        {TowerUIMatchScreenMode::REGULAR_MATCH, 100.0f, true},   // past 12 % of 540 pixels
        {TowerUIMatchScreenMode::CREATE_BUILDING, 40.0f, true},  // placement pans freely at once
    };
    for (const Case& c : cases) {
        TouchRig rig;
        rig.targets.mode = c.mode;
        const TowerVec2 start = rig.camera.Position();
        rig.Press(270, 400);
        // Ten even steps. In the case of 100 pixels the limit of 64.8 is first passed at step 7,
        // with 70 pixels.
        for (int step = 1; step <= 10; ++step) {
            rig.MoveTo(270 + c.sideways * static_cast<float>(step) / 10.0f,
                       400 + 24.0f * static_cast<float>(step));
        }
        EXPECT_TRUE(rig.touch.IsDraggingScreenAnyMode());
        // 240 pixels down at 120 a floor: the world follows the finger, two floors up the camera goes.
        EXPECT_NEAR(rig.camera.Position().y, start.y + 2.0f, 1e-3f);
        // Compared exactly: a sideways movement held back must leave x untouched, not merely
        // close.
        EXPECT_EQ(rig.camera.Position().x != start.x, c.isPannedSideways) << c.sideways;
        if (c.isPannedSideways) {
            // The whole way counts, also the pixels held back before the limit: a finger 100
            // pixels to the right moves the camera 100 / 120 = 0.833 units to the left.
            EXPECT_NEAR(rig.camera.Position().x, start.x - c.sideways / 120.0f, 1e-3f);
        }
        rig.Release(270 + c.sideways, 640);
        EXPECT_FALSE(rig.touch.IsDraggingScreenAnyMode());
        EXPECT_TRUE(rig.targets.singles.empty()) << "a pan is no tap";
        const TowerVec2 after = rig.camera.Position();
        rig.Frames(5);
        EXPECT_EQ(rig.camera.Position(), after) << "no momentum once the finger lifts";
    }
}

TEST(TowerMatchControllerTouch, RightAfterAZoomNoPanStarts) {
    TouchRig rig;
    rig.Press(270, 400);
    // The button stays down through the wheel's turn, so the touch that pans later began before
    // the zoom.
    rig.Frame({TowerInputEvent::Wheel(1.0f)});
    EXPECT_FLOAT_EQ(rig.touch.LastZoomAppliedTime(), rig.now - FRAME);
    rig.MoveTo(270, 440);
    EXPECT_FALSE(rig.touch.IsDraggingScreenAnyMode()) << "within 0.1 s of the wheel";
    rig.Frames(3);
    // Five frames after the wheel, 0.17 s, the same held touch may pan.
    rig.MoveTo(270, 460);
    EXPECT_TRUE(rig.touch.IsDraggingScreenAnyMode());
}

TEST(TowerMatchControllerTouch, TheWheelAndAPinchZoomWithinTheLimits) {
    TouchRig rig;
    rig.Frame({TowerInputEvent::Wheel(1.0f)});
    EXPECT_FLOAT_EQ(rig.cameraController.TargetCameraZoom(), 3.0f) << "forward zooms in";
    // From 3 this asks for 53, so the target must stop at the limit.
    rig.Frame({TowerInputEvent::Wheel(-50.0f)});
    EXPECT_FLOAT_EQ(rig.cameraController.TargetCameraZoom(), rig.cameraController.MaxActualZoomOut());
    // Two fingers spreading 100 pixels apart zoom in by four units.
    rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_DOWN, 220, 480, 1),
               TouchRig::Finger(TowerInputEvent::Type::FINGER_DOWN, 320, 480, 2)});
    // Read once both fingers are down, 100 pixels apart. The next frame has them 200 apart, which
    // makes 0.04 units a pixel.
    const float before = rig.cameraController.TargetCameraZoom();
    rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 170, 480, 1),
               TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 370, 480, 2)});
    EXPECT_FLOAT_EQ(rig.cameraController.TargetCameraZoom(), before - 4.0f);
    EXPECT_FALSE(rig.touch.IsDraggingScreenAnyMode()) << "two fingers zoom, they do not pan";
    // The first round repeats the last positions and spreads nothing. Each of the nine others adds
    // 40 pixels, 1.6 units, so together they ask for 14.4 units more.
    for (int i = 0; i < 10; ++i) {
        rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 170 - 20.0f * i, 480, 1),
                   TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 370 + 20.0f * i, 480, 2)});
    }
    EXPECT_FLOAT_EQ(rig.cameraController.TargetCameraZoom(), 2.0f) << "no closer than the limit";
    rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_UP, 0, 480, 1),
               TouchRig::Finger(TowerInputEvent::Type::FINGER_UP, 540, 480, 2)});
    EXPECT_TRUE(rig.targets.singles.empty()) << "a pinch is no tap, however quick";
}

TEST(TowerMatchControllerTouch, ATouchBegunOnTheInterfaceNeverReachesTheWorld) {
    TouchRig rig;
    const TowerVec2 start = rig.camera.Position();
    rig.Press(270, 50);
    // The release is over the world, yet the place where the touch began decides.
    rig.Release(270, 480);
    rig.Press(270, 50);
    // The second touch drags 400 pixels, over three units, from the bar into the world.
    for (int i = 1; i <= 10; ++i) {
        rig.MoveTo(270, 50 + 40.0f * static_cast<float>(i));
    }
    rig.Release(270, 450);
    EXPECT_TRUE(rig.targets.singles.empty());
    EXPECT_EQ(rig.camera.Position(), start) << "nor does it pan";
}

TEST(TowerMatchControllerTouch, AWorldButtonTakesTheTapInsteadOfTheWorld) {
    TouchRig rig;
    // The button covers the window's middle (screen coordinates, y up).
    rig.targets.buttonBox = {200.0f, 430.0f, 140.0f, 100.0f};
    // The middle is 480 from the top and from the bottom, so here the window point and the box
    // agree without a flip.
    rig.Tap(270, 480);
    ASSERT_EQ(rig.targets.expandPresses.size(), 1u);
    EXPECT_FALSE(rig.targets.expandPresses[0]) << "the top button adds a floor on top";
    EXPECT_TRUE(rig.targets.singles.empty());
}

TEST(TowerMatchControllerTouch, AHeldMouseButtonMovesEveryFrameAndItsReleaseEndsTheTouchWhereTheMouseIs) {
    TouchRig rig;
    rig.Press(100, 100 + 400);
    ASSERT_TRUE(rig.touch.CurrentTouch().has_value());
    // No events arrive in these frames: the button still held is enough to keep the touch going.
    for (int i = 0; i < 3; ++i) {
        rig.Frame();
        EXPECT_TRUE(rig.touch.IsTouchHappeningRightNow(rig.now));
        EXPECT_FALSE(rig.touch.CurrentTouch()->HasFinished());
    }
    rig.Release(130, 520);
    // A finished touch stays readable, so its end position can still be checked.
    EXPECT_TRUE(rig.touch.CurrentTouch()->HasFinished());
    EXPECT_EQ(rig.touch.CurrentTouch()->mTouchCurrentScreenPos, (TowerVec2{130.0f, 960.0f - 520.0f}));
    EXPECT_FALSE(rig.touch.IsTouchHappeningRightNow(rig.now));
}

TEST(TowerMatchControllerTouch, AFingerWhoseStartThisScreenNeverSawIsIgnoredUntilANewTouchBegins) {
    TouchRig rig;
    // The finger went down before the screen's touch input existed (over the city screen).
    TowerInput& input = rig.input;
    input.QueueEvent(TouchRig::Finger(TowerInputEvent::Type::FINGER_DOWN, 270, 480));
    // This frame takes in the finger's start before the new controller exists.
    input.BeginFrame(SCREEN);
    TowerMatchControllerTouch fresh(rig.camera, rig.cameraController, rig.targets);
    const TowerVec2 start = rig.camera.Position();
    // Written out because Frame() would drive rig.touch instead of the fresh controller; the order
    // of the steps is the same. Taken as a pan, these 300 pixels would move the camera 2.5 units.
    for (int i = 1; i <= 10; ++i) {
        input.QueueEvent(TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 270, 480 + 30.0f * i));
        input.BeginFrame(SCREEN);
        fresh.UpdateFirstPass(input, rig.now);
        fresh.UpdateLatePass(input, rig.now);
        rig.cameraController.UpdateFrame(FRAME, rig.tower);
        rig.now += FRAME;
    }
    EXPECT_EQ(rig.camera.Position(), start) << "no jump from a start it never had";
    EXPECT_FALSE(fresh.CurrentTouch().has_value());
    input.QueueEvent(TouchRig::Finger(TowerInputEvent::Type::FINGER_UP, 270, 780));
    input.BeginFrame(SCREEN);
    fresh.UpdateFirstPass(input, rig.now);
    EXPECT_TRUE(rig.targets.singles.empty());
}

TEST(TowerMatchControllerTouch, APanEndsWhenAPanelOpensOrTheTouchIsCancelled) {
    for (const bool isCancelled : {false, true}) {
        TouchRig rig;
        rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_DOWN, 270, 400)});
        for (int i = 1; i <= 5; ++i) {
            rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 270, 400 + 30.0f * i)});
        }
        ASSERT_TRUE(rig.touch.IsDraggingScreenAnyMode());
        if (isCancelled) {
            rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_CANCEL, 270, 550)});
        } else {
            rig.targets.isModal = true;
            // The panel shows for this one frame only. That must end the pan for good, although
            // the finger is still down.
            rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 270, 560)});
            rig.targets.isModal = false;
        }
        EXPECT_FALSE(rig.touch.IsDraggingScreenAnyMode()) << (isCancelled ? "cancelled" : "a panel opened");
        const TowerVec2 stopped = rig.camera.Position();
        // A cancelled finger sends nothing more. After a panel it is still down, moves another 150
        // pixels, 1.25 units, and lifts.
        if (!isCancelled) {
            for (int i = 1; i <= 5; ++i) {
                rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_MOVE, 270, 560 + 30.0f * i)});
            }
            rig.Frame({TouchRig::Finger(TowerInputEvent::Type::FINGER_UP, 270, 710)});
        }
        rig.Frames(3);
        EXPECT_EQ(rig.camera.Position(), stopped) << "the camera stays where the gesture ended";
        EXPECT_TRUE(rig.targets.singles.empty()) << "and no tap follows";
        // The next touch works as ever.
        rig.Tap(270, 480);
        EXPECT_EQ(rig.targets.singles.size(), 1u);
    }
}
