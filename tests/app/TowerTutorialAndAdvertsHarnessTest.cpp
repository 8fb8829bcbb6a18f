// The tutorial and the house adverts on the match screen, played through the game program on SDL's
// dummy drivers: a new player's first tower walked by its panels' buttons and by taps where the hand
// points, read back from the UI dumps; the house banner; a rewarded video's countdown, then its prize
// and the button that closes it, or its skip.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "TowerHarnessRun.h"
#include "ads/ITowerAdsPresentation.h"
#include "core/ITowerAdsPort.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerCamera.h"
#include "engine/TowerEngine.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerTutorialOverlay.h"
#include "support/TowerUiDumpTextCheck.h"
#include "tutorial/TowerTutorialManager.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldCoords.h"

namespace {

using S = TowerTutorialStepType;

// Keys the dump's elements by their path, so that a check can ask for one element by name. Should
// two elements share a path, the later one in the dump replaces the earlier. Text that is not
// valid JSON, or an element without a path, throws and so fails the test.
std::map<std::string, nlohmann::json> ElementsOf(const std::string& dump) {
    std::map<std::string, nlohmann::json> elements;
    for (const auto& element : nlohmann::json::parse(dump)) {
        elements[element["path"].get<std::string>()] = element;
    }
    return elements;
}

// A missing element or a missing text gives a marker in angle brackets instead of an error, so a
// failed EXPECT_EQ prints which path was absent and the test goes on to its other checks.
std::string TextOf(const std::map<std::string, nlohmann::json>& elements, const std::string& path) {
    const auto it = elements.find(path);
    return it == elements.end() ? "<" + path + " not shown>" : it->second.value("text", "<no text>");
}

// Where the hand's fingertip is in a dump, in window pixels; nothing when the hand is not shown.
std::optional<TowerVec2> FingertipOf(const std::map<std::string, nlohmann::json>& elements) {
    const auto it = elements.find("Tutorial/Hand");
    if (it == elements.end()) {
        return std::nullopt;
    }
    const nlohmann::json& r = it->second["rect"];
    // HAND_FINGERTIP is a fraction of the hand's rectangle, not a pixel offset, so the result
    // follows the hand at whatever size it is drawn. With x 100, w 40 and a fraction of 0.25, the
    // tip would be at 110.
    return TowerVec2{r["x"].get<float>() + r["w"].get<float>() * TowerTutorialOverlay::HAND_FINGERTIP.x,
                     r["y"].get<float>() + r["h"].get<float>() * TowerTutorialOverlay::HAND_FINGERTIP.y};
}

// Null while another screen is active, such as the city's. The frame observers rely on that to
// pass over frames without a match screen.
TowerMatchScreen* MatchScreenOf(TowerGameApp& app) {
    return dynamic_cast<TowerMatchScreen*>(app.Engine().ActiveScreen());
}

// The cast is to a reference, so a port of another type throws std::bad_cast instead of giving a
// null to check.
TowerTutorialManager& TutorialOf(TowerGameApp& app) {
    return dynamic_cast<TowerTutorialManager&>(app.Game().Ports().tutorial);
}

// A tile's centre in window pixels (top-left origin) through the camera of the frame.
TowerVec2 WindowPointOf(const TowerCamera& camera, TowerCoordsFloorTile tile) {
    // The camera's screen y grows upwards, while the dumps and the taps count from the top, so y
    // is turned over: in a window 800 high, a screen y of 200 becomes 600. Without this the
    // distances to the fingertip would compare two different origins.
    const TowerVec2 screen = camera.WorldToScreen(TowerWorldCoords::GetCenterOfCoords(tile));
    return {screen.x, static_cast<float>(camera.ScreenSize().h) - screen.y};
}

float Distance(TowerVec2 a, TowerVec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The first tower of a new player: the opening, the welcome panel's Next, the offices panel's OK,
// then for the first office the top bar's menu, the HUD menu's build button and the offices' group,
// each tapped where the hand points a second after the one before.
constexpr const char* FIRST_STEPS = R"(5 tap Slots/Slot0
250 tap Tutorial/Panel/Next
300 tap Tutorial/Panel/Ok
350 tap TopBar/ButtonMenu
400 tap HudMenu/ButtonBuild
450 tap BottomBar/BuildGroups/ButtonHotelOffice
)";
// Fifty frames after the last tap of FIRST_STEPS, which leaves time for the placement to start and
// for the hand to move onto the tile. Dumps, the ghost's reading and the later taps are all
// counted from this frame, so moving it moves them together.
constexpr long long HAND_ON_TILE_FRAME = 500;
// One path serves both as a tap's target in a script and as a key in the dumps, so the tests press
// the same button that they check.
constexpr const char* BUILD_BUTTON = "BottomBar/BuildMode/ContainerMainPanel/ButtonBuild";

// What the walk looked like, keyed by frame number, so that a dump can be compared with the state
// of the very frame it was taken on. Reading a frame that was not recorded through operator[] adds
// a default value and raises no error, so a check has to name a frame on which the match was open.
struct WalkRecord {
    std::map<long long, S> steps;
    std::map<long long, TowerVec2> firstTargetOnWindow;
    std::map<long long, TowerVec2> secondTargetOnWindow;
    // The tint of the first office's tile (its placeholder's view).
    std::map<long long, TowerColor> firstTargetTint;
    // Filled on HAND_ON_TILE_FRAME alone; it stays empty if the match is not open on that frame.
    std::string ghostType;
};

// Installs the observer that fills the record while the game runs. It has to be called before Run,
// and the record must stay alive until Run returns, since the observer holds it by reference. The
// expected points are worked out inside the run because they depend on the camera of each frame.
void ObserveWalk(TowerHarnessRun& run, WalkRecord& record) {
    run.app->SetFrameObserver([&record](TowerGameApp& app, long long frame) {
        TowerMatchScreen* screen = MatchScreenOf(app);
        TowerCurrentMatch* match = app.Game().CurrentMatch();
        // Before the slot is tapped and the tower has opened there is no match or no world, and
        // such frames leave no entry in the record.
        if (screen == nullptr || screen->World() == nullptr || match == nullptr) {
            return;
        }
        // Floors are addressed from the ground floor's own index, so the targets stay right
        // wherever the match places its ground floor. Both offices belong on the floor with the
        // next higher index, the first at tile 4 and the second at tile 3.
        const int g = match->GroundFloorIndex();
        record.steps[frame] = TutorialOf(app).CurrentStep();
        record.firstTargetOnWindow[frame] = WindowPointOf(app.Engine().Camera(), {g + 1, 4});
        record.secondTargetOnWindow[frame] = WindowPointOf(app.Engine().Camera(), {g + 1, 3});
        // The tint can be read only once something stands on the tile and its view has a sprite in
        // the scene. Each of these is checked in turn, and a frame that lacks one gets no tint
        // entry.
        if (const TowerBuildingBaseRaw* onTile = match->GetBuildingByCoords(
                {g + 1, 4}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false)) {
            if (const TowerWorldBuilding* view = screen->World()->FindBuildingView(onTile->buildingId)) {
                if (const TowerSceneObject* o = app.Engine().Scene().Find(view->Handle()); o && o->sprite) {
                    record.firstTargetTint[frame] = o->sprite->color;
                }
            }
        }
        // The ghost exists only during placement, so one reading is enough, on the same frame as
        // the hand's dump.
        if (frame == HAND_ON_TILE_FRAME) {
            record.ghostType = screen->World()->SelectedGhostBuildingType();
        }
    });
}

// Whether the hand's fingertip in a dump is on the element of that path.
bool IsHandOn(const std::map<std::string, nlohmann::json>& elements, const std::string& path) {
    const std::optional<TowerVec2> tip = FingertipOf(elements);
    const auto it = elements.find(path);
    // False covers three cases: no hand, no such element, or a hand somewhere else. When a check
    // fails, the dump tells which one it was.
    if (!tip || it == elements.end()) {
        return false;
    }
    const nlohmann::json& r = it->second["rect"];
    // The edges count as inside: an element with x 10 and w 30 accepts a fingertip from 10 to 40.
    return tip->x >= r["x"].get<float>() && tip->x <= r["x"].get<float>() + r["w"].get<float>() &&
           tip->y >= r["y"].get<float>() && tip->y <= r["y"].get<float>() + r["h"].get<float>();
}

}  // namespace

