// The match screen's toasts and notification icons on the engine's test doubles: the toast queue's
// timing as the strip shows it, what a toast's button does (by the building's id, looked up when
// tapped), the icon column's half-second updates and 1.3-second redraws, each icon's look, the notice
// panel's prize lines, and the icons' panels and prizes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TowerScreenTestBed.h"
#include "core/TowerActionResult.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerToast.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerWatchVideoOfferAction.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerUiLayoutLoader.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerMatchToastsUI.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerToastIconLook.h"
#include "screens/TowerToastIconManager.h"
#include "screens/TowerToastIconShake.h"
#include "screens/TowerToastNoticePanel.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"

namespace {

// Unlike a prefix, this path has no slash at its end, because the panel itself is looked up by it
// too; children are added as /Prize or /ButtonPrimary.
constexpr const char* NOTICE = "ModalPanels/PanelToastNotice";

// The city, then the first tower on the real match screen.
class TowerMatchToastsBed {
  public:
    // The match scene has to be registered before the slot is tapped, because that tap makes the
    // engine open it. The factory keeps a pointer to this object and takes its services from the
    // bed's members, so they must outlive the screen. The three frames give the screen time to
    // come up.
    TowerMatchToastsBed() {
        bed.engine.RegisterScreen(std::string(TowerGameManager::SCENE_MATCH), [this] {
            return std::make_unique<TowerMatchScreen>(
                TowerScreenServices{*bed.game, bed.t.fileSaves, bed.sound, bed.toasts, bed.video});
        });
        bed.OpenCity();
        bed.Tap("Slots/Slot0");
        bed.Frames(3);
    }
    // Valid only while the match screen is the active one: for another screen the cast gives null,
    // which is dereferenced at once. A test that leaves for the city must stop using this and the
    // helpers built on it.
    TowerMatchScreen& Screen() { return *dynamic_cast<TowerMatchScreen*>(bed.engine.ActiveScreen()); }
    // Has the same limit: once the tower is left there is no current match to refer to.
    TowerCurrentMatch& Match() { return *bed.game->CurrentMatch(); }
    TowerMatchToastsUI& Ui() { return *Screen().ToastsUI(); }
    // The toast strip's text, or "" while it is hidden.
    std::string Strip() { return bed.IsShown("ToastStrip") ? bed.Text("ToastStrip/Text") : ""; }
    // Goes through the real placing action and returns the new building's id, which the tests need
    // for toasts, sales and views. The check is an EXPECT because a fatal ASSERT can't be used in
    // a function that returns a value.
    int PlaceOffice(int floor, int tile) {
        const TowerActionOutcome placed =
            TowerRunAction(TowerPlaceBuildingAction{"BUILD_OFFICE_SMALL", {floor, tile}}, Match());
        EXPECT_TRUE(placed.IsDone());
        return placed.result.buildingId;
    }

    TowerScreenTestBed bed;
};

}  // namespace

