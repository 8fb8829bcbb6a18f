/*
 * Feeds hand-made window events into TowerInput and checks what a game frame reads back as
 * touches, mouse buttons, pointer position, wheel and keys. Events wait in a queue until
 * BeginFrame turns them into that frame's state, so each test queues first, begins a frame, then
 * asserts. Deltas, wheel turns and key presses last for one frame, while held buttons and resting
 * fingers carry over to the next. No TowerInput is shared between tests.
 */
#include "engine/TowerInput.h"

#include <gtest/gtest.h>

namespace {
using Type = TowerInputEvent::Type;
// Expected positions follow from this size. Finger coordinates are fractions of the window with y
// counted from the top, so (0.5, 0.25) becomes x = 270 and y = 960 - 240 = 720.
constexpr TowerSize SCREEN{540, 960};

// The id ties a finger's later moves and its lift to the FINGER_DOWN that began it.
TowerInputEvent Finger(Type type, std::int64_t id, float x, float y) {
    return TowerInputEvent::Finger(type, id, {x, y});
}
}  // namespace

TEST(TowerInput, TouchGoesThroughItsPhasesWithScreenPositionsAndDeltas) {
    TowerInput input;
    input.QueueEvent(Finger(Type::FINGER_DOWN, 7, 0.5f, 0.25f));
    input.BeginFrame(SCREEN);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::BEGAN);
    EXPECT_EQ(input.Touches()[0].fingerId, 7);
    EXPECT_EQ(input.Touches()[0].position, (TowerVec2{270.0f, 720.0f}))
        << "screen pixels, origin at the bottom left";
    EXPECT_EQ(input.Touches()[0].delta, (TowerVec2{}));

    // BEGAN lasts a single frame, and a frame without events is enough to end it.
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::STATIONARY) << "no event: the finger stands still";

    // Two moves in one frame add up to one delta.
    input.QueueEvent(Finger(Type::FINGER_MOVE, 7, 0.55f, 0.25f));
    input.QueueEvent(Finger(Type::FINGER_MOVE, 7, 0.6f, 0.2f));
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::MOVED);
    // From (0.5, 0.25) to (0.6, 0.2) is 0.1 * 540 = 54 across and 0.05 * 960 = 48 up. The second
    // move alone would give only 27 across. The tolerance allows for fractions such as 0.6f having
    // no exact float value.
    EXPECT_NEAR(input.Touches()[0].delta.x, 54.0f, 1e-3f);
    EXPECT_NEAR(input.Touches()[0].delta.y, 48.0f, 1e-3f) << "moving up the window is +y on the screen";
    // The start stays where the finger went down, however far it has moved since.
    EXPECT_EQ(input.Touches()[0].startPosition, (TowerVec2{270.0f, 720.0f}));

    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.Touches()[0].delta, (TowerVec2{})) << "deltas are per frame";

    input.QueueEvent(Finger(Type::FINGER_UP, 7, 0.6f, 0.2f));
    input.BeginFrame(SCREEN);
    // The lifted finger stays in the list for this one frame, so that its end can be seen.
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::ENDED);
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.TouchCount(), 0) << "a lifted finger is gone the frame after";
}

TEST(TowerInput, CancelledTouchEndsAndUnknownFingersAreIgnored) {
    TowerInput input;
    // A finger that never began: its move and lift are ignored.
    input.QueueEvent(Finger(Type::FINGER_MOVE, 3, 0.1f, 0.1f));
    input.QueueEvent(Finger(Type::FINGER_UP, 3, 0.1f, 0.1f));
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.TouchCount(), 0);

    input.QueueEvent(Finger(Type::FINGER_DOWN, 1, 0.1f, 0.1f));
    input.QueueEvent(Finger(Type::FINGER_DOWN, 2, 0.9f, 0.9f));
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.TouchCount(), 2) << "two fingers, a pinch";
    input.QueueEvent(Finger(Type::FINGER_CANCEL, 1, 0.5f, 0.5f));
    input.BeginFrame(SCREEN);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::CANCELLED);
    // The cancel event carries (0.5, 0.5), which would be (270, 480). The position kept is that of
    // the press at (0.1, 0.1): 54 and 960 - 96 = 864.
    EXPECT_EQ(input.Touches()[0].position, (TowerVec2{54.0f, 864.0f})) << "a cancel does not move the finger";
    EXPECT_EQ(input.Touches()[1].phase, TowerTouchPhase::STATIONARY);
    input.BeginFrame(SCREEN);
    ASSERT_EQ(input.TouchCount(), 1);
    // Finger 2 was at index 1 and is now at 0, so an index does not identify a finger from frame
    // to frame; fingerId does.
    EXPECT_EQ(input.Touches()[0].fingerId, 2);
}