// Walks the whole of FIRST_STEPS in one run and judges it afterwards from the dumps and the
// record. The 540 frames reach past the blink's window, which ends on frame 529.
TEST(TowerTutorialHarness, ANewPlayerFollowsThePanelsAndTheHandThroughTheFirstSteps) {
    std::vector<std::string> options = {"--frames", "540"};
    // Up to the groups, each dump from the welcome panel on falls ten frames before the script's
    // next tap, so it shows the screen that tap is about to meet: the welcome panel at 240 is
    // pressed at 250. A change to the script's frames needs the same change here.
    for (const auto& [frame, name] : std::vector<std::pair<int, std::string>>{{100, "opening"},
                                                                              {240, "welcome"},
                                                                              {290, "offices"},
                                                                              {340, "menu"},
                                                                              {390, "hud"},
                                                                              {440, "groups"},
                                                                              {HAND_ON_TILE_FRAME, "hand"}}) {
        options.insert(options.end(), {"--dump-ui-at", std::to_string(frame), "@" + name + ".json"});
    }
    options.insert(options.end(), {"--screenshot-at", "240", "@welcome.png", "--screenshot-at",
                                   std::to_string(HAND_ON_TILE_FRAME), "@hand.png"});
    // The last argument is true in each run here that plays the tutorial; the advert runs leave it
    // at its default and start without one.
    TowerHarnessRun run("tutorial_first_steps", FIRST_STEPS, options, TowerHarnessRun::DEFAULT_START, false,
                        true);
    WalkRecord record;
    ObserveWalk(run, record);
    run.Run();
    // The dumps are worth reading only if the program ended normally, so the test stops here
    // otherwise.
    ASSERT_EQ(run.exitCode, 0);

    const auto opening = ElementsOf(run.Dump("opening.json"));
    EXPECT_EQ(record.steps[100], S::STEP_1A_SHOWPANEL_BIG_CHAR_WELCOME_BOSS);
    EXPECT_EQ(TextOf(opening, "Tutorial/Opening/Bubble/Text"), "Welcome, boss! Construction complete");
    EXPECT_TRUE(opening.contains("Tutorial/Opening/Character"));
    EXPECT_TRUE(opening.contains("Tutorial/Blocker")) << "the tower takes no tap under the opening";

    const auto welcome = ElementsOf(run.Dump("welcome.json"));
    EXPECT_EQ(record.steps[240], S::STEP_1B_SHOWPANEL_WELCOME);
    EXPECT_EQ(TextOf(welcome, "Tutorial/Panel/Title"), "WELCOME, BOSS!");
    // The welcome panel offers Next and the offices panel offers OK, never both. Checking the
    // absent button as well catches a panel that keeps its predecessor's button.
    EXPECT_TRUE(welcome.contains("Tutorial/Panel/Next"));
    EXPECT_FALSE(welcome.contains("Tutorial/Panel/Ok"));
    EXPECT_FALSE(welcome.contains("Tutorial/Hand")) << "no hand over a panel";

    const auto offices = ElementsOf(run.Dump("offices.json"));
    EXPECT_EQ(record.steps[290], S::STEP_2_SHOWPANEL_TASK_BUILD_OFFICES) << "Next moved on";
    EXPECT_EQ(TextOf(offices, "Tutorial/Panel/Title"), "OFFICES");
    EXPECT_TRUE(offices.contains("Tutorial/Panel/Ok"));
    EXPECT_FALSE(offices.contains("Tutorial/Panel/Next"));
    // Goes over the texts of the three panel dumps; an empty list means no problem was found, and
    // a failure prints the problems with the dump's name.
    for (const char* dump : {"opening.json", "welcome.json", "offices.json"}) {
        EXPECT_EQ(TowerUiDumpTextProblems(run.Dump(dump)), std::vector<std::string>{}) << dump;
    }

    // OK moved on to the first office: the hand shows the way through the menus, one tap at a time.
    const auto menu = ElementsOf(run.Dump("menu.json"));
    EXPECT_EQ(record.steps[340], S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A);
    EXPECT_FALSE(menu.contains("Tutorial/Blocker")) << "the tower and its bars take taps again";
    // Each of these three dumps was taken before the element was tapped, so the hand has to lead
    // the player there and not merely follow the tap.
    EXPECT_TRUE(IsHandOn(menu, "TopBar/ButtonMenu"));
    EXPECT_TRUE(IsHandOn(ElementsOf(run.Dump("hud.json")), "HudMenu/ButtonBuild"));
    EXPECT_TRUE(IsHandOn(ElementsOf(run.Dump("groups.json")), "BottomBar/BuildGroups/ButtonHotelOffice"));

    // In placement the tutorial chose the office's ghost, and the hand points at the office's tile.
    const auto hand = ElementsOf(run.Dump("hand.json"));
    // The step is still the one that began with OK: the way through the menus is part of it, and
    // only a placed office ends it.
    EXPECT_EQ(record.steps[HAND_ON_TILE_FRAME], S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A);
    EXPECT_EQ(record.ghostType, "BUILD_OFFICE_SMALL");
    EXPECT_TRUE(hand.contains(BUILD_BUTTON)) << "the build bar shows";
    const std::optional<TowerVec2> fingertip = FingertipOf(hand);
    ASSERT_TRUE(fingertip) << "the hand shows";
    // The dump and the expected point come from the same frame, so a moving camera cannot part
    // them. Four pixels leave room for rounding and for small movements of the hand.
    EXPECT_LT(Distance(*fingertip, record.firstTargetOnWindow[HAND_ON_TILE_FRAME]), 4.0f)
        << fingertip->x << "," << fingertip->y;

    // Each second the tile blinks green a moment, then takes its own colours back.
    int greenFrames = 0;
    // The window is 30 frames, which is one second at 30 frames a second. A blink of 0.4 s then
    // covers about 12 of them, and the bounds of 9 and 15 allow three frames either way.
    for (long long frame = HAND_ON_TILE_FRAME; frame < HAND_ON_TILE_FRAME + 30; ++frame) {
        const TowerColor tint = record.firstTargetTint[frame];
        // Green needs a high green and a lowered red together. A white tint has a high green too,
        // so testing green alone would count the frames between blinks.
        greenFrames += tint.g > 200 && tint.r < 160 ? 1 : 0;
    }
    EXPECT_GE(greenFrames, 9) << "about 0.4 s of the second";
    EXPECT_LE(greenFrames, 15);
    // The window's last frame has to be back to plain white, which shows that the tint is taken
    // off and not just weakened. This also fixes the blink's place within the window, so shifting
    // HAND_ON_TILE_FRAME can break it.
    EXPECT_EQ(record.firstTargetTint[HAND_ON_TILE_FRAME + 29], TOWER_COLOR_WHITE);
}