TEST(TowerMatchToasts, ToastsShowOneAtATimeEachForItsFullTime) {
    // A toast to raise, with its time counted from the start of the case.
    struct Raise {
        float atSeconds;
        const char* text;
    };
    // What the strip must show at a given moment. Several looks share one run, so their times have
    // to rise within a case.
    struct Look {
        float atSeconds;
        const char* shown;  // "" for none
    };
    struct Case {
        const char* name;
        std::vector<Raise> raises;
        std::vector<Look> looks;
    };
    // Each toast has 3.5 s of its own, counted from when it appears and not from when it was
    // raised. B, raised at 1.0 s behind A, runs from 3.5 to 7.0 s, hence the looks at 6.9 and 7.1.
    // With three queued, C runs from 7.0 to 10.5 s. After a quiet spell B starts at its own 5.0 s
    // and ends at 8.5 s.
    const std::vector<Case> cases = {
        {"one toast shows 3.5 s", {{0.0f, "A"}}, {{0.1f, "A"}, {3.4f, "A"}, {3.6f, ""}}},
        {"a second waits for the first, then has its own 3.5 s",
         {{0.0f, "A"}, {1.0f, "B"}},
         {{0.5f, "A"}, {3.4f, "A"}, {3.6f, "B"}, {6.9f, "B"}, {7.1f, ""}}},
        {"three queue in the order they came",
         {{0.0f, "A"}, {0.2f, "B"}, {0.4f, "C"}},
         {{3.6f, "B"}, {7.1f, "C"}, {10.6f, ""}}},
        {"one raised after a quiet spell shows at once",
         {{0.0f, "A"}, {5.0f, "B"}},
         {{4.0f, ""}, {5.1f, "B"}, {8.4f, "B"}, {8.6f, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerMatchToastsBed s;
        // A copy, because raised toasts are erased from it while the table stays constant.
        std::vector<Raise> raises = c.raises;
        float elapsed = 0.0f;
        const auto advanceTo = [&](float seconds) {
            // Time moves in whole frames. Half a frame of tolerance keeps the rounding of the
            // summed float from adding or losing a frame near the wanted moment.
            while (elapsed + TowerScreenTestBed::FRAME_SECONDS / 2 < seconds) {
                for (auto it = raises.begin(); it != raises.end();) {
                    // Toasts that are due are raised before the frame runs, so that frame can
                    // already show them. Going through the list in order keeps toasts due together
                    // in the order of the table.
                    if (it->atSeconds <= elapsed + TowerScreenTestBed::FRAME_SECONDS / 2) {
                        s.bed.toasts.ShowBasicToast(it->text);
                        it = raises.erase(it);
                    } else {
                        ++it;
                    }
                }
                s.bed.Frames(1);
                elapsed += TowerScreenTestBed::FRAME_SECONDS;
            }
        };
        for (const Look& look : c.looks) {
            advanceTo(look.atSeconds);
            EXPECT_EQ(s.Strip(), look.shown) << "at " << look.atSeconds << " s";
        }
    }
}

TEST(TowerMatchToasts, AToastsButtonActsOnWhatItNamesLookedUpWhenTapped) {
    // One row describes a toast and everything its button may cause. The effects a row doesn't
    // expect are checked as well, so a toast that also moved the camera or opened a wrong panel
    // would fail.
    struct Case {
        const char* name;
        // Builds the toast late, because the office's id isn't known until the case has placed it.
        std::function<TowerToast(TowerMatchToastsBed&, int office)> toast;
        bool isOfficeGoneBeforeTheTap;
        bool isButtonShown;
        // What the tap did: the building panel asked for the office, the camera sent to a floor.
        bool isOfficePanelAsked;
        // Empty means that no floor is expected. The camera must then stay where it was, unless
        // the row expects the office panel, in which case it goes to the office.
        std::optional<int> cameraFloor;
        bool isQuestPanelShown;
        bool isCityShownAfter = false;
    };
    const std::vector<Case> cases = {
        {"a building toast goes to its building and opens its panel",
         [](TowerMatchToastsBed&, int office) { return TowerToast::BuildingMentioned("Upgraded", office); },
         false, true, true, std::nullopt, false},
        {"a building toast of a building sold does nothing",
         [](TowerMatchToastsBed&, int office) { return TowerToast::BuildingMentioned("Upgraded", office); },
         true, true, false, std::nullopt, false},
        {"a floor toast sends the camera to the floor's middle",
         [](TowerMatchToastsBed&, int) { return TowerToast::FloorMentioned("Floor", 1); }, false, true, false,
         1, false},
        {"a floor toast of a floor outside the tower does nothing",
         [](TowerMatchToastsBed&, int) { return TowerToast::FloorMentioned("Floor", 99); }, false, true,
         false, std::nullopt, false},
        {"a new-quest toast opens the quest",
         [](TowerMatchToastsBed&, int) { return TowerToast::QuestAvailable("New quest"); }, false, true,
         false, std::nullopt, true},
        {"news has no button", [](TowerMatchToastsBed&, int) { return TowerToast::Basic("News", false); },
         false, false, false, std::nullopt, false},
        {"a tower-unlocked toast leaves the tower for the city",
         [](TowerMatchToastsBed&, int) { return TowerToast::TowerUnlocked("Unlocked", "TOWER_02"); }, false,
         true, false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerMatchToastsBed s;
        const int office = s.PlaceOffice(3, 2);
        s.bed.Frames(2);
        s.bed.toasts.ShowToast(c.toast(s, office));
        if (c.isOfficeGoneBeforeTheTap) {
            // The toast has been raised already, so removing the office now leaves it naming an id
            // that no longer exists. Whichever of the two actions the office's present state
            // allows is enough.
            if (!TowerRunAction(TowerSellBuildingAction{office}, s.Match()).IsDone()) {
                ASSERT_TRUE(TowerRunAction(TowerCancelConstructionAction{office}, s.Match()).IsDone());
            }
        }
        s.bed.Frames(2);
        // Taken after the frames and right before the tap, so that any difference later comes from
        // the button.
        const TowerVec2 targetBefore = s.Screen().Camera()->TargetPosition();
        ASSERT_EQ(s.bed.IsShown("ToastStrip/Button"), c.isButtonShown);
        if (!c.isButtonShown) {
            continue;
        }
        s.bed.Tap("ToastStrip/Button");
        // This case ends here, since the match and its screen are gone and the helpers used below
        // would have nothing to refer to.
        if (c.isCityShownAfter) {
            EXPECT_FALSE(s.bed.IsOnMatchScreen());
            EXPECT_EQ(s.bed.game->CurrentMatch(), nullptr);
            continue;
        }
        // Two seconds are less than the 3.5 s a toast lasts, so an empty strip afterwards is the
        // work of the tap and not of the time running out.
        s.bed.Seconds(2.0f);
        EXPECT_EQ(s.Strip(), "") << "the tap takes the toast away";
        const TowerVec2 target = s.Screen().Camera()->TargetPosition();
        // Zero stands for no panel asked for, which is what the rows without an office panel
        // expect, the sold office included.
        EXPECT_EQ(s.Screen().Hooks()->LastBuildingPanelRequested(), c.isOfficePanelAsked ? office : 0);
        if (c.isOfficePanelAsked) {
            const TowerWorldBuilding* view = s.Screen().World()->FindBuildingView(office);
            ASSERT_NE(view, nullptr);
            // The expected place is read from the building's view, so the check doesn't repeat how
            // tiles turn into world positions.
            EXPECT_NEAR(target.x, view->WorldX(), 0.01f);
        } else if (c.cameraFloor) {
            // For floor 1 the camera's target must be at a height of 11.5, that is, 1 + 10.5.
            EXPECT_NEAR(target.y, static_cast<float>(*c.cameraFloor) + 10.5f, 0.01f);
        } else {
            EXPECT_EQ(target, targetBefore) << "the camera stays";
        }
        // The screen's own quest panels (the progress, or the wait while no quest runs yet).
        EXPECT_EQ(s.Screen().Ui()->Panels().ShownPanel().starts_with("PanelQuest"), c.isQuestPanelShown)
            << s.Screen().Ui()->Panels().ShownPanel();
    }
}

TEST(TowerMatchToasts, AFinishedUpgradeIsToldAtMostEveryTwentySecondsAndLaterOnesWait) {
    TowerMatchToastsBed s;
    const int first = s.PlaceOffice(3, 2);
    const int second = s.PlaceOffice(3, 6);
    // A reference into the match's own state. The test fills it as a notice to be told and later
    // reads it to see whether the screen has taken the notice.
    auto& pending = s.Match().Presentation().pendingNotifyModuleUpgradeFinished;
    pending = TowerMatchPresentationState::TowerModuleUpgradeFinishedNotification{first, 0};
    s.bed.Frames(1);
    EXPECT_EQ(s.Strip(), "Upgrade finished on <b>Small Office</b>");
    EXPECT_FALSE(pending.has_value()) << "told";
    // The first notice was told at about 0 s. The second is raised at 5 s, is still waiting at 15
    // s and has been told by 21 s. It waits in the match's pending field, not in the toast queue,
    // which is why the field is what gets checked.
    s.bed.Seconds(5.0f);
    pending = TowerMatchPresentationState::TowerModuleUpgradeFinishedNotification{second, 1};
    s.bed.Seconds(10.0f);
    EXPECT_TRUE(pending.has_value()) << "waits its turn within the 20 s";
    s.bed.Seconds(6.0f);
    EXPECT_FALSE(pending.has_value()) << "told once 20 s have passed";
    // A notice of a building sold meanwhile is dropped without a toast.
    s.bed.Seconds(21.0f);
    // Placed after 21 s of quiet, so the 20 s gap is over and can't be the reason why no toast
    // appears for this office.
    const int gone = s.PlaceOffice(4, 2);
    // The sale is tried only if the cancelling is refused; either way the office is gone before
    // its notice is raised.
    ASSERT_TRUE(TowerRunAction(TowerCancelConstructionAction{gone}, s.Match()).IsDone() ||
                TowerRunAction(TowerSellBuildingAction{gone}, s.Match()).IsDone());
    // Longer than one toast's 3.5 s, so a toast still on the strip has time to go before the strip
    // is expected to be empty.
    s.bed.Seconds(4.0f);
    pending = TowerMatchPresentationState::TowerModuleUpgradeFinishedNotification{gone, 0};
    // Two frames are enough because the gap has passed: the notice is dropped as soon as it is
    // looked at and doesn't wait.
    s.bed.Frames(2);
    EXPECT_FALSE(pending.has_value());
    EXPECT_EQ(s.Strip(), "");
}

namespace {

// Reads the layout from the source tree, so the tests run on the file the game ships. A file that
// can't be opened gives an empty text and no error here; callers therefore compare the loader's
// message with "".
std::string ShippedLayout(std::string_view name) {
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" /
                     (std::string(name) + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything but the kind keeps its default, so a test changes just the fields it is about.
TowerNotificationIcon Icon(TowerToastIconType type) {
    TowerNotificationIcon icon;
    icon.iconType = type;
    return icon;
}

// A quest that hasn't begun, with the minutes left; the icon shows them as a label such as "3
// min".
TowerToastIconEntry QuestCountdown(int minutes) {
    TowerNotificationIcon icon = Icon(TowerToastIconType::TOASTICON_QUEST);
    icon.questTimeLeftMinutes = minutes;
    return TowerToastIconEntry::Notice(icon);
}

// The icon column alone on a canvas of the shipped layout.
struct IconColumn {
    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}};
    TowerUiCanvas canvas;
    std::vector<TowerToastIconEntry> tapped;
    // Held by pointer because it can be made only after the layout has been loaded into the
    // canvas, which happens in the constructor's body.
    std::unique_ptr<TowerToastIconManager> icons;

    IconColumn() {
        EXPECT_EQ(TowerUiLayoutLoader::Load(ShippedLayout(TowerToastIconManager::LAYOUT_NAME), canvas), "");
        icons = std::make_unique<TowerToastIconManager>(
            canvas, t.game->TranslationManager(),
            [this](const TowerToastIconEntry& e) { tapped.push_back(e); });
    }
    // Gives "" both for an icon that isn't there and for one whose label is hidden. The missing
    // label is ruled out first, so its text is never looked up then.
    std::string Label(const std::string& icon) {
        const TowerUiElement* label = canvas.Find("ToastIcons/" + icon + "/Label");
        return label != nullptr && label->isVisible
                   ? canvas.ShownText(*canvas.Find("ToastIcons/" + icon + "/Label/Text"))
                   : "";
    }
};

}  // namespace

TEST(TowerToastIconManager, TheColumnFollowsTheMattersEveryHalfSecondAndRedrawsChangingOnesEvery1_3s) {
    const TowerToastIconEntry gift =
        TowerToastIconEntry::Notice(Icon(TowerToastIconType::TOASTICON_FREE_GIFT));
    const TowerToastIconEntry praise =
        TowerToastIconEntry::Notice(Icon(TowerToastIconType::TOASTICON_GREAT_WORK));
    const TowerToastIconEntry banner =
        TowerToastIconEntry::AdIncome(TowerToastIconEntry::Source::BANNER_INCOME, 9'000.0, 1);
    // The steps of one case work on the same column, so each starts from the icons and the timing
    // the step before left behind.
    struct Step {
        float atSeconds;
        std::vector<TowerToastIconEntry> pending;
        // The matters as the game would report them at this moment, in an order that need not be
        // the order shown.
        std::vector<std::string> shown;
        std::string questLabel;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // At 0.3 s the gift is already pending but the column isn't due until 0.5 s. In the second
    // case the banner is reported first and still goes to the bottom, because icons already
    // standing keep their places. In the third the quest reads 2 minutes at 1.0 s, yet the label
    // stays at 3 until more than 1.3 s have passed since it was drawn at 0.0; the step at 1.5 s
    // shows the change.
    const std::vector<Case> cases = {
        {"a new matter waits for the next half-second update",
         {{0.0f, {QuestCountdown(3)}, {"ToastIcon_TOASTICON_QUEST"}, "3 min"},
          {0.3f, {QuestCountdown(3), gift}, {"ToastIcon_TOASTICON_QUEST"}, "3 min"},
          {0.5f,
           {QuestCountdown(3), gift},
           {"ToastIcon_TOASTICON_QUEST", "ToastIcon_TOASTICON_FREE_GIFT"},
           "3 min"}}},
        {"a gone matter's icon goes and the others keep their order, new ones below",
         {{0.0f,
           {QuestCountdown(3), gift, praise},
           {"ToastIcon_TOASTICON_QUEST", "ToastIcon_TOASTICON_FREE_GIFT", "ToastIcon_TOASTICON_GREAT_WORK"},
           "3 min"},
          {0.5f,
           {banner, QuestCountdown(3), praise},
           {"ToastIcon_TOASTICON_QUEST", "ToastIcon_TOASTICON_GREAT_WORK", "ToastIcon_BANNER_INCOME"},
           "3 min"}}},
        {"the quest's countdown is drawn again only after 1.3 s",
         {{0.0f, {QuestCountdown(3)}, {"ToastIcon_TOASTICON_QUEST"}, "3 min"},
          {1.0f, {QuestCountdown(2)}, {"ToastIcon_TOASTICON_QUEST"}, "3 min"},
          {1.5f, {QuestCountdown(2)}, {"ToastIcon_TOASTICON_QUEST"}, "2 min"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconColumn column;
        for (const Step& step : c.steps) {
            // The time is passed in, so the steps can jump straight to the moments that matter
            // without running frames.
            column.icons->Update(step.atSeconds, [&step] { return step.pending; });
            EXPECT_EQ(column.icons->ShownIconNames(), step.shown) << "at " << step.atSeconds << " s";
            EXPECT_EQ(column.Label("ToastIcon_TOASTICON_QUEST"), step.questLabel)
                << "at " << step.atSeconds << " s";
        }
    }
}

TEST(TowerToastIconManager, ATapHandsOverTheMatterAsItIsNowAndAScreenStartsWithAnEmptyColumn) {
    IconColumn column;
    TowerNotificationIcon gift = Icon(TowerToastIconType::TOASTICON_FREE_GIFT);
    gift.prizeMoney = 100'000.0;
    column.icons->Refresh(0.0f, {TowerToastIconEntry::Notice(gift)});
    // The same kind of matter with a larger prize. Its icon already stands in the column, so what
    // is tested is whether a tap delivers the new 150,000 or the 100,000 it was created with.
    gift.prizeMoney = 150'000.0;
    column.icons->Refresh(0.5f, {TowerToastIconEntry::Notice(gift)});
    const TowerUiElement* icon = column.canvas.Find("ToastIcons/ToastIcon_TOASTICON_FREE_GIFT");
    ASSERT_NE(icon, nullptr);
    // Calls the button's handler directly; no screen position or hit test is involved.
    icon->button->onClick();
    ASSERT_EQ(column.tapped.size(), 1u);
    EXPECT_EQ(column.tapped[0].notice.prizeMoney, 150'000.0);
    // A second manager on the same canvas (the screen opened again) starts with none of the old icons.
    TowerToastIconManager again(column.canvas, column.t.game->TranslationManager(), {});
    EXPECT_TRUE(column.canvas.Find("ToastIcons")->Children().empty());
}

TEST(TowerToastIconLook, EachKindHasItsBackgroundPictureMarkLabelAndPie) {
    using T = TowerToastIconType;
    // Makes an entry of one kind and lets the row change the few fields its look depends on; a row
    // that changes nothing tests the defaults.
    const auto notice = [](T type, const std::function<void(TowerNotificationIcon&)>& fill) {
        TowerNotificationIcon icon;
        icon.iconType = type;
        fill(icon);
        return TowerToastIconEntry::Notice(icon);
    };
    struct Case {
        const char* name;
        TowerToastIconEntry entry;
        // Written in the order background, picture, mark, label, pie. An empty text means there is
        // none, and a pie of -1 means that no pie is drawn, which differs from an empty pie at 0.
        TowerToastIconLook look;
    };
    // The pie grows with a quest and shrinks with an offer: a quest at 75 percent gives 0.75,
    // while an offer with 0.25 of its time gone also gives 0.75, the part that is left. At 100
    // percent the quest's pie is full and the check mark appears.
    const std::vector<Case> cases = {
        {"quest counting down",
         QuestCountdown(4),
         {"toasticon_bg_orange", "icon_quest", "icon_mark_exclamation", "4 min", -1.0f}},
        {"quest 3 of 4 done",
         notice(T::TOASTICON_QUEST, [](auto& i) { i.questProgressPercent = 75; }),
         {"toasticon_bg_orange", "icon_quest", "", "", 0.75f}},
        {"quest done, prize due",
         notice(T::TOASTICON_QUEST, [](auto& i) { i.questProgressPercent = 100; }),
         {"toasticon_bg_orange", "icon_quest", "icon_mark_check", "", 1.0f}},
        {"video offer a quarter gone",
         notice(T::TOASTICON_WATCH_VIDEO, [](auto& i) { i.progressFactor = 0.25f; }),
         {"toasticon_bg_blue", "icon_video", "", "", 0.75f}},
        {"free gift",
         notice(T::TOASTICON_FREE_GIFT, [](auto&) {}),
         {"toasticon_bg_green", "icon_gift", "icon_mark_money", "", -1.0f}},
        {"great work",
         notice(T::TOASTICON_GREAT_WORK, [](auto&) {}),
         {"toasticon_bg_green", "icon_great_work", "icon_mark_money", "", -1.0f}},
        {"missing 25, red",
         notice(T::TOASTICON_NEW_MISSING_BUILDING,
                [](auto& i) {
                    // The label doesn't follow the count this far: 25 is shown as "x 19", while 4
                    // is shown as it is and an unset count gives no label. The red face comes from
                    // its own flag, not from the count.
                    i.missingCount = 25;
                    i.isRedFace = true;
                }),
         {"toasticon_bg_orange", "icon_face_red", "icon_mark_exclamation", "x 19", -1.0f}},
        {"missing 4, yellow",
         notice(T::TOASTICON_NEW_MISSING_BUILDING, [](auto& i) { i.missingCount = 4; }),
         {"toasticon_bg_orange", "icon_face_yellow", "icon_mark_exclamation", "x 4", -1.0f}},
        {"missing none counted",
         notice(T::TOASTICON_NEW_MISSING_BUILDING, [](auto&) {}),
         {"toasticon_bg_orange", "icon_face_yellow", "icon_mark_exclamation", "", -1.0f}},
        {"double income",
         notice(T::TOASTICON_DOUBLE_INCOME_ACTIVE, [](auto&) {}),
         {"toasticon_bg_green", "icon_double_income", "icon_mark_money", "", -1.0f}},
        {"unreachable floor",
         notice(T::TOASTICON_FLOOR_UNREACHABLE, [](auto&) {}),
         {"toasticon_bg_red", "icon_floor_unreachable", "icon_mark_exclamation", "", -1.0f}},
        {"unlocked building",
         notice(T::TOASTICON_UNLOCKED_BUILDING, [](auto&) {}),
         {"toasticon_bg_green", "icon_unlocked_building", "icon_mark_exclamation", "", -1.0f}},
        {"banner income",
         TowerToastIconEntry::AdIncome(TowerToastIconEntry::Source::BANNER_INCOME, 1.0, 0),
         {"toasticon_bg_blue", "icon_income", "icon_mark_money", "", -1.0f}},
        {"billboard income",
         TowerToastIconEntry::AdIncome(TowerToastIconEntry::Source::BILLBOARD_INCOME, 1.0, 0),
         {"toasticon_bg_blue", "icon_money_stack", "icon_mark_money", "", -1.0f}},
    };
    // Needed for its translations, since a label such as "4 min" is worded by the translation
    // manager.
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The look is worked out from the entry and the translations alone, so no canvas or column
        // is needed here.
        const TowerToastIconLook look = TowerToastIconLook::Of(c.entry, t.game->TranslationManager());
        // The fields are compared one by one, so a failure names the part of the look that
        // differs.
        EXPECT_EQ(look.background, c.look.background);
        EXPECT_EQ(look.picture, c.look.picture);
        EXPECT_EQ(look.mark, c.look.mark);
        EXPECT_EQ(look.label, c.look.label);
        EXPECT_FLOAT_EQ(look.pieFill, c.look.pieFill);
    }
}

TEST(TowerToastNoticePanel, APrizeShowsTheLinesItHasSideBySideOrOneInTheMiddle) {
    struct Case {
        const char* name;
        const char* money;
        const char* gems;
        bool isPrizeShown;
        // The place expected for each line, measured from the middle: both lines stand the same
        // distance to either side, and a line alone goes to 0. It has no meaning for a line with
        // no text.
        float moneyX;
        float gemsX;
    };
    const std::vector<Case> cases = {
        {"money and gems side by side", "$100K", "x 1", true, -TowerToastNoticePanel::PRIZE_LINE_OFFSET,
         TowerToastNoticePanel::PRIZE_LINE_OFFSET},
        {"money alone in the middle", "$100K", "", true, 0.0f, 0.0f},
        {"gems alone in the middle", "", "x 1", true, 0.0f, 0.0f},
        {"a prize with nothing in it shows no prize", "", "", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerUiCanvas canvas;
        // Both layouts go into one canvas before the container and the panel are made, because the
        // panel is found below the container's element, as the path ModalPanels/PanelToastNotice
        // shows.
        for (const std::string_view layout :
             {TowerToastNoticePanel::LAYOUT_NAME, TowerModalPanelContainer::LAYOUT_NAME}) {
            ASSERT_EQ(TowerUiLayoutLoader::Load(ShippedLayout(layout), canvas), "");
        }
        TowerModalPanelContainer panels(canvas);
        TowerToastNoticePanel panel(panels);
        int pressed = 0;
        TowerToastNoticeContent content;
        // No text is given for the second button. That is why it must be hidden further down and
        // the first one must move to the middle.
        content.title = "GIFT";
        content.prizeTitle = "Prize:";
        content.moneyText = c.money;
        content.gemsText = c.gems;
        content.primaryText = "OK";
        content.onPrimary = [&pressed] { ++pressed; };
        panel.Show(content);
        const std::string root = "ModalPanels/PanelToastNotice/";
        EXPECT_TRUE(panel.IsShowing());
        EXPECT_EQ(canvas.Find(root + "Prize")->isVisible, c.isPrizeShown);
        // An empty text hides its own line even when the other line keeps the prize visible.
        EXPECT_EQ(canvas.Find(root + "Prize/Money")->isVisible, c.isPrizeShown && *c.money != '\0');
        EXPECT_EQ(canvas.Find(root + "Prize/Gems")->isVisible, c.isPrizeShown && *c.gems != '\0');
        // The place is checked only for a line that has text, since a hidden line may stand
        // anywhere.
        if (*c.money != '\0') {
            EXPECT_FLOAT_EQ(canvas.Find(root + "Prize/Money")->offset.x, c.moneyX);
        }
        if (*c.gems != '\0') {
            EXPECT_FLOAT_EQ(canvas.Find(root + "Prize/Gems")->offset.x, c.gemsX);
        }
        EXPECT_FALSE(canvas.Find(root + "ButtonSecondary")->isVisible) << "one button, in the middle";
        EXPECT_FLOAT_EQ(canvas.Find(root + "ButtonPrimary")->offset.x, 0.0f);
        // One press has to do both things: run the caller's handler once and close the panel,
        // without the handler asking for it.
        canvas.Find(root + "ButtonPrimary")->button->onClick();
        EXPECT_EQ(pressed, 1);
        EXPECT_FALSE(panel.IsShowing()) << "the button closes the panel";
    }
}

namespace {

// Taps an icon of the column, waiting for the column to show it first.
void TapIcon(TowerMatchToastsBed& s, const std::string& icon) {
    // Slightly longer than the column's half-second update, so a matter raised just before the
    // call has its icon by now. The tower plays on meanwhile.
    s.bed.Seconds(0.6f);
    // A failure here ends this helper, not the test that called it, so the tap is skipped and the
    // caller's own checks still run.
    ASSERT_TRUE(s.bed.IsShown("ToastIcons/" + icon)) << icon;
    s.bed.Tap("ToastIcons/" + icon);
}

// Writes the offer straight into the match's state instead of waiting for the game to make one. A
// value of 0 means that the offer doesn't include that kind of reward.
void OfferVideo(TowerCurrentMatch& match, double money, int gems, int people, int minutes) {
    TowerMatchNotificationState& n = match.Notifications();
    n.currentShouldShowToastIconWatchVideo = true;
    // Stamped with the present playing time, so the offer counts as just shown and has its whole
    // time ahead of it.
    n.currentShowToastIconWatchVideoLastShownTime = match.TotalPlayedRealSeconds();
    n.currentShowToastIconWatchVideoMoneyValue = money;
    n.currentShowToastIconWatchVideoGemValue = gems;
    n.currentShowToastIconWatchVideoPeopleValue = people;
    n.currentShowToastIconWatchVideoDoubleIncomeForMinutes = minutes;
}

}  // namespace

TEST(TowerMatchToasts, AGiftPaysOnceAndOneWithNothingInItGivesNothingButGoes) {
    struct Case {
        const char* name;
        double money;
        int gems;
        bool isPrizeShown;
    };
    // The second case has the flag set but nothing to give: the panel must open and the icon must
    // go just the same, with no prize lines and no coin sound.
    for (const Case c : {Case{"money and a gem", 100'000.0, 1, true}, Case{"nothing", 0.0, 0, false}}) {
        SCOPED_TRACE(c.name);
        TowerMatchToastsBed s;
        TowerMatchNotificationState& n = s.Match().Notifications();
        n.currentShouldShowToastIconFreeGift = true;
        n.currentShowToastIconFreeGiftValueMoney = c.money;
        n.currentShowToastIconFreeGiftValueGem = c.gems;
        // Read before the tap, because it is the tap on the icon that pays and not the button on
        // the panel that opens.
        const double money = s.Match().currentMoney;
        TapIcon(s, "ToastIcon_TOASTICON_FREE_GIFT");
        EXPECT_TRUE(s.bed.IsShown(NOTICE));
        EXPECT_EQ(s.bed.IsShown(std::string(NOTICE) + "/Prize"), c.isPrizeShown);
        // The gift is already paid while the panel is still showing. The new tower has no gems, so
        // the total equals the gift.
        EXPECT_EQ(s.bed.Gems(), c.gems);
        EXPECT_NEAR(s.Match().currentMoney - money, c.money, 1.0);
        // The flag goes down with the payment. Were it to stay up, the icon would come back and
        // could be tapped for a second gift.
        EXPECT_FALSE(n.currentShouldShowToastIconFreeGift);
        EXPECT_EQ(s.bed.HasPlayed("money_coins"), c.isPrizeShown);
        s.bed.Tap(std::string(NOTICE) + "/ButtonPrimary");
        // Gives the column one more update after the panel has closed, so an icon that returned or
        // a second payment would show.
        s.bed.Seconds(0.6f);
        EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_TOASTICON_FREE_GIFT"));
        EXPECT_EQ(s.bed.Gems(), c.gems) << "paid once";
    }
}

TEST(TowerMatchToasts, TheVideoOfferPaysWhatItShowedOnceAVideoCanPlay) {
    struct Case {
        const char* name;
        double money;
        int gems;
        int people;
        int minutes;
        // Seconds of play before the offer's play button is pressed; whether a video was watched before.
        float waitSeconds;
        bool hasWatchedJustBefore;
        const char* refusal;  // "" when the video plays
    };
    const std::vector<Case> cases = {
        {"no video loaded yet", 150'000.0, 3, 0, 0, 0.0f, false, "Video not available right now"},
        {"money and gems", 150'000.0, 3, 0, 0, 8.0f, false, ""},
        {"visitors", 0.0, 0, 12, 0, 8.0f, false, ""},
        {"double income", 0.0, 0, 0, 20, 8.0f, false, ""},
        {"a video watched a moment ago", 150'000.0, 3, 0, 0, 8.0f, true, "Please wait a few minutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerMatchToastsBed s;
        s.bed.Seconds(c.waitSeconds);
        if (c.hasWatchedJustBefore) {
            // Set after the wait, so the last video lies only moments back when the play button is
            // pressed.
            s.bed.game->PrefsManager().SetHasWatchedRewardedVideoNow();
        }
        // Made after the wait too, so that those 8 s don't use up the offer's own time.
        OfferVideo(s.Match(), c.money, c.gems, c.people, c.minutes);
        const double money = s.Match().currentMoney;
        // People may already be on their way to the tower, so the reward is measured as the
        // difference from this count.
        const std::size_t waiting = s.Match().VisitorFlow().incomingPeopleByFoot.size();
        TapIcon(s, "ToastIcon_TOASTICON_WATCH_VIDEO");
        ASSERT_TRUE(s.bed.IsShown(NOTICE));
        s.bed.Seconds(0.6f);
        // The icon goes although the prize hasn't been paid: the icon and the prize are separate,
        // and the prize is kept for the panel's buttons.
        EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_TOASTICON_WATCH_VIDEO"))
            << "the icon goes as its panel opens";
        s.bed.Tap(std::string(NOTICE) + "/ButtonPrimary");
        const bool isPlayed = std::string(c.refusal).empty();
        // When no video can play, the player is told why and keeps the prize. The payment checks
        // below don't apply to such a case.
        if (!isPlayed) {
            EXPECT_EQ(s.Strip(), c.refusal);
            EXPECT_TRUE(s.Match().Notifications().HasWatchVideoOfferPrize()) << "the prize waits";
            continue;
        }
        EXPECT_FALSE(s.Match().Notifications().HasWatchVideoOfferPrize());
        EXPECT_EQ(s.bed.Gems(), c.gems);
        EXPECT_NEAR(s.Match().currentMoney - money, c.money, 1.0);
        EXPECT_EQ(s.Match().VisitorFlow().incomingPeopleByFoot.size() - waiting,
                  static_cast<std::size_t>(c.people));
        // Minutes are turned into seconds, so 20 gives 1200. The -1 is the value while no double
        // income has been won.
        EXPECT_EQ(s.Match().Notifications().prizeDoubleIncomeSeconds, c.minutes > 0 ? c.minutes * 60 : -1);
        EXPECT_NE(s.Strip(), "") << "the reward is told";
        // Once paid, nothing more: the offer is gone.
        EXPECT_FALSE(TowerRunAction(TowerWatchVideoOfferAction{}, s.Match()).IsDone());
    }
}

TEST(TowerMatchToasts, RefusingTheVideoOfferDropsItsPrize) {
    TowerMatchToastsBed s;
    OfferVideo(s.Match(), 150'000.0, 3, 0, 0);
    TapIcon(s, "ToastIcon_TOASTICON_WATCH_VIDEO");
    // The second button turns the offer down. In contrast to a video that isn't available, after
    // which the prize waits, this drops the prize for good.
    s.bed.Tap(std::string(NOTICE) + "/ButtonSecondary");
    EXPECT_FALSE(s.bed.IsShown(NOTICE));
    EXPECT_FALSE(s.Match().Notifications().HasWatchVideoOfferPrize());
    // The offer held 3 gems, so a zero shows that refusing didn't pay them.
    EXPECT_EQ(s.bed.Gems(), 0);
}

TEST(TowerMatchToasts, AdIncomeShowsOnceWorthCollectingAndIsCollectedOnce) {
    TowerMatchToastsBed s;
    TowerMatchNotificationState& n = s.Match().Notifications();
    // Read from the match, so the shares below stay on the right side of the fifth whatever the
    // limit is: 0.1 of it is too little to show, 0.5 is enough.
    const double limit = s.Match().AdIncome().GetBannerIncomeLimit();
    n.bannerAccumulatedMoneyIncome = limit * 0.1;
    s.bed.Seconds(0.6f);
    EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_BANNER_INCOME")) << "below a fifth of its limit";
    n.bannerAccumulatedMoneyIncome = limit * 0.5;
    // Half a gem too much on purpose: only whole gems are paid, so 2.5 gives 2.
    n.bannerAccumulatedGemIncome = 2.5f;
    const double money = s.Match().currentMoney;
    TapIcon(s, "ToastIcon_BANNER_INCOME");
    // Unlike the free gift, which pays when its icon is tapped, ad income is paid by the button on
    // the panel.
    EXPECT_EQ(s.bed.Gems(), 0) << "the panel only shows it";
    s.bed.Tap(std::string(NOTICE) + "/ButtonPrimary");
    EXPECT_EQ(s.bed.Gems(), 2);
    EXPECT_NEAR(s.Match().currentMoney - money, limit * 0.5, 1.0);
    // The button that collects leaves a notice open, now with the amounts received, so the panel
    // shows twice for one collection.
    EXPECT_TRUE(s.bed.IsShown(NOTICE)) << "what was received";
    s.bed.Seconds(0.6f);
    // After the next update the icon must be gone, since an income still on offer could be
    // collected again.
    EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_BANNER_INCOME"));
}

TEST(TowerMatchToasts, TheNoticesOfDoubleIncomeAndOfABuildingUnlockedOpenTheirPanels) {
    TowerMatchToastsBed s;
    TowerMatchNotificationState& n = s.Match().Notifications();
    // 50 s left: the panel says a minute.
    n.prizeDoubleIncomeSeconds = 600;
    // Started 550 s ago out of 600, which leaves 50 s. The short wait in the tap helper takes a
    // little more, and the rest is still rounded up to a whole minute.
    n.prizeDoubleIncomeStartTick = s.Match().TotalPlayedRealSeconds() - 550;
    TapIcon(s, "ToastIcon_TOASTICON_DOUBLE_INCOME_ACTIVE");
    // The time left is shown in the prize's money line, although it isn't money.
    EXPECT_EQ(s.bed.Text(std::string(NOTICE) + "/Prize/Money/Text"), "1 min");
    s.bed.Tap(std::string(NOTICE) + "/ButtonPrimary");
    // An unlock in the tower's first seconds is not news; a later one gets its icon until tapped.
    s.Match().Presentation().pendingNotifyBuildingUnlocked = "BUILD_CAFE_SMALL";
    s.bed.Seconds(0.6f);
    EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_TOASTICON_UNLOCKED_BUILDING"));
    // Plays on past the tower's first seconds. The same unlock is then raised anew, so that this
    // time it counts as news.
    s.bed.Seconds(16.0f);
    s.Match().Presentation().pendingNotifyBuildingUnlocked = "BUILD_CAFE_SMALL";
    TapIcon(s, "ToastIcon_TOASTICON_UNLOCKED_BUILDING");
    // The screen's building-unlocked panel.
    EXPECT_TRUE(s.Screen().Ui()->Panels().IsShowing());
    // The name is compared too, because some panel showing wouldn't prove that it is another one
    // than the notice panel.
    EXPECT_NE(s.Screen().Ui()->Panels().ShownPanel(), TowerToastNoticePanel::PANEL_NAME);
    s.bed.Seconds(0.6f);
    // The icon stays until it is tapped and no longer, so one more update of the column must find
    // it gone.
    EXPECT_FALSE(s.bed.IsShown("ToastIcons/ToastIcon_TOASTICON_UNLOCKED_BUILDING"));
}

TEST(TowerMatchToasts, TheBackKeyClosesANoticePanelAndStaysInTheTower) {
    TowerMatchToastsBed s;
    s.Match().Notifications().currentShouldShowToastIconFreeGift = true;
    s.Match().Notifications().currentShowToastIconFreeGiftValueMoney = 100'000.0;
    TapIcon(s, "ToastIcon_TOASTICON_FREE_GIFT");
    ASSERT_TRUE(s.bed.IsShown(NOTICE));
    // One key press is used up by the panel. The player must still be in the tower afterwards and
    // not be taken back to the city by the same press.
    s.bed.Back();
    EXPECT_FALSE(s.bed.IsShown(NOTICE));
    EXPECT_TRUE(s.bed.IsOnMatchScreen());
}

TEST(TowerToastIconShake, TheQuestIconShakesASecondEveryEightSecondsAndBeepsAtMostOnceAMinute) {
    struct Case {
        const char* name;
        bool isWanted;
        // On the same clock as the frames below, which begin at 0; -10 therefore means that the
        // screen had been loaded for ten seconds before the quest's icon first wanted attention.
        float loadedAtSeconds;
        std::vector<float> shakingAt;
        std::vector<float> stillAt;
        int beepsBy70Seconds;
    };
    // Shakes begin at 0, 8, 16 and so on up to 64 s and last one second, so 0.9, 8.0 and 64.5 fall
    // within one while 1.1, 7.9 and 9.1 fall between. A beep at 0 s is withheld just after
    // loading, which leaves one by 70 s; with the screen loaded earlier, it beeps at 0 s and once
    // more after the minute, which makes two.
    const std::vector<Case> cases = {
        {"a quest never opened: no beep in the first seconds, the next a minute on",
         true,
         0.0f,
         {0.0f, 0.9f, 8.0f, 64.5f},
         {1.1f, 7.9f, 9.1f},
         1},
        {"opened already: still and silent", false, 0.0f, {}, {0.0f, 0.5f, 8.2f, 64.5f}, 0},
        {"loaded a while before the quest came: it beeps at once", true, -10.0f, {0.0f}, {1.2f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand with the two parts that move, so the shake is tested without a canvas, a
        // column or a screen.
        TowerUiElement icon("ToastIcon_TOASTICON_QUEST", TowerUiElementKind::BUTTON);
        icon.AddChild("Pie", TowerUiElementKind::IMAGE);
        icon.AddChild("Picture", TowerUiElementKind::IMAGE);
        // A fixed seed makes the random offsets the same on each run.
        TowerRandom random(3);
        TowerToastIconShake shake(c.loadedAtSeconds);
        int beeps = 0;
        std::vector<float> shaking;
        std::vector<float> still;
        // 70 seconds at 30 frames a second, with both ends included, so the last frame falls
        // exactly on 70 s.
        for (int frame = 0; frame <= 70 * 30; ++frame) {
            // Worked out from the frame's number and not summed up, so rounding errors don't grow
            // and the listed times are met.
            const float now = static_cast<float>(frame) / 30.0f;
            shake.Update(now, &icon, c.isWanted, random, [&beeps] { ++beeps; });
            // One part away from its place is enough to count as shaking, and both must be back at
            // 0 to count as still.
            const bool isMoved =
                icon.FindChild("Pie")->offset.x != 0.0f || icon.FindChild("Picture")->offset.x != 0.0f;
            for (const float at : c.shakingAt) {
                // The listed times are multiples of 0.1 s, which is three frames, so each falls on
                // a frame. The tolerance is below half a frame, about 0.017 s, so no neighbouring
                // frame matches as well.
                if (std::fabs(now - at) < 0.01f) {
                    EXPECT_TRUE(isMoved) << "at " << at << " s";
                }
            }
            for (const float at : c.stillAt) {
                if (std::fabs(now - at) < 0.01f) {
                    EXPECT_FALSE(isMoved) << "at " << at << " s";
                }
            }
            // Checked in each frame, not just at the listed times, so a single offset beyond the
            // limit is caught.
            EXPECT_LE(std::fabs(icon.FindChild("Pie")->offset.x), TowerToastIconShake::MAX_OFFSET);
        }
        EXPECT_EQ(beeps, c.beepsBy70Seconds);
    }
}

TEST(TowerMatchToasts, TheCityShowsTheSameStripWithoutAButtonThatWouldGoNowhere) {
    TowerScreenTestBed bed;
    bed.OpenCity();
    // Raised by the action's name and the tower's id. The strip makes a sentence of them, in which
    // TOWER_02 becomes "Tower #2".
    bed.toasts.ShowActionToast("TOWER_UNLOCKED", "TOWER_02");
    bed.Frames(1);
    EXPECT_EQ(bed.Text("ToastStrip/Text"), "Tower #2 unlocked!");
    EXPECT_EQ(bed.Find("ToastStrip/Icon")->image->spriteName, "icon_unlock");
    // In a tower the button of this toast leads to the city, as the table of buttons above shows.
    // Here the player is there already, so the strip leaves it out.
    EXPECT_FALSE(bed.IsShown("ToastStrip/Button"));
}

TEST(TowerMatchToasts, ANoticePanelKeepsTheWorldFromTapsWhileItShows) {
    TowerMatchToastsBed s;
    // Checked before anything opens, so the later true can only come from the notice panel.
    EXPECT_FALSE(s.Screen().Hooks()->IsModalPanelShowing());
    s.Match().Notifications().currentShouldShowToastIconFreeGift = true;
    s.Match().Notifications().currentShowToastIconFreeGiftValueMoney = 100'000.0;
    TapIcon(s, "ToastIcon_TOASTICON_FREE_GIFT");
    EXPECT_TRUE(s.Screen().Hooks()->IsModalPanelShowing());
    s.bed.Tap(std::string(NOTICE) + "/ButtonPrimary");
    // Read right after the tap with no further frames, so the world must take taps again as soon
    // as the panel closes.
    EXPECT_FALSE(s.Screen().Hooks()->IsModalPanelShowing());
}
