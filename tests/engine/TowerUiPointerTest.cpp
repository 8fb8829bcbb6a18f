/*
 * Feeds mouse and touch events through the input, layout and pointer steps, and checks clicks,
 * toggles, scrolling and hit tests on one shared screen. Screen owns the canvas, input and pointer
 * and records event names; its Frame method runs one frame in the order the pointer needs.
 * Gestures therefore span several Frame calls, and state such as a press or a scroll speed carries
 * over between them. The painter tests draw a canvas into a recording renderer and inspect the
 * recorded draws or the elements afterwards.
 */
#include "engine/TowerUiPointer.h"

#include <gtest/gtest.h>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerInput.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "engine/TowerUiPainter.h"
#include "platform/TowerDebugLog.h"

namespace {
using Type = TowerInputEvent::Type;
// At 30 frames a second, moving 40 units a frame is 40 × 30 = 1200 units a second.
constexpr float DT = 1.0f / 30.0f;

// A 540×960 screen: a button, a disabled button, a toggle, and a list of 15 rows of 60 (900 high) in
// a 300-high viewport at y 600..900.
constexpr const char* LAYOUT = R"({"elements": [
  {"name": "Buy", "type": "button", "anchor": "top-left", "offset": [20, 20], "size": [200, 60],
   "color": "#3C8DDE", "button": {"event": "Buy", "pressed": {"color": "#2F6FB0"}}},
  {"name": "Sell", "type": "button", "anchor": "top-left", "offset": [300, 20], "size": [200, 60],
   "color": "#E53935", "button": {"event": "Sell", "enabled": false}},
  {"name": "Sound", "type": "toggle", "anchor": "top-left", "offset": [20, 100], "size": [60, 60], "color": "#FFFFFF",
   "toggle": {"event": "Sound", "onLook": {"color": "#4CAF50"}, "offLook": {"color": "#9E9E9E"}},
   "children": [{"name": "Checkmark", "type": "rect", "size": [20, 20], "color": "#000000"}]},
  {"name": "Caption", "type": "text", "text": "Hi", "anchor": "top-left", "offset": [20, 200], "size": [200, 40]},
  {"name": "List", "type": "scroll", "anchor": "top-left", "offset": [0, 600], "size": [540, 300],
   "children": [{"name": "Viewport", "type": "rect", "anchor": "stretch", "size": [0, 0], "color": "#FFFFFF",
     "children": [{"name": "Content", "anchor": "top-stretch", "size": [0, 0],
                   "stack": {"direction": "vertical", "fit": true}}]}]}
]})";

// The event listener captures this, so a Screen has to stay where it was constructed. Each test
// makes its own, which keeps presses and scroll offsets from leaking between tests.
struct Screen {
    TowerUiCanvas canvas;
    TowerInput input;
    TowerUiPointer pointer;
    std::vector<std::string> events;

    Screen() {
        EXPECT_EQ(TowerUiLayoutLoader::Load(LAYOUT, canvas), "");
        TowerUiElement* content = canvas.Find("List/Viewport/Content");
        for (int i = 0; i < 15; ++i) {
            // Rows are added without offsets: the content's vertical stack places them, and its
            // fit makes it 15 × 60 = 900 high.
            TowerUiElement& row = content->AddChild("Row" + std::to_string(i), TowerUiElementKind::BUTTON);
            row.anchorMin = {0, 0};
            row.anchorMax = {1, 0};
            row.size = {0, 60};
            row.rect.emplace();
            row.button->eventName = "Row" + std::to_string(i);
        }
        canvas.SetEventListener(
            [this](std::string_view name, TowerUiElement&) { events.emplace_back(name); });
        canvas.Layout();
    }
    // Events queued together belong to the same frame. The first Layout gives the pointer
    // up-to-date rectangles to hit, including after a test has changed the tree. The second
    // applies what Update changed, such as a scroll offset, so tests read current positions.
    void Frame(std::vector<TowerInputEvent> queued = {}) {
        for (const auto& e : queued) {
            input.QueueEvent(e);
        }
        input.BeginFrame({540, 960});
        canvas.Layout();
        pointer.Update(canvas, input, DT);
        canvas.Layout();
    }
    TowerUiScroll& Scroll() { return *canvas.Find("List")->scroll; }
};