// Taps by coordinates instead of by path, because a tile of the tower is not an element of the UI.
// It depends on both runs behaving alike up to the tap: they share the script up to there and the
// same start.
TEST(TowerTutorialHarness, ATapWhereTheHandPointsThenTheBuildButtonTakeTheStepOn) {
    // The first run tells where the hand points; the same run again taps there.
    TowerVec2 fingertip;
    {
        // The scope ends this run before the second one begins; only the fingertip is carried
        // over. Two frames beyond the dump are enough, as nothing later is looked at.
        TowerHarnessRun look("tutorial_look", FIRST_STEPS,
                             {"--frames", std::to_string(HAND_ON_TILE_FRAME + 2), "--dump-ui-at",
                              std::to_string(HAND_ON_TILE_FRAME), "@hand.json"},
                             TowerHarnessRun::DEFAULT_START, false, true);
        look.Run();
        const std::optional<TowerVec2> at = FingertipOf(ElementsOf(look.Dump("hand.json")));
        ASSERT_TRUE(at);
        fingertip = *at;
    }
    // The tap lands on frame 510, ten after the dump that gave its position.
    constexpr long long TAP_FRAME = HAND_ON_TILE_FRAME + 10;
    // Sixty frames, or two seconds at 30 a second, let the hidden hand come back and move to the
    // build button before it is pressed on frame 570.
    constexpr long long BUILD_FRAME = TAP_FRAME + 60;
    // FIRST_STEPS ends with a line break, so the added tap starts a line of its own. The script
    // takes whole pixels, and rounding keeps the tap within half a pixel of the fingertip on each
    // axis: 412.6 becomes 413, where a plain cast would give 412.
    const std::string script = std::string(FIRST_STEPS) + std::to_string(TAP_FRAME) + " tap " +
                               std::to_string(static_cast<int>(std::lround(fingertip.x))) + " " +
                               std::to_string(static_cast<int>(std::lround(fingertip.y))) + "\n" +
                               std::to_string(BUILD_FRAME) + " tap " + BUILD_BUTTON + "\n";
    // Frame 640, seventy after the build button, when the next step has begun and its hand has
    // settled on the second tile.
    const long long last = BUILD_FRAME + 70;
    TowerHarnessRun run("tutorial_follow", script,
                        {"--frames", std::to_string(last + 2), "--dump-ui-at", std::to_string(TAP_FRAME + 2),
                         "@after_tap.json", "--dump-ui-at", std::to_string(BUILD_FRAME - 2),
                         "@ghost_on_target.json", "--dump-ui-at", std::to_string(last), "@next_office.json",
                         "--screenshot-at", std::to_string(BUILD_FRAME - 2), "@ghost_on_target.png"},
                        TowerHarnessRun::DEFAULT_START, false, true);
    WalkRecord record;
    ObserveWalk(run, record);
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
    // The match belongs to the app, which lives as long as the run object, so it can still be read
    // after Run has returned.
    TowerCurrentMatch* match = run.app->Game().CurrentMatch();
    ASSERT_NE(match, nullptr);
    // The first target's coordinates again, as in ObserveWalk: the building has to stand where the
    // hand pointed, not just anywhere in the tower.
    const TowerBuildingBaseRaw* office = match->GetBuildingByCoords(
        {match->GroundFloorIndex() + 1, 4}, true, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);

    EXPECT_FALSE(FingertipOf(ElementsOf(run.Dump("after_tap.json"))).has_value())
        << "a tap on the world hides the hand until the next second";
    EXPECT_TRUE(IsHandOn(ElementsOf(run.Dump("ghost_on_target.json")), BUILD_BUTTON))
        << "with the ghost on its tile the hand points at the build button";
    ASSERT_NE(office, nullptr) << "the build button placed the office where the tutorial asked";
    EXPECT_EQ(office->TypeCode(), "BUILD_OFFICE_SMALL");
    // Placing the office is what moves the tutorial from slot A to slot B; the hand is then
    // checked against tile 3 instead of tile 4.
    EXPECT_EQ(record.steps[last], S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B);
    const std::optional<TowerVec2> next = FingertipOf(ElementsOf(run.Dump("next_office.json")));
    ASSERT_TRUE(next) << "the hand points at the second office's tile";
    EXPECT_LT(Distance(*next, record.secondTargetOnWindow[last]), 4.0f) << next->x << "," << next->y;
}

