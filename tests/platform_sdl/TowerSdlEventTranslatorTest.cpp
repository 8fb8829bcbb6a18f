/*
 * Feeds hand-made SDL events to the translator and checks the engine events that come out, then
 * follows the same events through a real window's queue into the input state. The translator is
 * called without a window or a started SDL, so the scale from points to pixels is passed in with
 * each event. The context tests do start SDL, or try to, and check the hints, window creation and
 * the error text for a missing display.
 */
#include "platform/sdl/TowerSdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "TowerSdlTestSetup.h"
#include "engine/TowerInput.h"
#include "platform/sdl/TowerSdlWindow.h"

namespace {
using Type = TowerInputEvent::Type;

// The position is in window points, as SDL reports it. The default for which is an ordinary mouse;
// SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
}  // namespace

TEST(TowerSdlEventTranslator, MouseEventsArePixelsOfTheTargetAndTouchSynthesisIsDropped) {
    // A high-DPI window: two pixels a point.
    const auto down =
        TowerSdlEventTranslator::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 2, 2);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->type, Type::MOUSE_DOWN);
    // The engine counts buttons from 0, left then right, while SDL has left as 1 and right as 3,
    // so the number can't be passed through.
    EXPECT_EQ(down->button, 0);
    // (10, 20) points at 2 pixels a point give (20, 40).
    EXPECT_EQ(down->window, (TowerVec2{20, 40}));
    const auto right =
        TowerSdlEventTranslator::Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), 1, 1);
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->type, Type::MOUSE_UP);
    EXPECT_EQ(right->button, 1);
    EXPECT_FALSE(
        TowerSdlEventTranslator::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), 1, 1))
        << "side buttons are not ours";
    EXPECT_FALSE(TowerSdlEventTranslator::Translate(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), 1, 1))
        << "a mouse event made from a touch would count the tap twice";

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The whole-number wheel.y stays 0, so the expected 1.5 can come from the precise value alone.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    const auto flipped = TowerSdlEventTranslator::Translate(wheel, 1, 1);
    ASSERT_TRUE(flipped.has_value());
    // A flipped wheel reports the opposite sign, so the translator has to negate it: 1.5 becomes
    // -1.5.
    EXPECT_FLOAT_EQ(flipped->wheel, -1.5f);
}

TEST(TowerSdlEventTranslator, FingersKeysAndQuit) {
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    const auto moved = TowerSdlEventTranslator::Translate(finger, 2, 2);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->type, Type::FINGER_MOVE);
    EXPECT_EQ(moved->fingerId, 42);
    // SDL gives finger positions as 0 to 1 of the window, so the scale of 2 passed above must
    // leave them alone.
    EXPECT_EQ(moved->normalized, (TowerVec2{0.25f, 0.75f})) << "fractions need no scaling";

    // An empty key means that no event at all may come out, not an event with an unknown key.
    const struct {
        SDL_Keycode sym;
        std::optional<TowerKey> key;
    } keys[] = {{SDLK_ESCAPE, TowerKey::ESCAPE},
                {SDLK_AC_BACK, TowerKey::BACK},
                {SDLK_F11, TowerKey::F11},
                {SDLK_a, std::nullopt}};
    for (const auto& k : keys) {
        const auto e = TowerSdlEventTranslator::Translate(Key(k.sym), 1, 1);
        EXPECT_EQ(e.has_value(), k.key.has_value()) << k.sym;
        // Reads the key when both sides have one; a mismatch has already been reported above, and
        // an empty optional must not be dereferenced.
        if (e && k.key) {
            EXPECT_EQ(e->key, *k.key);
        }
    }
    EXPECT_FALSE(TowerSdlEventTranslator::Translate(Key(SDLK_ESCAPE, 1), 1, 1))
        << "a held key's repeats are not presses";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(TowerSdlEventTranslator::Translate(quit, 1, 1)->type, Type::QUIT);
}

TEST(TowerSdlContext, TurnsTouchAndMouseSynthesisOffAndOpensWindowsOnTheDummyDriver) {
    auto sdl = TowerStartSdlForTests();
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->VideoDriver(), "dummy");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    std::string error;
    // A width of 0 must give a null window and fill in the error, without asking SDL for one.
    EXPECT_EQ(TowerSdlWindow::Create({0, 960, "bad", true}, error), nullptr);
    EXPECT_EQ(error, "the window size must be positive");
    auto window = TowerSdlWindow::Create({540, 960, "test", true}, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->GetDrawableSize(), (TowerSize{540, 960}));
    EXPECT_EQ(window->GetSafeArea(), (TowerRect{0, 0, 540, 960})) << "the whole window on the desktop";
    // Events pushed into SDL's queue come out as the engine's, in order.
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    TowerInput input;
    window->PollEvents(input);
    // PollEvents gathers the events, and BeginFrame turns them into the state that the queries
    // read, so the order of the two calls matters.
    input.BeginFrame(window->GetDrawableSize());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MouseWindowPosition(), (TowerVec2{100, 200}));
    // No polling in between: the release was held back from the first frame. Shown together with
    // the press, a quick click could be missed by code that looks at the button once a frame.
    input.BeginFrame(window->GetDrawableSize());
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "the release of the same frame comes one frame later";
}

TEST(TowerSdlContext, SaysInOneLineThatThereIsNoDisplayInsteadOfOpeningAnInvisibleWindow) {
    // No display, no driver asked for: SDL would fall back to its offscreen driver.
    const char* display = std::getenv("DISPLAY");
    // A copy is needed because the pointer from getenv may no longer be valid once the environment
    // changes.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    // Creates the context directly, since the test helper's context runs on the dummy driver and
    // would never reach the check for a display.
    auto context = TowerSdlContext::Create(error);
    EXPECT_EQ(context, nullptr);
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // message begins with these words.
    EXPECT_EQ(error.rfind("no display available", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Puts DISPLAY back for tests that run later in the same process. A variable that was unset
    // has been saved as an empty string and stays unset.
    if (!saved.empty()) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}
