/*
 * Tests the input script in two stages: the parser turns text into events in frame order or into
 * an error naming the line, and the player feeds those events to the input on their frames. In the
 * player tests each frame injects first and then calls BeginFrame, which turns the queued events
 * into the button, touch and wheel state being checked. Events that last, such as taps, drags and
 * pinches, spread over several frames.
 */
#include "engine/TowerInputScript.h"

#include <gtest/gtest.h>

#include "engine/TowerInput.h"
#include "engine/TowerInputScriptPlayer.h"

namespace {
using Verb = TowerInputScriptEvent::Verb;

TowerInputScript ParseOk(std::string_view text) {
    auto parsed = TowerInputScript::Parse(text);
    // The message is evaluated only when the check fails. That matters because std::get for the
    // error string would throw on a script that parsed well.
    EXPECT_TRUE(std::holds_alternative<TowerInputScript>(parsed)) << std::get<std::string>(parsed);
    return std::get<TowerInputScript>(std::move(parsed));
}
}  // namespace

TEST(TowerInputScript, ReadsEveryVerb) {
    const TowerInputScript script = ParseOk(
        "# the city screen\n"
        "10 tap ContainerCity/Slot1   # by name\n"
        "\n"
        "12 tap 270 480\n"
        "13 press 10.5 20\n"
        "14 release 11 21\n"
        "20 drag 100 800 100 300 15\n"
        "40 pinch 270 480 1.5 10\n"
        "60 wheel 270 480 -2\n"
        "61 key esc\n"
        "62 key back\n"
        "63 key f11\n");
    const auto& e = script.Events();
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].verb, Verb::TAP_NAME);
    EXPECT_EQ(e[0].name, "ContainerCity/Slot1");
    EXPECT_EQ(e[0].frame, 10);
    EXPECT_EQ(e[0].lineNumber, 2);
    EXPECT_EQ(e[1].verb, Verb::TAP);
    EXPECT_EQ(e[1].from, (TowerVec2{270, 480}));
    EXPECT_EQ(e[2].verb, Verb::PRESS);
    EXPECT_EQ(e[2].from, (TowerVec2{10.5f, 20}));
    EXPECT_EQ(e[3].verb, Verb::RELEASE);
    EXPECT_EQ(e[4].verb, Verb::DRAG);
    EXPECT_EQ(e[4].to, (TowerVec2{100, 300}));
    EXPECT_EQ(e[4].frames, 15);
    EXPECT_EQ(e[5].verb, Verb::PINCH);
    EXPECT_FLOAT_EQ(e[5].pinchScale, 1.5f);
    EXPECT_EQ(e[5].frames, 10);
    EXPECT_EQ(e[6].verb, Verb::WHEEL);
    EXPECT_FLOAT_EQ(e[6].wheelSteps, -2.0f);
    EXPECT_EQ(e[7].key, TowerKey::ESCAPE);
    EXPECT_EQ(e[8].key, TowerKey::BACK);
    EXPECT_EQ(e[9].key, TowerKey::F11);

    // Sorting by frame has to be stable: the two events of frame 5 must come out as esc, then f11,
    // as written.
    const TowerInputScript shuffled = ParseOk("5 key esc\n2 key back\n5 key f11\n");
    EXPECT_EQ(shuffled.Events()[0].frame, 2) << "events are put in frame order";
    EXPECT_EQ(shuffled.Events()[2].key, TowerKey::F11) << "one frame's events keep their order";
}

TEST(TowerInputScript, BadLinesAreErrorsNamingTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"x tap 1 2", "line 1: the frame \"x\""},
        {"-3 tap 1 2", "line 1: the frame \"-3\""},
        {"# fine\n5", "line 2: a frame needs an event"},
        {"1 tap 1 2\n\n3 jump 4 5", "line 3: unknown event \"jump\""},
        {"1 tap 10 2 3", "line 1: expected \"F tap NAME\" or \"F tap X Y\""},
        {"1 tap ten 20", "line 1: X \"ten\" is not a number"},
        {"1 press 10", "line 1: expected \"F press X Y\""},
        {"1 release 10 20 30", "line 1: expected \"F release X Y\""},
        {"1 drag 1 2 3 4", "line 1: expected \"F drag X1 Y1 X2 Y2 FRAMES\""},
        {"1 drag 1 2 3 4 0", "line 1: FRAMES \"0\""},
        {"1 drag 1 2 3 4 2.5", "line 1: FRAMES \"2.5\""},
        {"1 pinch 1 2 0 5", "line 1: SCALE must be above 0"},
        {"1 pinch 1 2 3", "line 1: expected \"F pinch X Y SCALE FRAMES\""},
        {"1 wheel 1 2", "line 1: expected \"F wheel X Y N\""},
        {"1 wheel 1 2 lots", "line 1: N \"lots\""},
        {"1 key space", "line 1: unknown key \"space\""},
        {"1 key", "line 1: expected \"F key esc|back|f11\""},
    };
    for (const auto& c : cases) {
        const auto parsed = TowerInputScript::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        // rfind from position 0 tests for a prefix, so the cases may leave out the end of a longer
        // message.
        EXPECT_EQ(std::get<std::string>(parsed).rfind(c.error, 0), 0u)
            << c.text << " -> " << std::get<std::string>(parsed);
    }
}

