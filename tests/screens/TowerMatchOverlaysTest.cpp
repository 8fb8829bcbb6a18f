// The match screen's overlays without a window: the full-screen house advert's card for each state of
// an advert, and where the tutorial's hand goes for what the tutorial points at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ads/ITowerAdsPresentation.h"
#include "core/TowerGameManager.h"
#include "engine/TowerCamera.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "screens/TowerHouseAdvertOverlay.h"
#include "screens/TowerTutorialOverlay.h"
#include "support/TowerTestGame.h"
#include "tutorial/TowerTutorialGuide.h"

namespace {

// Reads the layout from the source tree, so the test runs on the file the game ships. A file that
// cannot be opened gives an empty text and no error here; the caller checks what the loader
// answers.
std::string ShippedLayout(const std::string& name) {
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds an advert whose texts are named by keys made from one stem: ADVERT_HOUSE_VIDEO gives
// ADVERT_HOUSE_VIDEO_TITLE, and likewise for the body and the action. The countdown and the flags
// for skip, finish and close keep their defaults, so a test sets just the state it wants.
TowerFullScreenAdvertNow HouseAdvert(TowerAdKind kind, const std::string& key) {
    TowerFullScreenAdvertNow advert;
    advert.kind = kind;
    advert.isDrawnByGame = true;
    advert.creative = {
        {key + "_TITLE", ""}, {key + "_BODY", ""}, {key + "_ACTION", ""}, "ads/ad_house_video"};
    return advert;
}

}  // namespace

TEST(TowerHouseAdvertOverlay, TheCardShowsTheCountdownThenThePrizeOrTheCloseButtonWithTheAdvertsTexts) {
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    const TowerTranslationManager& texts = t.game->TranslationManager();
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(ShippedLayout("house_advert"), canvas), "");
    // One overlay serves all the cases in turn, so each fill must also hide what the case before
    // it had shown.
    TowerUiElement& overlay = *canvas.Instantiate("HouseAdvert", canvas.Root(), "HouseAdvert");

    TowerFullScreenAdvertNow counting = HouseAdvert(TowerAdKind::REWARDED_VIDEO, "ADVERT_HOUSE_VIDEO");
    counting.videoSecondsLeft = 3;
    counting.canSkip = true;
    TowerFullScreenAdvertNow earned = HouseAdvert(TowerAdKind::REWARDED_VIDEO, "ADVERT_HOUSE_VIDEO");
    earned.canFinish = true;
    TowerFullScreenAdvertNow interstitial =
        HouseAdvert(TowerAdKind::INTERSTITIAL, "ADVERT_HOUSE_INTERSTITIAL");
    interstitial.canClose = true;
    // A network's texts are shown as they came; the ads manager made them plain before.
    TowerFullScreenAdvertNow supplied = interstitial;
    // The copy was made after canClose was set and so keeps the close button; only the title and
    // the action's text are replaced.
    supplied.creative.title = {"", "Fresh bread daily"};
    supplied.creative.callToAction = {"", "No thanks"};