TEST(TowerInput, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
    // Each case queues its events in one frame and expects, frame by frame, went-down / went-up / held.
    struct Frame {
        // held is already true in the frame of the press and already false in the frame of the
        // release.
        bool down, up, held;
    };
    const struct {
        const char* name;
        std::vector<TowerInputEvent> events;
        std::vector<Frame> frames;
    } cases[] = {
        {"a fast click",
         {TowerInputEvent::Mouse(Type::MOUSE_DOWN, {10, 20}),
          TowerInputEvent::Mouse(Type::MOUSE_UP, {10, 20})},
         {{true, false, true}, {false, true, false}, {false, false, false}}},
        {"a double click in one frame",
         {TowerInputEvent::Mouse(Type::MOUSE_DOWN, {10, 20}),
          TowerInputEvent::Mouse(Type::MOUSE_UP, {10, 20}),
          TowerInputEvent::Mouse(Type::MOUSE_DOWN, {10, 20}),
          TowerInputEvent::Mouse(Type::MOUSE_UP, {10, 20})},
         {{true, false, true}, {false, true, false}, {true, false, true}, {false, true, false}}},
        {"a release without a press",
         {TowerInputEvent::Mouse(Type::MOUSE_UP, {10, 20})},
         {{false, false, false}}},
    };
    for (const auto& c : cases) {
        TowerInput input;
        for (const auto& e : c.events) {
            input.QueueEvent(e);
        }
        // Nothing more is queued from here on, so whatever the later frames show was held back
        // from the first. The four events of the double click take four frames, one change of the
        // button in each.
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            input.BeginFrame(SCREEN);
            EXPECT_EQ(input.GetMouseButtonDown(0), c.frames[f].down) << c.name << ", frame " << f;
            EXPECT_EQ(input.GetMouseButtonUp(0), c.frames[f].up) << c.name << ", frame " << f;
            EXPECT_EQ(input.GetMouseButton(0), c.frames[f].held) << c.name << ", frame " << f;
        }
    }
}

// The touch counterpart of the fast click: the lift waits for the second frame, since a quick tap
// would otherwise never be seen as BEGAN.
TEST(TowerInput, FingerDownAndUpInOneFrameIsSeenBegunThenEnded) {
    TowerInput input;
    input.QueueEvent(Finger(Type::FINGER_DOWN, 5, 0.5f, 0.5f));
    input.QueueEvent(Finger(Type::FINGER_UP, 5, 0.5f, 0.5f));
    input.BeginFrame(SCREEN);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::BEGAN);
    input.BeginFrame(SCREEN);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TowerTouchPhase::ENDED);
}

TEST(TowerInput, MouseButtonsPositionsWheelAndKeys) {
    TowerInput input;
    input.QueueEvent(TowerInputEvent::Mouse(Type::MOUSE_MOVE, {100, 160}));
    input.QueueEvent(TowerInputEvent::Mouse(Type::MOUSE_DOWN, {100, 160}, 1));
    // Button 7 is pressed beside the valid button 1 to show that an unknown number is dropped
    // without disturbing the other.
    input.QueueEvent(TowerInputEvent::Mouse(Type::MOUSE_DOWN, {100, 160}, 7));
    input.QueueEvent(TowerInputEvent::Wheel(1.0f));
    input.QueueEvent(TowerInputEvent::Wheel(0.5f));
    input.QueueEvent(TowerInputEvent::Key(TowerKey::ESCAPE));
    input.BeginFrame(SCREEN);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(7)) << "unknown buttons are ignored";
    EXPECT_EQ(input.MouseWindowPosition(), (TowerVec2{100, 160}));
    // The window counts y from the top and the screen from the bottom: 960 - 160 = 800.
    EXPECT_EQ(input.MousePosition(), (TowerVec2{100, 800}));
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
    EXPECT_TRUE(input.IsBackPressed());
    EXPECT_FALSE(input.WasKeyPressed(TowerKey::F11));

    input.QueueEvent(TowerInputEvent::Key(TowerKey::BACK));
    input.QueueEvent(TowerInputEvent::Key(TowerKey::F11));
    input.BeginFrame(SCREEN);
    EXPECT_TRUE(input.GetMouseButton(1)) << "still held";
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(input.WheelDelta(), 0.0f) << "the wheel is per frame";
    EXPECT_TRUE(input.IsBackPressed()) << "Android's back key counts as back";
    EXPECT_TRUE(input.WasKeyPressed(TowerKey::F11));

    input.BeginFrame(SCREEN);
    EXPECT_FALSE(input.IsBackPressed());
    EXPECT_FALSE(input.IsQuitRequested());
    TowerInputEvent quit;
    quit.type = Type::QUIT;
    input.QueueEvent(quit);
    input.BeginFrame(SCREEN);
    EXPECT_TRUE(input.IsQuitRequested());
}