namespace {

// The first tower played by a player who went through the tutorial: the gems in the top bar open the
// shop, and its video button starts a rewarded video for gems at frame 311 (the press's release), once
// the local client has loaded one.
constexpr long long VIDEO_FRAME = 311;
// A std::string, so that each test can append its own last tap with a plus. It ends with a line
// break for that reason.
const std::string OPEN_SHOP_AND_WATCH =
    "5 tap Slots/Slot0\n290 tap TopBar/Gems\n310 tap "
    "ModalPanels/PanelShopGems/Offers/ShopPack_PACK_SMALL_VIDEO/ButtonWatch\n";

// The gems are kept for each frame with a match open, so a payment can be placed between two
// frames. isStarted stays false unless a rewarded video was on screen just after the press, which
// keeps the skip test from passing when no video ever opened.
struct VideoRecord {
    bool isStarted = false;
    std::map<long long, int> gems;
};

// Like ObserveWalk, it goes in before Run and needs the record to outlive the run.
void ObserveVideo(TowerHarnessRun& run, VideoRecord& record) {
    run.app->SetFrameObserver([&record](TowerGameApp& app, long long frame) {
        if (app.Game().CurrentMatch() == nullptr) {
            return;
        }
        record.gems[frame] = app.Game().PrefsManager().GetPremiumCurrency();
        // One frame after the release, so that the press has been handled by the time the advert
        // is asked for.
        if (frame == VIDEO_FRAME + 1) {
            const auto advert =
                dynamic_cast<ITowerAdsPresentation&>(app.Game().Ports().ads).GetFullScreenAdvertNow();
            // Both parts matter: a full-screen advert has to be there, and it has to be the
            // rewarded kind, since another kind would not stand for the shop's video.
            record.isStarted = advert && advert->kind == TowerAdKind::REWARDED_VIDEO;
        }
    });
}

}  // namespace

