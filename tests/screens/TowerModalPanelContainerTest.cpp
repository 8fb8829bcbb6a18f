/*
 * Checks the modal panel container on a canvas laid out from JSON, with taps queued as mouse
 * events and handed by the pointer to whatever lies under them. A Screen loads its own small
 * layout, then the shipped one the container needs, and makes the container last. Tests add panels
 * by template name, show them, tap or press back, then read the result from the container, from
 * the panels' visibility and from the count of taps that reached the button underneath.
 */
#include "screens/TowerModalPanelContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/TowerError.h"
#include "engine/TowerInput.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "engine/TowerUiPointer.h"

namespace {

constexpr float DT = 1.0f / 30.0f;

// A screen with a button of its own in its top-left corner, and two small panels for the container.
constexpr const char* SCREEN = R"({"elements": [
  {"name": "WorldButton", "type": "button", "anchor": "top-left", "offset": [0, 0], "size": [100, 100],
   "color": "#3C8DDE"}],
 "templates": {
  "PanelA": {"name": "PanelA", "type": "rect", "anchor": "center", "size": [300, 200], "color": "#FFFFFF",
             "children": [{"name": "Close", "type": "button", "anchor": "top-right", "size": [40, 40],
                           "color": "#E53935"}]},
  "PanelB": {"name": "PanelB", "type": "rect", "anchor": "center", "size": [300, 200], "color": "#FFFFFF"}}})";

std::string ShippedLayout(const std::string& name) {
    // A file that cannot be opened yields an empty string, with no failure raised at this point.
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen's canvas with the game's container over it, driven by a mouse.
struct Screen {
    TowerUiCanvas canvas;
    TowerInput input;
    TowerUiPointer pointer;
    int worldClicks = 0;
    // Declared after the canvas it is built over, so it is destroyed first.
    std::unique_ptr<TowerModalPanelContainer> panels;

    Screen() {
        // Both layouts go in before the container is made, because its constructor throws on a
        // canvas that lacks its own layout.
        EXPECT_EQ(TowerUiLayoutLoader::Load(SCREEN, canvas), "");
        EXPECT_EQ(TowerUiLayoutLoader::Load(ShippedLayout("modal_panels"), canvas), "");
        // The handler holds this Screen's address, so a Screen has to stay where it was built.
        canvas.Find("WorldButton")->button->onClick = [this] { ++worldClicks; };
        panels = std::make_unique<TowerModalPanelContainer>(canvas);
        canvas.Layout();
    }
    // A click: pressed on one frame, released on the next.
    void Click(float x, float y) {
        Frame({TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_DOWN, {x, y})});
        Frame({TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_UP, {x, y})});
    }
    void Frame(std::vector<TowerInputEvent> queued) {
        for (const auto& e : queued) {
            input.QueueEvent(e);
        }
        input.BeginFrame({540, 960});
        // Laid out before the pointer runs, so the tap is tested against current positions, and
        // again afterwards, so the test sees the canvas as the click left it.
        canvas.Layout();
        pointer.Update(canvas, input, DT);
        canvas.Layout();
    }
};

}  // namespace

TEST(TowerModalPanelContainer, ShowsOnePanelAtATimeAndClosesThemAllTogether) {
    Screen s;
    s.panels->AddPanel("PanelA");
    s.panels->AddPanel("PanelB");
    int closed = 0;
    s.panels->SetOnClosed([&closed] { ++closed; });
    EXPECT_FALSE(s.panels->IsShowing());
    EXPECT_EQ(s.panels->ShownPanel(), "");

    ASSERT_TRUE(s.panels->Show("PanelA"));
    ASSERT_TRUE(s.panels->Show("PanelB"));
    EXPECT_TRUE(s.panels->IsShowing());
    EXPECT_EQ(s.panels->ShownPanel(), "PanelB");
    EXPECT_FALSE(s.panels->Panel("PanelA").isVisible) << "showing a panel closes the one before";
    EXPECT_TRUE(s.panels->IsPanelShowing("PanelB"));

    s.panels->CloseAll();
    EXPECT_FALSE(s.panels->IsShowing());
    EXPECT_FALSE(s.panels->Panel("PanelB").isVisible);
    // At least one rather than exactly one: the callback is set before both Show calls, so a call
    // made while PanelB replaced PanelA would be counted too.
    EXPECT_GE(closed, 1) << "the screen hears of the closing";

    EXPECT_FALSE(s.panels->Show("PanelNeverAdded"));
    EXPECT_FALSE(s.panels->IsShowing()) << "an unknown panel opens nothing";
    EXPECT_THROW(s.panels->AddPanel("NoSuchTemplate"), TowerError);
}