TowerInputEvent Mouse(Type type, float x, float y) {
    return TowerInputEvent::Mouse(type, {x, y});
}
}  // namespace

TEST(TowerUiPointer, ButtonsClickOnReleaseOverThemAndShowTheirPressedLook) {
    Screen s;
    s.Frame({Mouse(Type::MOUSE_DOWN, 100, 50)});
    EXPECT_TRUE(s.canvas.Find("Buy")->button->isPressed);
    EXPECT_TRUE(s.events.empty()) << "a press alone does not click";
    s.Frame({Mouse(Type::MOUSE_UP, 100, 50)});
    EXPECT_EQ(s.events, (std::vector<std::string>{"Buy"}));
    EXPECT_FALSE(s.canvas.Find("Buy")->button->isPressed);

    // Pressed, moved off and released elsewhere: no click.
    s.events.clear();
    // The press starts on the button, but the pointer is no longer over it at release, and a click
    // needs both.
    s.Frame({Mouse(Type::MOUSE_DOWN, 100, 50)});
    s.Frame({Mouse(Type::MOUSE_MOVE, 100, 400)});
    EXPECT_FALSE(s.canvas.Find("Buy")->button->isPressed) << "the pressed look follows the pointer";
    s.Frame({Mouse(Type::MOUSE_UP, 100, 400)});
    EXPECT_TRUE(s.events.empty());

    // A disabled button takes no click; a callback runs like the event.
    int callbacks = 0;
    s.canvas.Find("Buy")->button->onClick = [&] { ++callbacks; };
    // x 400 lies on "Sell", which spans 300 to 500. The empty frame afterwards would show a click
    // that arrived late.
    s.Frame({Mouse(Type::MOUSE_DOWN, 400, 50), Mouse(Type::MOUSE_UP, 400, 50)});
    s.Frame();
    EXPECT_TRUE(s.events.empty());
    // A fast click (press and release in one frame) still clicks once.
    s.Frame({Mouse(Type::MOUSE_DOWN, 100, 50), Mouse(Type::MOUSE_UP, 100, 50)});
    // The extra frames show that the quick click is not delivered again. Event and callback each
    // count one.
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.events, (std::vector<std::string>{"Buy"}));
    EXPECT_EQ(callbacks, 1);
}

TEST(TowerUiPointer, TogglesFlipAndTouchesWorkLikeTheMouse) {
    Screen s;
    bool reported = false;
    s.canvas.Find("Sound")->toggle->onChanged = [&](bool isOn) { reported = isOn; };
    // Finger positions are fractions of the window, so pixels are divided by 540 and 960. The same
    // finger id is used throughout, which ties the release or cancel to its press.
    const auto finger = [](Type type, float x, float y) {
        return TowerInputEvent::Finger(type, 4, {x / 540.0f, y / 960.0f});
    };
    s.Frame({finger(Type::FINGER_DOWN, 50, 130)});
    s.Frame({finger(Type::FINGER_UP, 50, 130)});
    EXPECT_TRUE(s.canvas.Find("Sound")->toggle->isOn);
    EXPECT_TRUE(reported);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Sound"}));

    // A cancelled touch ends its gesture without a click.
    s.Frame({finger(Type::FINGER_DOWN, 50, 130)});
    // The toggle was switched on above, so a cancel wrongly taken for a click would turn it off
    // and add a second event.
    s.Frame({finger(Type::FINGER_CANCEL, 50, 130)});
    s.Frame();
    EXPECT_TRUE(s.canvas.Find("Sound")->toggle->isOn);
    EXPECT_EQ(s.events.size(), 1u);
}