// The frames follow a countdown of about five seconds at 30 frames a second, ending near
// VIDEO_FRAME + 150. At +35, some 1.2 s in, about 3.8 s are left and the card says 4. At +140
// nothing is paid yet, at +155 the prize is there, at +160 the button is tapped and at +190 the
// card is gone.
TEST(TowerHouseAdvertHarness, ARewardedVideoCountsDownPaysItsPrizeAtTheEndAndItsButtonClosesIt) {
    const std::string script =
        OPEN_SHOP_AND_WATCH + std::to_string(VIDEO_FRAME + 160) + " tap HouseAdvert/Card/Finish\n";
    TowerHarnessRun run("advert_video", script,
                        {"--frames",
                         std::to_string(VIDEO_FRAME + 200),
                         "--dump-ui-at",
                         "100",
                         "@banner.json",
                         "--dump-ui-at",
                         std::to_string(VIDEO_FRAME + 35),
                         "@countdown.json",
                         "--dump-ui-at",
                         std::to_string(VIDEO_FRAME + 155),
                         "@earned.json",
                         "--dump-ui-at",
                         std::to_string(VIDEO_FRAME + 190),
                         "@after.json",
                         "--screenshot-at",
                         "100",
                         "@banner.png",
                         "--screenshot-at",
                         std::to_string(VIDEO_FRAME + 35),
                         "@countdown.png",
                         "--screenshot-at",
                         std::to_string(VIDEO_FRAME + 155),
                         "@earned.png"});
    VideoRecord record;
    ObserveVideo(run, record);
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(record.isStarted);

    // The house banner shows in the strip the top bar leaves for it, in its middle.
    const auto banner = ElementsOf(run.Dump("banner.json"));
    ASSERT_TRUE(banner.contains("BannerStrip/HouseBanner"));
    const nlohmann::json& drawn = banner.at("BannerStrip/HouseBanner")["rect"];
    const nlohmann::json& place = banner.at("BannerStrip")["rect"];
    EXPECT_NEAR(drawn["h"].get<float>(), 50.0f, 1.0f) << "a standard banner at phone size";
    // Compares the vertical centres, top plus half the height, because the banner may be lower
    // than its strip. A strip at y 100 and 60 high has its middle at 130, and so does a banner of
    // 50 at y 105.
    EXPECT_NEAR(drawn["y"].get<float>() + drawn["h"].get<float>() * 0.5f,
                place["y"].get<float>() + place["h"].get<float>() * 0.5f, 1.0f);
    // Across, the banner takes the strip's whole width, so left edge and width must match exactly.
    EXPECT_EQ(drawn["x"], place["x"]);
    EXPECT_EQ(drawn["w"], place["w"]);
    EXPECT_EQ(TextOf(banner, "BannerStrip/HouseBanner/Title"), "More towers are waiting");
    EXPECT_FALSE(banner.contains("BannerStrip/ButtonCollect")) << "nothing to collect over the banner";

    const auto countdown = ElementsOf(run.Dump("countdown.json"));
    EXPECT_EQ(TextOf(countdown, "HouseAdvert/Card/Countdown"), "Your reward in 4 s");
    EXPECT_EQ(TextOf(countdown, "HouseAdvert/Card/Title"), "A word from the city's builders");
    // Skip and Finish take turns: Skip is there while the countdown runs and Finish once the prize
    // is earned. The earned dump checks the reverse.
    EXPECT_TRUE(countdown.contains("HouseAdvert/Card/Skip"));
    EXPECT_FALSE(countdown.contains("HouseAdvert/Card/Finish")) << "no prize before the countdown ends";

    const auto earned = ElementsOf(run.Dump("earned.json"));
    EXPECT_EQ(TextOf(earned, "HouseAdvert/Card/Countdown"), "Reward earned!");
    EXPECT_EQ(TextOf(earned, "HouseAdvert/Card/Finish/Text"), "Continue");
    EXPECT_FALSE(earned.contains("HouseAdvert/Card/Skip"));
    for (const char* dump : {"banner.json", "countdown.json", "earned.json"}) {
        EXPECT_EQ(TowerUiDumpTextProblems(run.Dump(dump)), std::vector<std::string>{}) << dump;
    }
    // The amounts are compared with the gems held when the video began, so the test does not
    // depend on what a player starts with: from 10 the expected end is 13.
    EXPECT_EQ(record.gems[VIDEO_FRAME + 140], record.gems[VIDEO_FRAME]) << "nothing paid before the end";
    EXPECT_EQ(record.gems[VIDEO_FRAME + 155], record.gems[VIDEO_FRAME] + 3) << "the gem shop's prize";

    EXPECT_FALSE(ElementsOf(run.Dump("after.json")).contains("HouseAdvert")) << "the button closed it";
    // Read again after the closing tap, because the prize is paid at the countdown's end and
    // closing must not add a second one.
    EXPECT_EQ(record.gems[VIDEO_FRAME + 190], record.gems[VIDEO_FRAME] + 3) << "paid once";
}