    struct Case {
        const char* name;
        TowerFullScreenAdvertNow advert;
        const char* title;
        // No value means that the countdown line must be hidden; its text is then not compared.
        std::optional<std::string> countdown;
        bool isSkipShown;
        bool isFinishShown;
        bool isCloseShown;
        const char* buttonText;
    };
    const Case cases[] = {
        {"video counting down", counting, "A word from the city's builders", "Your reward in 3 s", true,
         false, false, "Continue"},
        {"video earned", earned, "A word from the city's builders", "Reward earned!", false, true, false,
         "Continue"},
        {"interstitial", interstitial, "Three cities, twelve towers", std::nullopt, false, false, true,
         "Close"},
        {"a network's texts", supplied, "Fresh bread daily", std::nullopt, false, false, true, "No thanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerHouseAdvertOverlay::Fill(overlay, c.advert, texts);
        // Reads the element's own flag, not whether its parents are visible.
        const auto shown = [&](const char* path) { return overlay.FindPath(path)->isVisible; };
        EXPECT_EQ(overlay.FindPath("Card/Title")->text->text, c.title);
        EXPECT_EQ(shown("Card/Countdown"), c.countdown.has_value());
        if (c.countdown) {
            EXPECT_EQ(overlay.FindPath("Card/Countdown")->text->text, *c.countdown);
        }
        EXPECT_EQ(shown("Card/Skip"), c.isSkipShown);
        EXPECT_EQ(shown("Card/Finish"), c.isFinishShown);
        EXPECT_EQ(shown("Card/Close"), c.isCloseShown);
        // The finish button's label is read when that button is shown, otherwise the close
        // button's. While the video counts down neither is shown, and the hidden close button must
        // still carry "Continue".
        const char* button = c.isFinishShown ? "Card/Finish/Text" : "Card/Close/Text";
        EXPECT_EQ(overlay.FindPath(button)->text->text, c.buttonText);
    }
}

TEST(TowerTutorialOverlay, TheHandGoesToTheCentreOfAShownElementOrToTheTileThroughTheCamera) {
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(R"({"elements": [
      {"name": "TopBar", "type": "rect", "anchor": "top-left", "pivot": [0, 0], "offset": [10, 20],
       "size": [100, 40], "children": [
        {"name": "Menu", "type": "button", "anchor": "top-left", "pivot": [0, 0], "offset": [0, 0],
         "size": [40, 40]}]},
      {"name": "Hidden", "type": "button", "visible": false, "size": [40, 40]}]})",
                                        canvas),
              "");
    // The window's size must be set before the layout runs, because the elements' places in pixels
    // come from both. The menu button's centre is at 10 + 20 = 30 and 20 + 20 = 40 layout units,
    // which become pixels (60, 80).
    canvas.SetWindow({1080, 1920});
    canvas.Layout();
    TowerCamera camera;
    camera.SetScreenSize({1080, 1920});
    // The size is half the visible height, so 16 units fill the 1920 pixels.
    camera.SetOrthographicSize(8.0f);
    // Tile 3 of floor 4 is at (13.5, 14.5): the camera centred on it sees it in the window's middle.
    camera.SetPosition({13.5f, 14.5f});

    // Makes a guide pointing at one thing. The kind picks which argument counts and the other is
    // ignored; for NONE the guide stays as it was constructed.
    const auto guide = [](TowerTutorialPointerKind kind, const char* element, TowerCoordsFloorTile tile) {
        TowerTutorialGuide g;
        if (kind == TowerTutorialPointerKind::UI_ELEMENT) {
            g.PointAtElement(element);
        } else if (kind == TowerTutorialPointerKind::WORLD_TILE) {
            g.PointAtTile(tile);
        }
        return g;
    };
    using K = TowerTutorialPointerKind;
    struct Case {
        const char* name;
        TowerTutorialGuide guide;
        // In window pixels with y down. No value means that the hand has nowhere to go, which is
        // also the answer for a hidden or unknown element.
        std::optional<TowerVec2> target;
    };
    const Case cases[] = {
        {"nothing", guide(K::NONE, "", {}), std::nullopt},
        // Layout units are doubled on a 1080-wide window.
        {"a button of the top bar", guide(K::UI_ELEMENT, "TopBar/Menu", {}), TowerVec2{60.0f, 80.0f}},
        {"a hidden element", guide(K::UI_ELEMENT, "Hidden", {}), std::nullopt},
        {"an element the screen lacks", guide(K::UI_ELEMENT, "HudMenu/Building", {}), std::nullopt},
        {"the tile in the middle", guide(K::WORLD_TILE, "", {4, 3}), TowerVec2{540.0f, 960.0f}},
        // One floor higher is one unit up: 120 pixels (1920 / 16) nearer the top.
        {"a tile above it", guide(K::WORLD_TILE, "", {5, 3}), TowerVec2{540.0f, 840.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TowerVec2> target = TowerTutorialOverlay::HandTarget(c.guide, canvas, camera);
        // Stops the test on a mismatch, so that below a target found also means a target expected
        // and both can be read.
        ASSERT_EQ(target.has_value(), c.target.has_value());
        if (target) {
            EXPECT_NEAR(target->x, c.target->x, 0.5f);
            EXPECT_NEAR(target->y, c.target->y, 0.5f);
        }
    }
}

// The margin is a tenth of each side on its own: 54 pixels left and right, 96 at the top and
// bottom. So x is near below 54 or above 486, y below 96 or above 864, and one axis is enough. The
// cases stand a pixel or two to each side of these limits, and a point outside the window counts
// as near too.
TEST(TowerTutorialOverlay, AHandWithinATenthOfAWindowsEdgeIsNearIt) {
    const TowerVec2 window{540.0f, 960.0f};
    struct Case {
        TowerVec2 point;
        bool isNear;
    };
    const Case cases[] = {
        {{270.0f, 480.0f}, false}, {{55.0f, 480.0f}, false},  {{53.0f, 480.0f}, true},
        {{488.0f, 480.0f}, true},  {{270.0f, 95.0f}, true},   {{270.0f, 97.0f}, false},
        {{270.0f, 866.0f}, true},  {{270.0f, 863.0f}, false}, {{-10.0f, 480.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowerTutorialOverlay::IsNearWindowEdge(c.point, window), c.isNear)
            << c.point.x << "," << c.point.y;
    }
}