// Disabled buttons count as well, so a press on one does not fall through to whatever lies behind
// the layout. The caption's text and the empty middle of the screen do not count.
TEST(TowerUiPointer, PointerOverLayoutCountsPanelsAndControlsNotBareText) {
    Screen s;
    const struct {
        TowerVec2 window;
        bool isOver;
    } cases[] = {
        {{100, 50}, true}, {{400, 50}, true}, {{100, 220}, false}, {{270, 450}, false}, {{270, 700}, true}};
    for (const auto& c : cases) {
        // IsPointerOverLayout measures y upwards from the bottom edge, while the table measures it
        // downwards: y 50 becomes 960 - 50 = 910.
        const TowerVec2 screen{c.window.x, 960.0f - c.window.y};
        EXPECT_EQ(s.canvas.IsPointerOverLayout(screen), c.isOver) << c.window.x << "," << c.window.y;
    }
}

TEST(TowerUiPointer, ScrollViewsClipTheirContentAndRowsOutsideAreNotHit) {
    Screen s;
    EXPECT_EQ(s.canvas.ShownCentre("Buy"), (TowerVec2{120, 50}));
    EXPECT_EQ(s.canvas.ShownCentre("List/Viewport/Content/Row0"), (TowerVec2{270, 630}));
    EXPECT_FALSE(s.canvas.ShownCentre("List/Viewport/Content/Row5")) << "below the viewport";
    EXPECT_FALSE(s.canvas.ShownCentre("Nowhere"));
    // Visibility is read from the parents at the time of the call, without another Layout.
    s.canvas.Find("List")->isVisible = false;
    EXPECT_FALSE(s.canvas.ShownCentre("List/Viewport/Content/Row0")) << "hidden with its list";
    s.canvas.Find("List")->isVisible = true;
    // Row 5 starts at 600 + 300 = 900: wholly below the viewport.
    EXPECT_EQ(s.canvas.HitTest({270, 610}), s.canvas.Find("List/Viewport/Content/Row0"));
    EXPECT_EQ(s.canvas.HitTest({270, 930}), nullptr) << "row 5 lies under the viewport's bottom edge";

    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerSpriteLibrary sprites(renderer, log);
    TowerFixedFontMetrics fonts;
    TowerUiPainter painter(renderer, sprites, fonts);
    painter.Draw(s.canvas);
    int rowsDrawn = 0;
    for (const auto& d : renderer.OfKind(TowerRecordedDraw::Kind::FILL_RECT)) {
        // Row height alone would also match the buttons at the top, so y must be in the list too.
        // The viewport's own rectangle is 300 high and is not counted. Of the 15 rows, 300 / 60 =
        // 5 fit.
        rowsDrawn += d.rect.y >= 600 && d.rect.h == 60 ? 1 : 0;
    }
    EXPECT_EQ(rowsDrawn, 5) << "rows wholly outside the viewport are not drawn";

    // Scrolled by 30, row 5 crosses the bottom edge: it is drawn inside a clip of the viewport.
    s.Scroll().offset = {0, 30};
    s.canvas.Layout();
    // The renderer keeps adding to its list, so the first drawing is dropped before the second is
    // inspected.
    renderer.draws.clear();
    painter.Draw(s.canvas);
    bool clipped = false;
    // Row 5 now starts at 900 - 30 = 870 and ends at 930, past the viewport's edge at 900. Its
    // draw must directly follow the clip, hence the look at the next entry; the loop bound keeps i
    // + 1 valid even for an empty list.
    for (std::size_t i = 0; i + 1 < renderer.draws.size(); ++i) {
        const auto& d = renderer.draws[i];
        if (d.kind == TowerRecordedDraw::Kind::PUSH_CLIP && d.rect == TowerRect{0, 600, 540, 300}) {
            clipped = clipped || renderer.draws[i + 1].rect.y == 870;
        }
    }
    EXPECT_TRUE(clipped);
}