// The skip comes at VIDEO_FRAME + 60, well inside the countdown, which would end near +150. The
// run goes on to +300 so that a countdown still ticking behind the closed card would have time to
// pay and be noticed.
TEST(TowerHouseAdvertHarness, ASkippedVideoClosesAndPaysNothingInSpanishToo) {
    // Spanish has the longest texts: they fit the card as well.
    const std::string script =
        OPEN_SHOP_AND_WATCH + std::to_string(VIDEO_FRAME + 60) + " tap HouseAdvert/Card/Skip\n";
    TowerHarnessRun run("advert_skip", script,
                        {"--frames", std::to_string(VIDEO_FRAME + 300), "--lang", "ES", "--dump-ui-at",
                         std::to_string(VIDEO_FRAME + 30), "@countdown.json", "--dump-ui-at",
                         std::to_string(VIDEO_FRAME + 90), "@skipped.json"});
    VideoRecord record;
    ObserveVideo(run, record);
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(record.isStarted);
    // Taken before the skip: the card has to be read while it is still open, and the later dump
    // shows that it has gone.
    const auto countdown = ElementsOf(run.Dump("countdown.json"));
    EXPECT_EQ(TextOf(countdown, "HouseAdvert/Card/Skip/TextAdvertSkip"), "Omitir (sin premio)");
    EXPECT_EQ(TextOf(countdown, "HouseAdvert/Card/Countdown"), "Tu premio en 4 s");
    EXPECT_EQ(TowerUiDumpTextProblems(run.Dump("countdown.json")), std::vector<std::string>{});
    EXPECT_FALSE(ElementsOf(run.Dump("skipped.json")).contains("HouseAdvert"));
    // Equal to the gems at the start of the video, so neither the skip itself nor the time after
    // it paid anything.
    EXPECT_EQ(record.gems[VIDEO_FRAME + 299], record.gems[VIDEO_FRAME]) << "long after the countdown's end";
}