// While it shows, the dark background takes every tap the panel does not: nothing under it is reached.
TEST(TowerModalPanelContainer, BlocksTheScreenUnderItWhileOpen) {
    Screen s;
    // The false keeps the panel open on a background tap, so the second click tests blocking
    // alone. On a 540 by 960 canvas the centred 300 by 200 panel covers x 120 to 420 and y 380 to
    // 580, which leaves (50, 50) to the background.
    s.panels->AddPanel("PanelA", {false, {}});
    s.Click(50, 50);
    EXPECT_EQ(s.worldClicks, 1) << "closed, the screen takes its taps";
    EXPECT_FALSE(s.canvas.IsPointerOverLayout({270, 480})) << "an empty spot of the screen is free";

    s.panels->Show("PanelA");
    s.Click(50, 50);
    EXPECT_EQ(s.worldClicks, 1) << "the button under the background is not reached";
    for (const TowerVec2 point : {TowerVec2{1, 1}, TowerVec2{270, 480}, TowerVec2{539, 959}}) {
        EXPECT_TRUE(s.canvas.IsPointerOverLayout(point)) << point.x << "," << point.y;
    }
    EXPECT_TRUE(s.panels->IsShowing()) << "this panel stays on a background tap";
}

TEST(TowerModalPanelContainer, ABackgroundTapClosesWhenThePanelAllowsItAndAlwaysWithoutAPanel) {
    struct Case {
        const char* name;
        bool isClosedByBackgroundTap;
        bool isPanelHiddenByTheScreen;
        bool isStillShowing;
    };
    const Case cases[] = {
        {"a panel that closes on the background", true, false, false},
        {"a panel that does not", false, false, true},
        // An open container with nothing in it would swallow every tap for good.
        {"an open container whose panel the screen hid", false, true, false},
    };
    for (const Case& c : cases) {
        Screen s;
        s.panels->AddPanel("PanelA", {c.isClosedByBackgroundTap, {}});
        s.panels->Show("PanelA");
        // Sets the panel's own flag without telling the container, which leaves it open with
        // nothing to show.
        s.panels->Panel("PanelA").isVisible = !c.isPanelHiddenByTheScreen;
        s.Click(20, 900);
        EXPECT_EQ(s.panels->IsShowing(), c.isStillShowing) << c.name;
    }
    // A tap on the panel itself is the panel's, never the background's.
    Screen s;
    s.panels->AddPanel("PanelA");
    s.panels->Show("PanelA");
    // The middle of the panel, clear of its Close button, which covers x 380 to 420 and y 380 to
    // 420.
    s.Click(270, 480);
    EXPECT_TRUE(s.panels->IsShowing());
}

TEST(TowerModalPanelContainer, TheBackKeyClosesThePanelOrRunsItsOwnBackAction) {
    Screen s;
    int backs = 0;
    s.panels->AddPanel("PanelA");
    s.panels->AddPanel("PanelB", {true, [&backs] { ++backs; }});
    EXPECT_FALSE(s.panels->HandleBackKey()) << "nothing open: the screen decides";

    s.panels->Show("PanelA");
    EXPECT_TRUE(s.panels->HandleBackKey());
    EXPECT_FALSE(s.panels->IsShowing());

    s.panels->Show("PanelB");
    EXPECT_TRUE(s.panels->HandleBackKey());
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(s.panels->IsShowing()) << "the panel's own action decides what back does";
}

TEST(TowerModalPanelContainer, GoesAboveEverythingTheScreenHeldWhenItWasMade) {
    Screen s;
    const auto& children = s.canvas.Root().Children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back()->name, TowerModalPanelContainer::TEMPLATE_NAME);
    TowerUiCanvas empty;
    // The braces make a temporary; with parentheses the statement would declare a variable called
    // empty.
    EXPECT_THROW(TowerModalPanelContainer{empty}, TowerError) << "without its layout there is no container";
}