TEST(TowerUiPointer, DragsScrollGlideSlowerAndStopAtTheEnds) {
    Screen s;
    // The content is 900 high and the viewport 300, which leaves 600 to scroll.
    EXPECT_EQ(s.Scroll().maxOffset, (TowerVec2{0, 600}));
    // A drag starting on a row scrolls the list and cancels the row's press.
    s.Frame({Mouse(Type::MOUSE_DOWN, 270, 850)});
    for (int i = 1; i <= 5; ++i) {
        // The pointer moves up, so the offset grows: five steps of 40 give the full 200, with
        // nothing lost to a drag threshold.
        s.Frame({Mouse(Type::MOUSE_MOVE, 270, 850.0f - 40.0f * i)});
    }
    EXPECT_NEAR(s.Scroll().offset.y, 200.0f, 1e-3f);
    EXPECT_TRUE(s.Scroll().isDragging);
    s.Frame({Mouse(Type::MOUSE_UP, 270, 650)});
    EXPECT_TRUE(s.events.empty()) << "a drag is not a click";
    EXPECT_GT(s.Scroll().velocity.y, 1000.0f) << "40 units a frame is 1200 a second";

    // It glides on, slower each frame, and stops at the end of the list.
    float previousSpeed = s.Scroll().velocity.y;
    float previousOffset = s.Scroll().offset.y;
    for (int i = 0; i < 4; ++i) {
        s.Frame();
        EXPECT_GT(s.Scroll().offset.y, previousOffset);
        EXPECT_LT(s.Scroll().velocity.y, previousSpeed);
        previousSpeed = s.Scroll().velocity.y;
        previousOffset = s.Scroll().offset.y;
    }
    // Up to four more seconds of gliding. The limit is checked on each frame, so an overshoot that
    // is corrected later would still fail.
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        ASSERT_LE(s.Scroll().offset.y, 600.0f);
    }
    EXPECT_FLOAT_EQ(s.Scroll().offset.y, 600.0f);
    EXPECT_EQ(s.Scroll().velocity, (TowerVec2{})) << "the end stops the glide";
    EXPECT_EQ(s.canvas.Find("List/Viewport/Content/Row14")->windowRect.Bottom(), 900.0f)
        << "the last row shows";

    // Dragging down past the top stops at zero.
    s.Frame({Mouse(Type::MOUSE_DOWN, 270, 620)});
    for (int i = 1; i <= 10; ++i) {
        // The pointer travels 1000 units, more than the 600 there are to scroll, and leaves both
        // the list and the window. The drag goes on regardless, and the offset is held at 0.
        s.Frame({Mouse(Type::MOUSE_MOVE, 270, 620.0f + 100.0f * i)});
    }
    EXPECT_FLOAT_EQ(s.Scroll().offset.y, 0.0f);
    s.Frame({Mouse(Type::MOUSE_UP, 270, 1620)});
    // One frame after the release shows that leftover speed does not carry the list above its top.
    s.Frame();
    EXPECT_FLOAT_EQ(s.Scroll().offset.y, 0.0f);
}