// Puts a billboard into the match directly instead of building it through the menus, then asks the
// adverts port about it twice, once right away and once near the run's end.
TEST(TowerHouseAdvertHarness, ABillboardShowsAHouseAdvertOnceItsNativeLoads) {
    TowerHarnessRun run("advert_billboard", "5 tap Slots/Slot0\n",
                        {"--frames", "300", "--screenshot-at", "290", "@billboard.png"});
    int billboardId = 0;
    // Both flags start at the value that fails the test, and so does the id of 0. If the observer
    // never reaches one of its frames with a match open, the checks below notice it.
    bool isShownAtFirst = true;
    bool isShownLater = false;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        TowerMatchScreen* screen = MatchScreenOf(app);
        TowerCurrentMatch* match = app.Game().CurrentMatch();
        if (screen == nullptr || screen->World() == nullptr || match == nullptr) {
            return;
        }
        // Five frames after the slot is tapped, by when the match has to be open; if it is not,
        // the frame is passed over and billboardId stays 0.
        if (frame == 10) {
            const TowerCoordsFloorTile at{match->GroundFloorIndex() + 1, 2};
            match->AddInitialFreeBuilding("BUILD_BILLBOARD", at.floorIndex, at.tileIndex);
            // Read straight after the building is added, before another one could take its place
            // as the last used id.
            billboardId = match->lastUsedBuildingId;
            const TowerVec2 centre = TowerWorldCoords::GetCenterOfBlock(at, 4, 2);
            // Brings the camera to the billboard so that the screenshot at frame 290 shows it. The
            // centre is set at once, without a glide.
            screen->Camera()->SetCameraTargetZoomToValue(
                4.0f, TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_VERYFAST, false);
            screen->Camera()->SetTargetCameraCenterTo(centre.x, centre.y,
                                                      TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        } else if (frame == 12) {
            isShownAtFirst = app.Game().Ports().ads.IsNativeAdShownOnBillboard(billboardId);
        } else if (frame == 290) {
            isShownLater = app.Game().Ports().ads.IsNativeAdShownOnBillboard(billboardId);
        }
    });
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_NE(billboardId, 0);
    EXPECT_FALSE(isShownAtFirst) << "a new billboard waits for its advert";
    EXPECT_TRUE(isShownLater) << "the local client fills the billboard's native within seconds";
}