TEST(TowerInputScriptPlayer, TapsPressOnTheirFrameAndReleaseOnTheNext) {
    TowerInputScriptPlayer player(ParseOk("2 tap Ok\n4 tap 100 200\n"));
    TowerInput input;
    std::vector<std::string> seen;
    const auto finder = [](std::string_view name) -> std::optional<TowerVec2> {
        return name == "Ok" ? std::optional<TowerVec2>(TowerVec2{50, 60}) : std::nullopt;
    };
    for (long long frame = 0; frame < 7; ++frame) {
        ASSERT_EQ(player.InjectFrame(frame, input, {540, 960}, finder), std::nullopt);
        // Must follow InjectFrame: in the other order a press would show up one frame late and the
        // frame numbers below would be off by one.
        input.BeginFrame({540, 960});
        if (input.GetMouseButtonDown(0)) {
            seen.push_back("down@" + std::to_string(frame) + " " +
                           std::to_string(int(input.MouseWindowPosition().x)));
        }
        if (input.GetMouseButtonUp(0)) {
            seen.push_back("up@" + std::to_string(frame));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down@2 50", "up@3", "down@4 100", "up@5"}));
    EXPECT_TRUE(player.IsFinishedAfter(6));

    TowerInputScriptPlayer missing(ParseOk("\n1 tap Gone\n"));
    const auto error = missing.InjectFrame(1, input, {540, 960}, finder);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "line 2: no element \"Gone\" is shown at frame 1");
}

TEST(TowerInputScriptPlayer, DragsSpreadTheirMovesAndPinchesMoveTwoFingers) {
    TowerInputScriptPlayer player(
        ParseOk("1 drag 100 800 100 400 4\n10 pinch 270 480 2 5\n20 wheel 5 6 3\n21 key f11\n"));
    TowerInput input;
    std::vector<float> dragY;
    std::vector<float> fingerGap;
    bool sawRelease = false;
    float wheel = 0.0f;
    bool sawF11 = false;
    for (long long frame = 0; frame < 25; ++frame) {
        // An empty finder will do, as no event in this script names an element.
        ASSERT_EQ(player.InjectFrame(frame, input, {540, 960}, {}), std::nullopt);
        input.BeginFrame({540, 960});
        // The button is no longer held in the release frame, and the pinch does not hold it
        // either, so just the five drag frames are collected. 800 to 400 in 4 moves is 100 per
        // frame.
        if (input.GetMouseButton(0)) {
            dragY.push_back(input.MouseWindowPosition().y);
        }
        sawRelease =
            sawRelease || (input.GetMouseButtonUp(0) && frame == 6 && input.MouseWindowPosition().y == 400);
        if (input.TouchCount() == 2) {
            fingerGap.push_back(input.Touches()[1].position.x - input.Touches()[0].position.x);
        }
        // Summed over all frames to show that the delta lasts one frame: if it stayed set from
        // frame 20 to 24, the total would be 15.
        wheel += input.WheelDelta();
        sawF11 = sawF11 || (frame == 21 && input.WasKeyPressed(TowerKey::F11));
    }
    EXPECT_EQ(dragY, (std::vector<float>{800, 700, 600, 500, 400})) << "pressed at 1, moves on 2..5";
    EXPECT_TRUE(sawRelease) << "released the frame after the last move";
    // The fingers still count as touches in the frame they lift, which makes 1 + 5 + 1 frames.
    // Index 5 is frame 15, the last move.
    ASSERT_EQ(fingerGap.size(), 7u) << "down at 10, moves 11..15, up at 16";
    EXPECT_NEAR(fingerGap.front(), 200.0f, 0.01f);
    EXPECT_NEAR(fingerGap[5], 400.0f, 0.01f) << "SCALE 2 doubles the distance";
    EXPECT_FLOAT_EQ(wheel, 3.0f);
    EXPECT_TRUE(sawF11);
    EXPECT_EQ(input.TouchCount(), 0);
}