TEST(TowerUiPainter, DisabledControlsDrawAtFortyPercentAndCheckmarksFollowTheirToggle) {
    Screen s;
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerSpriteLibrary sprites(renderer, log);
    TowerFixedFontMetrics fonts;
    TowerUiPainter painter(renderer, sprites, fonts);
    painter.Draw(s.canvas);
    // Returns the colour of the first filled shape with exactly this rectangle, or nothing if
    // there is none, so the tests can also check that something was not drawn.
    const auto colorAt = [&](TowerRect rect) -> std::optional<TowerColor> {
        for (const auto& d : renderer.draws) {
            if ((d.kind == TowerRecordedDraw::Kind::FILL_RECT ||
                 d.kind == TowerRecordedDraw::Kind::ROUNDED_RECT) &&
                d.rect == rect) {
                return d.color;
            }
        }
        return std::nullopt;
    };
    EXPECT_EQ(colorAt({300, 20, 200, 60}), (TowerColor{0xE5, 0x39, 0x35, 102})) << "255 × 0.4";
    EXPECT_EQ(colorAt({20, 20, 200, 60}), (TowerColor{0x3C, 0x8D, 0xDE, 255}));
    EXPECT_EQ(colorAt({20, 100, 60, 60}), TowerColor::FromHex("#9E9E9E")) << "the toggle's off look";
    // The checkmark is 20×20 in the centre of the 60×60 toggle: 20 + 30 - 10 = 40 and 100 + 30 -
    // 10 = 120.
    EXPECT_FALSE(colorAt({40, 120, 20, 20}).has_value()) << "no checkmark while off";
    s.canvas.Find("Sound")->toggle->isOn = true;
    // Without clearing, colorAt would find the toggle's earlier off look first.
    renderer.draws.clear();
    painter.Draw(s.canvas);
    EXPECT_EQ(colorAt({20, 100, 60, 60}), TowerColor::FromHex("#4CAF50"));
    EXPECT_TRUE(colorAt({40, 120, 20, 20}).has_value());
    const auto texts = renderer.OfKind(TowerRecordedDraw::Kind::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Hi");
    // The caption sets no fontSize, so this is the default size, at a scale of 1.
    EXPECT_EQ(texts[0].style.pixelSize, 18);
}

TEST(TowerUiPointer, ListsMayBeRebuiltByAClickOrDuringAPress) {
    Screen s;
    TowerUiElement* content = s.canvas.Find("List/Viewport/Content");
    int rebuilds = 0;
    // Row 0's click rebuilds the whole list, itself included.
    s.canvas.Find("List/Viewport/Content/Row0")->button->onClick = [&] {
        ++rebuilds;
        content->ClearChildren();
        TowerUiElement& row = content->AddChild("Row0", TowerUiElementKind::BUTTON);
        row.anchorMin = {0, 0};
        row.anchorMax = {1, 0};
        row.size = {0, 60};
    };
    s.Frame({Mouse(Type::MOUSE_DOWN, 270, 630)});
    s.Frame({Mouse(Type::MOUSE_UP, 270, 630)});
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Row0"}));

    // Pressed on the new row 0, the list is emptied before the release: nothing is clicked, nothing breaks.
    s.Frame({Mouse(Type::MOUSE_DOWN, 270, 630)});
    // The pressed element disappears between two frames. The move and release that follow must
    // cope with a press whose target no longer exists.
    content->ClearChildren();
    s.canvas.Layout();
    s.Frame({Mouse(Type::MOUSE_MOVE, 270, 640)});
    s.Frame({Mouse(Type::MOUSE_UP, 270, 640)});
    EXPECT_EQ(s.events.size(), 1u);
}

TEST(TowerUiPainter, AButtonsPressedPictureGivesWayToItsOwnWhenReleased) {
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(R"({"elements": [
      {"name": "Buy", "type": "button", "image": true, "sprite": "ui/face", "anchor": "top-left",
       "size": [100, 50], "button": {"pressed": {"sprite": "ui/face_pressed"}}}]})",
                                        canvas),
              "");
    canvas.Layout();
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerSpriteLibrary sprites(renderer, log);
    TowerFixedFontMetrics fonts;
    TowerUiPainter painter(renderer, sprites, fonts);
    TowerUiElement& buy = *canvas.Find("Buy");
    // Sets the pressed state, draws, and returns the sprite name the element holds afterwards, not
    // one from the recorded draws.
    const auto drawnSprite = [&](bool isPressed) {
        buy.button->isPressed = isPressed;
        painter.Draw(canvas);
        return buy.image->spriteName;
    };
    EXPECT_EQ(drawnSprite(false), "face");
    EXPECT_EQ(drawnSprite(true), "face_pressed");
    // The third call matters most: if drawing the pressed look had overwritten the button's own
    // sprite for good, "face_pressed" would remain here.
    EXPECT_EQ(drawnSprite(false), "face") << "released, the button looks released again";
}