// Leaves on frame 340 and enters the same slot again on frame 360. Frame 339 is therefore the last
// of the first visit, 350 falls in the city between the two, and 470 is well into the second.
TEST(TowerTutorialHarness, LeavingTheFirstTowerMidwayEndsTheTutorialUnsavedAndTheTowerStartsItAgain) {
    const std::string script =
        "5 tap Slots/Slot0\n250 tap Tutorial/Panel/Next\n300 tap Tutorial/Panel/Ok\n"
        "340 tap TopBar/Back\n360 tap Slots/Slot0\n";
    TowerHarnessRun run(
        "tutorial_left", script,
        {"--frames", "500", "--dump-ui-at", "350", "@city.json", "--dump-ui-at", "470", "@again.json"},
        TowerHarnessRun::DEFAULT_START, false, true);
    std::map<long long, S> steps;
    std::map<long long, int> tutorialMatchIds;
    // Unlike ObserveWalk, this one does not wait for a match, because the frames in the city,
    // where the tutorial must be off, are the ones in question.
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        const TowerTutorialManager& tutorial = TutorialOf(app);
        steps[frame] = tutorial.CurrentStep();
        // Zero stands for no tutorial running, so an id left over from the ended one cannot be
        // mistaken for a live one.
        tutorialMatchIds[frame] = tutorial.IsTutorialEnabled() ? tutorial.TutorialMatchId() : 0;
    });
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
    // Makes sure the tower was left in the middle of the tutorial, after both panels and before
    // the first office; otherwise the checks on its end would prove little.
    EXPECT_EQ(steps[339], S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A);
    EXPECT_EQ(tutorialMatchIds[350], 0) << "the tutorial ended with its tower";
    EXPECT_TRUE(ElementsOf(run.Dump("city.json")).contains("Slots/Slot0"));
    // A run without the tutorial saves its tower into this folder (the video runs above do).
    const std::filesystem::path saves = run.folder / "data" / "saves";
    // A folder that was never made and an empty one both mean that nothing was saved. The
    // existence test has to come first, as is_empty throws on a path that does not exist.
    EXPECT_TRUE(!std::filesystem::exists(saves) || std::filesystem::is_empty(saves))
        << "nothing of the tower was saved while the tutorial ran, not even when the game closed";
    EXPECT_TRUE(ElementsOf(run.Dump("again.json")).contains("Tutorial/Opening"))
        << "the tower starts the tutorial from its opening again";
    EXPECT_NE(tutorialMatchIds[470], 0);
    // A different id shows that the second visit made a new match and did not resume the one that
    // was left.
    EXPECT_NE(tutorialMatchIds[470], tutorialMatchIds[339]) << "a new tower, with a new id";
}

// Only the three panel dumps are needed, so the run stops at 292 frames. Of FIRST_STEPS just the
// slot and Next are reached; the taps from frame 300 on never happen.
TEST(TowerTutorialHarness, ThePanelsSpeakPortugueseAndSpanishAndFitAPhone) {
    // The texts expected in one language, in the order in which the player meets them.
    struct Case {
        const char* language;
        const char* bubble;
        const char* welcomeTitle;
        const char* next;
        const char* officesTitle;
        const char* ok;
    };
    const Case cases[] = {
        {"PT", "Bem-vindo, chefe! Obra concluída", "BEM-VINDO, CHEFE!", "Próximo", "ESCRITÓRIOS", "Entendi"},
        {"ES", "¡Bienvenido, jefe! Obra terminada", "¡BIENVENIDO, JEFE!", "Siguiente", "OFICINAS",
         "Entendido"},
    };
    for (const Case& c : cases) {
        // Adds the language to each failure message inside the loop, since both languages fail on
        // the same source lines.
        SCOPED_TRACE(c.language);
        // The language is part of the run's name, so the two runs do not share one.
        TowerHarnessRun run(std::string("tutorial_") + c.language, FIRST_STEPS,
                            {"--frames", "292", "--lang", c.language, "--dump-ui-at", "100", "@opening.json",
                             "--dump-ui-at", "240", "@welcome.json", "--dump-ui-at", "290", "@offices.json"},
                            TowerHarnessRun::DEFAULT_START, false, true);
        run.Run();
        ASSERT_EQ(run.exitCode, 0);
        const auto opening = ElementsOf(run.Dump("opening.json"));
        const auto welcome = ElementsOf(run.Dump("welcome.json"));
        const auto offices = ElementsOf(run.Dump("offices.json"));
        EXPECT_EQ(TextOf(opening, "Tutorial/Opening/Bubble/Text"), c.bubble);
        EXPECT_EQ(TextOf(welcome, "Tutorial/Panel/Title"), c.welcomeTitle);
        // The caption is an element of its own below the button, so its path is one level longer
        // than the one that gets tapped.
        EXPECT_EQ(TextOf(welcome, "Tutorial/Panel/Next/TextTutorialButtonNext"), c.next);
        EXPECT_EQ(TextOf(offices, "Tutorial/Panel/Title"), c.officesTitle);
        EXPECT_EQ(TextOf(offices, "Tutorial/Panel/Ok/TextTutorialButtonOk"), c.ok);
        for (const char* dump : {"opening.json", "welcome.json", "offices.json"}) {
            EXPECT_EQ(TowerUiDumpTextProblems(run.Dump(dump)), std::vector<std::string>{}) << dump;
        }
    }
}
