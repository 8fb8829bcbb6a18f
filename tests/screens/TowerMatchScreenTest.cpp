// The match screen's interface on the engine's test doubles: the money counter, the hearts and the
// clock's icon as tables, then the screen itself: the back key in every state, the build menu's
// edge cases, the building panel's presses asked again at the press, the catch-up card, a tower that
// cannot be read, and leaving through the forced save.

#include <gtest/gtest.h>

#include "TowerScreenTestBed.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveSetFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "screens/ITowerMatchPanels.h"
#include "screens/TowerBuildMenuGroupList.h"
#include "screens/TowerBuildingModulesTab.h"
#include "screens/TowerBuildingPanel.h"
#include "screens/TowerMatchBottomBars.h"
#include "screens/TowerMatchBuildMenu.h"
#include "screens/TowerMatchCatchUpOverlay.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchHudMenu.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerMatchTopBar.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerModuleInfoUiBlock.h"
#include "screens/TowerMoneyCounter.h"
#include "screens/TowerPanelShopGemsUIScript.h"
#include "screens/TowerRatingHearts.h"
#include "services/TowerSoundManager.h"
#include "support/TowerSaveDamage.h"
#include "text/TowerUtils.h"
#include "view/TowerMatchControllerWorld.h"

namespace {

using Mode = TowerUIMatchScreenMode;
using Heart = TowerRatingHearts::Heart;
// Path prefix of the building panel's elements. Tests wrap it in std::string before appending a
// tab or row path, because two character arrays cannot be joined with +.
constexpr const char* PANEL = "ModalPanels/PanelBuilding";

// The bed with the real match screen in place of its stand-in.
struct MatchBed {
    MatchBed() {
        // The factory builds a new screen when the engine asks for this scene, so a reference
        // taken from Screen() or Ui() belongs to one visit and must be fetched again after leaving
        // and reopening. The lambda holds this, so a MatchBed must stay where it was constructed.
        bed.engine.RegisterScreen(std::string(TowerGameManager::SCENE_MATCH), [this] {
            return std::make_unique<TowerMatchScreen>(
                TowerScreenServices{*bed.game, bed.t.fileSaves, bed.sound, bed.toasts, bed.video});
        });
    }
    // The first tower, opened and playing.
    TowerMatchScreen& Open() {
        // The slot and the pending start are set before the load because the new screen acts on
        // them. With isPendingStartMatch false the same load ends on the start screen with a match
        // that is not live yet.
        bed.game->selectedTowerSlot = TowerTowerSlot::TOWER_01;
        bed.game->isPendingStartMatch = true;
        bed.engine.LoadScreen(TowerGameManager::SCENE_MATCH);
        bed.Frames(3);
        return Screen();
    }
    TowerMatchScreen& Screen() {
        // Another screen, such as the city, may be active after leaving or after a failed load.
        // Throwing then fails the one test with a readable message instead of going on with a null
        // pointer.
        auto* screen = dynamic_cast<TowerMatchScreen*>(bed.engine.ActiveScreen());
        if (screen == nullptr) {
            throw TowerError("the match screen is not showing");
        }
        return *screen;
    }
    // Ui() and Match() dereference without a check, so they are for use while a match is open.
    // After the player leaves, CurrentMatch() is null and has to be tested through bed.game.
    TowerMatchControllerUI& Ui() { return *Screen().Ui(); }
    TowerCurrentMatch& Match() { return *bed.game->CurrentMatch(); }
    // A finished small office on the first floor above the lobby.
    TowerBuildingBaseRaw& FinishedOffice(int tile = 3) {
        // Places the office through the same kind of action the game runs, so money, unlocking and
        // free tiles count here too. Two offices in one test need different tiles: the callers use
        // 3 and 5 on the same floor.
        TowerCurrentMatch& match = Match();
        const int floor = match.GetTowerDef().indexOfGroundFloor + 1;
        const auto outcome =
            TowerRunAction(TowerPlaceBuildingAction{"BUILD_OFFICE_SMALL", {floor, tile}}, match);
        // The refusal is read only when the action was not done, and its text key goes into the
        // exception so that a failed setup explains itself.
        if (!outcome.IsDone()) {
            throw TowerError("the office could not be placed: " + outcome.refusal->textKey);
        }
        TowerBuildingBaseRaw& office = *match.GetBuildingById(outcome.result.buildingId);
        // A tiny remainder instead of zero leaves the last moment of construction to the
        // simulation, which completes it during the frames that follow, along with whatever the
        // match does on completion.
        office.baseConstructionTimeLeftSecs = 0.01f;
        bed.Frames(40);
        return office;
    }
    std::string ShownToast() {
        // No toast becomes an empty string, so a test can check both for silence and for a text
        // without handling a null pointer.
        const TowerToast* toast = bed.toasts.GetShownToast();
        return toast == nullptr ? "" : toast->text;
    }

    TowerScreenTestBed bed;
};

// Panels that only count what they were asked to open.
class TowerRecordingMatchPanels final : public ITowerMatchPanels {
  public:
    // Each override appends a short word to one list, so a test can check which panel was asked
    // for, in which order, and that nothing else was. No panel really appears, so
    // IsModalPanelShowing() does not change through these calls alone.
    void ShowQuestPanel() override { opened.push_back("quest"); }
    void ShowPanelQuestProgress(bool) override { opened.push_back("quest progress"); }
    void ShowPanelQuestWaitForNextQuest() override { opened.push_back("quest wait"); }
    void ShowPanelSettings() override { opened.push_back("settings"); }
    void ShowPanelSelectVIP() override { opened.push_back("vip"); }
    void ShowPanelRateTheGame() override { opened.push_back("rate"); }
    void ShowPanelAboutBuildingTemplate(const std::string& type, bool) override {
        opened.push_back("about " + type);
        // Calling an empty std::function throws, so the hook runs only when a test has set it. It
        // runs after the entry is recorded.
        if (onAbout) {
            onAbout();
        }
    }
    void ShowUnlockedBuildingPrePanel(const std::string& type) override {
        opened.push_back("unlocked " + type);
    }
    void ShowPanelExplainDoubleClickOnBuilding() override { opened.push_back("double click"); }
    bool IsShowingAnyPanel() const override { return false; }
    std::vector<std::string> opened;
    std::function<void()> onAbout;
};

}  // namespace

TEST(TowerMoneyCounter, SmallChangesShowAtOnceLargeOnesRunAndAFortuneKeepsItsTextForItsLastDigits) {
    struct Case {
        const char* name;
        double from;
        double to;
        float secondsLater;
        bool isRedrawn;
        bool isExact;
    };
    // Each row steps a fresh counter twice: first with the old amount at time 0, then with the new
    // one at secondsLater. For example, 3,000,000 to 3,001,000 is not redrawn at 1 s; at 3 s it
    // is, but the number drawn is still on its way. isExact matters only in rows that redraw.
    const Case cases[] = {
        {"half a coin never redraws", 1000.0, 1000.5, 0.1f, false, false},
        {"fifty shows at once", 1000.0, 1050.0, 0.1f, true, true},
        {"ten thousand runs toward the new value", 1000.0, 11000.0, 0.1f, true, false},
        {"a fortune keeps its text within 2.5 s", 3'000'000.0, 3'001'000.0, 1.0f, false, false},
        {"a fortune redraws after 2.5 s", 3'000'000.0, 3'001'000.0, 3.0f, true, false},
    };
    for (const Case& c : cases) {
        TowerMoneyCounter counter;
        // The first step has to return the amount unchanged, with no run up from zero. An empty
        // optional compares unequal to any number, so this also fails if nothing is drawn.
        ASSERT_EQ(counter.Step(c.from, 1.0f / 30.0f, 0.0f), c.from) << c.name;
        const std::optional<double> shown = counter.Step(c.to, 1.0f / 30.0f, c.secondsLater);
        EXPECT_EQ(shown.has_value(), c.isRedrawn) << c.name;
        if (shown) {
            // Compares two truths: whether the drawn number is already the target, and whether it
            // should be. A jump of 50 must land on 1050 at once, while one of 10,000 must still be
            // short of 11,000 after a single frame.
            EXPECT_EQ(*shown == c.to, c.isExact) << c.name;
        }
    }
    // The run reaches the value in a few seconds of frames, never passing it.
    TowerMoneyCounter counter;
    counter.Step(1000.0, 0.0f, 0.0f);
    double last = 1000.0;
    int frames = 0;
    // The limit of 1000 frames, about 33 s at 30 frames a second, ends the loop if the counter
    // stalls short of the target; the check on frames below then fails instead of the test
    // hanging.
    while (counter.LastDrawnMoneyValue() != 11000.0 && frames < 1000) {
        // The frame number is raised inside the call, so the clock starts at 1/30 s and moves on
        // with the frame time handed over beside it. The two must agree, since the counter
        // receives both.
        const auto shown = counter.Step(11000.0, 1.0f / 30.0f, static_cast<float>(++frames) / 30.0f);
        ASSERT_TRUE(shown);
        // Strictly greater, so each frame of the run has to show progress; a repeated number would
        // fail as much as a step backwards.
        EXPECT_GT(*shown, last);
        EXPECT_LE(*shown, 11000.0);
        last = *shown;
    }
    // More than ten frames proves that the amount really runs; a counter that jumped to the target
    // would finish in one.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 1000);
}

TEST(TowerRatingHearts, AFifthOfTheRatingPerHeartAndAHalfHeartFromHalfOfOne) {
    struct Case {
        float rating;
        std::array<Heart, 5> hearts;
    };
    constexpr Heart F = Heart::FULL;
    constexpr Heart H = Heart::HALF;
    constexpr Heart E = Heart::EMPTY;
    // Dividing the rating by 0.2 gives whole hearts and a rest: 0.75 gives 3.75, so three full and
    // a half; 0.65 gives 3.25, so three full and no half. 0.1 gives exactly half of the first
    // heart.
    const Case cases[] = {
        {0.75f, {F, F, F, H, E}}, {0.65f, {F, F, F, E, E}},
        {0.7f, {F, F, F, H, E}},  // in double precision 0.7 / 0.2 is 3.4999... and the half heart goes
        {0.0f, {E, E, E, E, E}},  {1.0f, {F, F, F, F, F}},
        {0.1f, {H, E, E, E, E}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowerRatingHearts::Of(c.rating), c.hearts) << c.rating;
    }
}

TEST(TowerMatchTopBar, HoursEightToNineteenShowTheDayIconTheOthersTheNight) {
    // The pairs 7 and 8, and 19 and 20, stand on both sides of each change, so a comparison that
    // is off by one hour fails here. Hour 0 checks that the night continues past midnight.
    const std::pair<int, bool> cases[] = {{0, true},   {7, true},   {8, false},
                                          {12, false}, {19, false}, {20, true}};
    for (const auto& [hour, isNight] : cases) {
        EXPECT_EQ(TowerMatchTopBar::IsNightHour(hour), isNight) << hour;
    }
}

TEST(TowerBuildMenuGroupList, AOneOfAKindBuildingBuiltIsLeftOutAndLockedTypesFollowTheUnlocked) {
    MatchBed m;
    m.Open();
    TowerCurrentMatch& match = m.Match();
    for (const TowerBuildingGroupType group :
         {TowerBuildingGroupType::BGROUP_HOTELOFFICE, TowerBuildingGroupType::BGROUP_RESTAURANTSHOP,
          TowerBuildingGroupType::BGROUP_ELEVATOR, TowerBuildingGroupType::BGROUP_OTHER}) {
        const std::vector<std::string> list = TowerBuildMenuGroupList::Of(match, group);
        // An empty list would pass the loop below without checking anything, so each of the four
        // groups must offer something first.
        EXPECT_FALSE(list.empty());
        bool isLockedSeen = false;
        for (const std::string& code : list) {
            const bool isUnlocked = match.IsBuildingTypeUnlocked(code);
            EXPECT_FALSE(isLockedSeen && isUnlocked) << code << " comes after a locked type";
            // Once a locked type has been seen the flag stays set. Unlocked, unlocked, locked
            // passes; locked, unlocked fails at the second entry, because the check above runs
            // before the flag is updated.
            isLockedSeen = isLockedSeen || !isUnlocked;
            EXPECT_EQ(match.config.GetBuildingTemplate(code).buildingGroup, group);
        }
    }
    // The lobby stands once in every tower and the player never places one: no group offers it.
    EXPECT_TRUE(TowerBuildMenuGroupList::Of(match, TowerBuildingGroupType::BGROUP_NONE).empty());
}

TEST(TowerMatchScreen, TheBackKeyUndoesOneThingAtATimeAndWithNothingOpenLeavesOrOpensTheSettings) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerBuildingBaseRaw& office = m.FinishedOffice();
    // A state to bring about and the proof that one press of the back key undid it. The cases
    // share one match and run in order, so each starts from what the press before it left behind.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> isUndone;
    };
    const Case cases[] = {
        {"the HUD menu closes", [&] { ui.HudMenu().SetOpen(true); }, [&] { return !ui.HudMenu().IsOpen(); }},
        {"placement gives way to the group bar",
         [&] { ui.BuildMenu().SelectGroup(TowerBuildingGroupType::BGROUP_HOTELOFFICE); },
         [&] {
             // Both halves matter: the mode has ended, and the group bar is still there to choose
             // another type. Closing the bar as well would be two steps for one press.
             return ui.GetCurrentScreenMode() == Mode::REGULAR_MATCH && ui.BuildMenu().IsGroupBarShown();
         }},
        {"adding floors stops", [&] { ui.SetScreenMode(Mode::EXPAND_FLOORS); },
         [&] { return ui.GetCurrentScreenMode() == Mode::REGULAR_MATCH; }},
        {"the selection goes",
         [&] {
             // A selection lives in two places, the id in the match's presentation and the
             // information bar on the screen. The case sets both, and the press must clear both.
             m.Match().Presentation().selectedBuildingShowInfoId = office.buildingId;
             ui.BottomBars().Show(TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO);
         },
         [&] {
             return m.Match().Presentation().selectedBuildingShowInfoId == 0 && !ui.BottomBars().IsAnyShown();
         }},
        {"the group bar hides", [&] { ui.ShowBottomBarBuildModeSelectBuildingGroup(); },
         [&] { return !ui.BuildMenu().IsGroupBarShown(); }},
        {"a panel closes", [&] { ui.ShowBuildingPanelForBuilding(office.buildingId, 0); },
         [&] { return !ui.IsModalPanelShowing(); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // One frame runs between arranging and pressing, so the key meets a screen that has
        // already processed the new state.
        m.bed.Frames(1);
        m.bed.Back();
        EXPECT_TRUE(c.isUndone()) << c.name;
        // A press that undoes something must not also leave the match, so this is asked after each
        // case.
        EXPECT_TRUE(m.bed.IsOnMatchScreen()) << c.name;
    }
    // With the settings panel part of the screen the key opens it; without it the key leaves.
    TowerRecordingMatchPanels panels;
    ui.AttachPanels(panels);
    // The cases above have closed what they opened, so this press finds nothing to undo. The
    // recorded list must hold exactly one entry, which also rules out a second panel being asked
    // for.
    m.bed.Back();
    EXPECT_EQ(panels.opened, std::vector<std::string>{"settings"});
    EXPECT_TRUE(m.bed.IsOnMatchScreen());
}

// The screen's own settings: the back key with nothing open shows them, and their way out saves the
// tower and leaves for the city.
TEST(TowerMatchScreen, TheBackKeyWithNothingOpenShowsTheSettingsWhoseWayOutSavesAndLeaves) {
    MatchBed m;
    m.Open();
    m.bed.Back();
    EXPECT_TRUE(m.bed.IsShown("ModalPanels/PanelSettings"));
    EXPECT_TRUE(m.bed.IsOnMatchScreen());
    m.bed.Tap("ModalPanels/PanelSettings/ButtonExit");
    EXPECT_FALSE(m.bed.IsOnMatchScreen());
    // Leaving drops the match as well as the screen. From here on Match() would dereference null,
    // so the test asks the game manager directly.
    EXPECT_EQ(m.bed.game->CurrentMatch(), nullptr);
}

TEST(TowerMatchScreen, TheBuildMenusEdgeCases) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerMatchBuildMenu& menu = ui.BuildMenu();
    // A group with nothing to build keeps the group bar and says so.
    ui.ShowBottomBarBuildModeSelectBuildingGroup();
    // This group has an empty list, as the group list test shows, which makes it the simplest way
    // to reach the empty state. Placement must not start, since there is no type to place.
    menu.SelectGroup(TowerBuildingGroupType::BGROUP_NONE);
    m.bed.Frames(1);
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
    EXPECT_TRUE(m.bed.IsShown("BottomBar/BuildGroups/Empty"));
    // The message takes the place of the title; the two are not shown together.
    EXPECT_FALSE(m.bed.IsShown("BottomBar/BuildGroups/Title"));
    EXPECT_EQ(m.bed.Text("BottomBar/BuildGroups/Empty"), "Nothing to build in this group yet.");

    // A group chosen: placement with its first type, then the HUD's Building element only leaves it.
    m.bed.Tap("BottomBar/BuildGroups/ButtonHotelOffice");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::CREATE_BUILDING);
    // Choosing a group selects the first entry of its list at once, so the ghost in the world and
    // the front of the menu's list must name the same type.
    EXPECT_EQ(m.Screen().World()->SelectedGhostBuildingType(), menu.CurrentList().front());
    // Tapping the menu button already ends placement, so the Building element below it is pressed
    // from regular play and therefore brings up the groups.
    m.bed.Tap("TopBar/ButtonMenu");
    m.bed.Tap("HudMenu/ButtonBuild");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
    EXPECT_TRUE(m.bed.IsShown("BottomBar/BuildGroups")) << "from playing, the menu shows the groups";
    m.bed.Tap("BottomBar/BuildGroups/ButtonHotelOffice");
    ASSERT_EQ(ui.GetCurrentScreenMode(), Mode::CREATE_BUILDING);
    // The menu button itself ends placement; the menu open over placement (as the tutorial keeps it)
    // still must not bring the groups back.
    ui.HudMenu().SetOpen(true);
    m.bed.Tap("HudMenu/ButtonBuild");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
    EXPECT_FALSE(m.bed.IsShown("BottomBar/BuildGroups")) << "while placing, it only leaves placement";
    EXPECT_TRUE(m.Screen().World()->SelectedGhostBuildingType().empty());

    // A second press of the build button within half a second does nothing.
    menu.SelectGroup(TowerBuildingGroupType::BGROUP_HOTELOFFICE);
    m.bed.Seconds(1.5f);
    // Money is the witness for both presses: it must fall at the first and stay the same at the
    // second.
    const double money = m.Match().currentMoney;
    menu.HandleClickedConfirmBuildGhost();
    const double afterFirst = m.Match().currentMoney;
    ASSERT_LT(afterFirst, money) << "the first press builds over the tower";
    // Just a few frames, so that the second press still falls within the half second. After a
    // longer wait it would be handled as a new attempt.
    m.bed.Frames(3);
    menu.HandleClickedConfirmBuildGhost();
    EXPECT_EQ(m.Match().currentMoney, afterFirst);
    // This separates an ignored press from a refused one: a refusal would show a toast, and no
    // charge alone could not tell the two apart.
    EXPECT_TRUE(m.ShownToast().empty()) << "the ignored press says nothing either";
}

TEST(TowerMatchScreen, ThePanelsPressesAskTheirActionAgainWithTheMoneyOfThatMoment) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerBuildingBaseRaw& office = m.FinishedOffice();
    ui.ShowBuildingPanelForBuilding(office.buildingId, 0);
    // The frames let the tab draw its rows with the money still there. The next checks depend on
    // that picture being drawn before the money is changed.
    m.bed.Frames(20);
    ASSERT_TRUE(ui.BuildingPanel().IsShown());
    ASSERT_EQ(ui.BuildingPanel().CurrentTab(), TowerBuildingInfoTab::TAB_MODULE);
    const std::string row = std::string(PANEL) + "/TabModule/Rows/Module0/Next";
    ASSERT_FALSE(m.bed.IsShown(row + "/Reason")) << "the upgrade is affordable when the tab is drawn";
    // The money goes between the refresh and the press: the press refuses, and nothing is spent.
    m.Match().currentMoney = 10.0;
    ui.BuildingPanel().Modules().Row(0).HandleModuleUpgradeAttempt();
    EXPECT_EQ(m.Match().currentMoney, 10.0);
    // The index is -1 while no module is being upgraded; 0 would mean that the first row had
    // started.
    EXPECT_EQ(office.moduleBeingUpgradedIndex, -1);
    EXPECT_NE(m.ShownToast().find("Not enough money"), std::string::npos) << m.ShownToast();
    EXPECT_TRUE(m.bed.HasPlayed(TowerSoundManager::SOUND_CLICK_ERROR));
    // With the money back the upgrade starts once; a second press on the same row is refused.
    m.Match().currentMoney = 1'000'000.0;
    ui.BuildingPanel().Modules().Row(0).HandleModuleUpgradeAttempt();
    const double afterUpgrade = m.Match().currentMoney;
    EXPECT_LT(afterUpgrade, 1'000'000.0);
    EXPECT_EQ(office.moduleBeingUpgradedIndex, 0);
    // Starting the upgrade turns the panel to its construction tab, so the module row pressed next
    // is left over from before the start.
    EXPECT_EQ(ui.BuildingPanel().CurrentTab(), TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION);
    ui.BuildingPanel().Modules().Row(0).HandleModuleUpgradeAttempt();
    EXPECT_EQ(m.Match().currentMoney, afterUpgrade) << "no second payment for the stale row";
}

TEST(TowerMatchScreen, ASaleWaitsForItsConfirmationWhichTheTabForgetsWhenShownAgain) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerBuildingBaseRaw& office = m.FinishedOffice();
    // The id is copied because the sale may remove the building, after which the office reference
    // must not be used.
    const int id = office.buildingId;
    // The second argument is the tab to open, passed as a number. Other tests pass 0 and get the
    // module tab for a finished building and the construction tab for an unfinished one.
    ui.ShowBuildingPanelForBuilding(id, static_cast<int>(TowerBuildingInfoTab::TAB_SETTINGS));
    m.bed.Frames(2);
    const std::string sell = std::string(PANEL) + "/TabSettings/Sell/ButtonSell";
    m.bed.Tap(sell);
    EXPECT_EQ(m.bed.Text(sell + "/Label"), "Confirm");
    // Showing the tab again has to take back the first press. If the button stayed on Confirm, a
    // single later tap would sell a building the player had only thought about selling.
    ui.BuildingPanel().ShowTab(TowerBuildingInfoTab::TAB_SETTINGS);
    EXPECT_EQ(m.bed.Text(sell + "/Label"), "SELL");
    EXPECT_NE(m.Match().GetBuildingById(id), nullptr);
    const double money = m.Match().currentMoney;
    // The first tap asks for confirmation again and the second one sells, which also shows that
    // the earlier tap no longer counts.
    m.bed.Tap(sell);
    m.bed.Tap(sell);
    m.bed.Frames(2);
    EXPECT_FALSE(ui.IsModalPanelShowing());
    EXPECT_GT(m.Match().currentMoney, money);
    // A sold building may already be gone from the match or still be there marked as deleted, so
    // either result is accepted.
    const TowerBuildingBaseRaw* gone = m.Match().GetBuildingById(id);
    EXPECT_TRUE(gone == nullptr || gone->Deleted());
}

TEST(TowerMatchScreen, TheCatchUpCardShowsWhileTheAbsenceDrainsAndItsBarOnlyGrows) {
    MatchBed m;
    m.Open();
    m.bed.Tap("TopBar/Back");  // saved and left
    ASSERT_FALSE(m.bed.IsOnMatchScreen());
    // Three hours, 10,800 s, pass on the test clock while no match is open, so reopening the tower
    // finds an absence to catch up on.
    m.bed.t.clock.Advance(3.0 * 3600.0);
    m.Open();
    TowerMatchCatchUpOverlay& overlay = m.Ui().CatchUpOverlay();
    // Below any possible progress, so the first value seen passes even when the bar is still at
    // zero.
    float last = -1.0f;
    int shownFrames = 0;
    // The loop first waits for the card to appear, then runs until it disappears. The limit of 300
    // frames ends it if either never happens, and the checks after the loop then report which.
    for (int frame = 0; frame < 300 && (shownFrames == 0 || overlay.IsShown()); ++frame) {
        if (overlay.IsShown()) {
            ++shownFrames;
            EXPECT_GE(overlay.Progress(), last);
            // Keeps the highest value seen so far; after the loop it holds the progress of the
            // last frame on which the card was visible.
            last = overlay.Progress();
            EXPECT_TRUE(m.bed.IsShown("CatchUp/Card/Time"));
            EXPECT_FALSE(m.bed.Text("CatchUp/Card/Time").empty());
        }
        m.bed.Frames(1);
    }
    EXPECT_GT(shownFrames, 2) << "the card shows for a while";
    EXPECT_GT(last, 0.5f) << "and its bar moves";
    EXPECT_FALSE(overlay.IsShown());
    // The card and the block on commands belong together: once the card is gone, the player must
    // be able to build again.
    EXPECT_FALSE(m.Match().IsPendingSimulationBlockingCommands());
}

TEST(TowerMatchScreen, ATowerThatCannotBeReadSendsThePlayerBackToTheCityWithTheError) {
    MatchBed m;
    // One save only, so that no earlier one can stand in for it.
    TowerGameManager& game = *m.bed.game;
    game.selectedTowerSlot = TowerTowerSlot::TOWER_01;
    game.isPendingStartMatch = true;
    TowerCurrentMatch* opened = game.OpenSelectedTowerOnMatchScreen();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(m.bed.t.fileSaves.OfferForcedSavePoint(*opened, TowerSavePointReason::SAVE_POINT_EXIT_MATCH)
                    .IsDone());
    // The id is needed for the file names below and must be copied now, because the opened pointer
    // is no longer valid once the match has been dropped.
    const int matchId = opened->matchId;
    game.DropCurrentMatch();
    const std::string buildings = "save_buildings_" + std::to_string(matchId) + ".txt";
    // The buildings file is overwritten and the marker is damaged for that same file, both after
    // the match was dropped, so the load that follows has to work from the files as they now are.
    ASSERT_TRUE(m.bed.t.dataFolder.WriteAllText("saves/" + buildings, "broken;line;here"));
    ASSERT_TRUE(TowerDamageCopyInMarker(m.bed.t.dataFolder, TowerSaveSetFiles::FinalCommitMarkerPath(matchId),
                                        buildings));
    m.bed.game->isPendingStartMatch = true;
    // The scene is loaded directly instead of through Open(), which ends in Screen() and would
    // throw as soon as the city is showing.
    m.bed.engine.LoadScreen(TowerGameManager::SCENE_MATCH);
    m.bed.Frames(3);
    EXPECT_FALSE(m.bed.IsOnMatchScreen());
    EXPECT_EQ(m.bed.engine.ActiveScreenName(), TowerGameManager::SCENE_CITY);
    EXPECT_EQ(m.ShownToast(), m.bed.game->TranslationManager().GetErrorLoadingMatch());
}

TEST(TowerMatchScreen, LeavingRightAfterASaveStillSavesWhatChangedSinceThroughTheForcedSavePoint) {
    MatchBed m;
    m.Open();
    m.FinishedOffice(3);
    // Longer than the ten seconds between regular saves, so the first office is certain to be
    // saved. The cleared flag in the next line confirms it before the test goes on.
    m.bed.Seconds(12.0f);
    ASSERT_FALSE(m.Match().isPendingSaveNow) << "saved at a regular save point";
    // A second office within the ten seconds a regular save must wait, then straight out.
    m.FinishedOffice(5);
    ASSERT_TRUE(m.Match().isPendingSaveNow) << "a regular save point would not save it yet";
    const double money = m.Match().currentMoney;
    m.bed.Tap("TopBar/Back");
    ASSERT_FALSE(m.bed.IsOnMatchScreen());
    m.bed.game->isPendingStartMatch = true;
    m.Open();
    EXPECT_DOUBLE_EQ(m.Match().currentMoney, money);
    // The second office was built after the last regular save. Finding only one here would mean
    // that leaving had not saved the tower.
    EXPECT_EQ(m.Match().GetBuildingCount("BUILD_OFFICE_SMALL", false), 2);
}

TEST(TowerMatchScreen, AnElevatorOfFourFloorsLosesAFloorAtEitherEndOneOfThreeIsOnlySoldWhole) {
    MatchBed m;
    m.Open();
    TowerCurrentMatch& match = m.Match();
    match.currentMoney = 10'000'000.0;
    const int ground = match.GetTowerDef().indexOfGroundFloor;
    // The first tile of the lobby where an elevator may stand.
    int tile = 0;
    // Ends at the first tile that allows an elevator. If there is none, tile runs one past the
    // last, the placement is refused, and the assertion after it stops the test with the reason.
    while (tile < match.GetTowerDef().numTilesPerFloor &&
           !match.CheckIfCanBuildBuilding("BUILD_ELEVATOR_REGULAR", {ground, tile}).IsBuildable()) {
        ++tile;
    }
    const auto placed =
        TowerRunAction(TowerPlaceBuildingAction{"BUILD_ELEVATOR_REGULAR", {ground, tile}}, match);
    ASSERT_TRUE(placed.IsDone()) << placed.refusal->textKey;
    TowerBuildingElevatorBlockRaw& block = *match.GetElevatorBlockById(placed.result.elevatorBlockId);
    // An elevator is made of several buildings that share a block id, so finishing it means
    // shortening the time of each one still under construction. Finished ones are left alone, so
    // their completion is not run again.
    const auto finishAll = [&] {
        for (TowerBuildingBaseRaw* building : match.BuildingsCache().AllBuildings()) {
            if (building->ElevatorBlockId() == block.elevatorBlockId &&
                building->baseConstructionTimeLeftSecs > 0.0f) {
                building->baseConstructionTimeLeftSecs = 0.01f;
            }
        }
        m.bed.Frames(40);
    };
    finishAll();
    const std::string settings = std::string(PANEL) + "/TabSettings";
    struct Case {
        int floors;
        bool isRemovable;
    };
    // The order counts, because both cases use the same elevator: it is checked with the three
    // floors it was built with, then extended by one and checked with four.
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        if (c.floors == 4) {
            const auto extended =
                TowerRunAction(TowerExtendElevatorAction{block.elevatorBlockId, false}, match);
            ASSERT_TRUE(extended.IsDone()) << extended.refusal->textKey;
            finishAll();
        }
        ASSERT_EQ(block.GetCountOfFloors(), c.floors);
        m.Ui().ShowBuildingPanelForBuilding(placed.result.buildingId, 0);
        m.bed.Frames(2);
        ASSERT_EQ(m.Ui().BuildingPanel().CurrentTab(), TowerBuildingInfoTab::TAB_MODULE) << c.floors;
        m.bed.Tap(std::string(PANEL) + "/TabHeaderSettings");
        EXPECT_TRUE(m.bed.IsShown(settings + "/ElevatorTop")) << c.floors;
        // Removing a floor and selling the whole elevator exclude each other. With four floors
        // both ends offer Remove and the whole sale is hidden; with three it is the other way
        // round, so no elevator can shrink below three.
        EXPECT_EQ(m.bed.IsShown(settings + "/ElevatorTop/Remove"), c.isRemovable) << c.floors;
        EXPECT_EQ(m.bed.IsShown(settings + "/ElevatorBottom/Remove"), c.isRemovable) << c.floors;
        EXPECT_EQ(m.bed.IsShown(settings + "/ElevatorWhole"), !c.isRemovable) << c.floors;
        EXPECT_FALSE(m.bed.IsShown(settings + "/Sell")) << "an elevator is not sold as a building";
        m.Ui().CloseAllPanels();
    }
    // The bottom floor goes for its price; the elevator keeps three.
    m.Ui().ShowBuildingPanelForBuilding(placed.result.buildingId,
                                        static_cast<int>(TowerBuildingInfoTab::TAB_SETTINGS));
    m.bed.Frames(2);
    const double money = match.currentMoney;
    m.bed.Tap(settings + "/ElevatorBottom/Remove/ButtonRemove");
    // The block is still valid here because it outlives its bottom floor: four floors less one
    // leaves three.
    EXPECT_EQ(block.GetCountOfFloors(), 3);
    EXPECT_GT(match.currentMoney, money);
    EXPECT_FALSE(m.Ui().IsModalPanelShowing());
}

TEST(TowerMatchScreen, FinishingForGemsOffersWhatTheGemsOwnedBuyAndNoGemsOpenTheShop) {
    MatchBed m;
    m.Open();
    TowerCurrentMatch& match = m.Match();
    const int floor = match.GetTowerDef().indexOfGroundFloor + 1;
    const auto placed = TowerRunAction(TowerPlaceBuildingAction{"BUILD_OFFICE_SMALL", {floor, 3}}, match);
    ASSERT_TRUE(placed.IsDone());
    TowerBuildingBaseRaw& office = *match.GetBuildingById(placed.result.buildingId);
    // Both times are set by hand so that the offer can be worked out in advance: 12,000 s in total
    // with 10,000 s still to go, far more than a couple of gems can finish.
    office.totalConstructionTimeSecs = 12'000.0f;
    office.baseConstructionTimeLeftSecs = 10'000.0f;
    const TowerTranslationManager& texts = m.bed.game->TranslationManager();
    const std::string finish = std::string(PANEL) + "/TabConstruction/FinishGems";
    // No gems: the button leads to the gem shop.
    m.Ui().ShowBuildingPanelForBuilding(office.buildingId, 0);
    m.bed.Frames(2);
    ASSERT_EQ(m.Ui().BuildingPanel().CurrentTab(), TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION);
    // The title is compared with the translation for the gem shop, so the button already says
    // where it leads before it is pressed.
    EXPECT_EQ(m.bed.Text(finish + "/Title"), texts.GetGemsShop());
    m.bed.Tap(finish + "/ButtonFinish");
    EXPECT_TRUE(m.Ui().Panels().IsPanelShowing("PanelShopGems"));
    // Two gems buy 4,200 s of the 10,000 left: the offer says so and shows the two gems.
    m.bed.GiveGems(2);
    m.Ui().ShowBuildingPanelForBuilding(office.buildingId, 0);
    // The panel was opened again after the gems arrived, and these frames let it draw the new
    // offer before its texts are read.
    m.bed.Frames(16);
    EXPECT_EQ(m.bed.Text(finish + "/Title"),
              texts.GetReduceTimeTitle() + " " + TowerUtils::GetTimeFormatted(4200.0f));
    EXPECT_EQ(m.bed.Text(finish + "/Gems"), "x 2");
    m.bed.Tap(finish + "/ButtonFinish");
    EXPECT_EQ(m.bed.Gems(), 0);
    // 10,000 s less the 4,200 s bought leaves 5,800 s. The margin of 40 s takes in the time that
    // kept running during the frames in between.
    EXPECT_NEAR(office.baseConstructionTimeLeftSecs, 10'000.0f - 4'200.0f, 40.0f);
}

TEST(TowerMatchScreen, TheInterfaceShowsTheMatchFromItsFirstFrame) {
    MatchBed m;
    m.Open();
    // The amount can be compared exactly because a new money counter shows its first value at once
    // instead of running up to it.
    EXPECT_EQ(m.bed.Text("TopBar/Money/Text"), TowerUtils::GetMoneyTopBarFormatted(m.Match().currentMoney));
    // The index counts from zero and the phrase from one, so index 0 has to read as day 1.
    EXPECT_EQ(m.bed.Text("TopBar/Day"),
              m.bed.game->TranslationManager().GetClockDayPhrase(m.Match().Clock().currentRealHourIndex + 1));
    EXPECT_FALSE(m.bed.IsShown("PreStart"));
    EXPECT_TRUE(m.bed.IsShown("TopBar"));
}

TEST(TowerMatchScreen, ThePlayerWhoNeverDoubleTappedIsShownHowAtTheSeventhPressOfTheInformationButton) {
    MatchBed m;
    m.Open();
    TowerRecordingMatchPanels panels;
    m.Ui().AttachPanels(panels);
    TowerBuildingBaseRaw& office = m.FinishedOffice();
    std::vector<bool> panelOpened;
    // Fourteen presses cover two full rounds of seven, which shows that the lesson returns at the
    // fourteenth press and is not a single event at the seventh.
    for (int press = 1; press <= 14; ++press) {
        // The selection and its bar are set up again for each press, so that a press does not
        // depend on what closing the panels left behind.
        m.Match().Presentation().selectedBuildingShowInfoId = office.buildingId;
        m.Ui().BottomBars().Show(TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO);
        m.bed.Frames(1);
        const std::size_t lessons = panels.opened.size();
        m.bed.Tap("BottomBar/InfoBar/ButtonInfo");
        panelOpened.push_back(m.Ui().BuildingPanel().IsShown());
        // Exactly one of the two must happen: either the building panel opens or a lesson is added
        // to the list. At press 7 the list grows and the panel stays closed; at press 6 it is the
        // reverse.
        EXPECT_EQ(panels.opened.size() > lessons, !panelOpened.back()) << "press " << press;
        m.Ui().CloseAllPanels();
    }
    const std::vector<bool> expected = {true, true, true, true, true, true, false,
                                        true, true, true, true, true, true, false};
    EXPECT_EQ(panelOpened, expected);
    // Once the player has double-tapped often enough to know it, the button always opens the panel.
    while (!m.bed.game->PrefsManager().HasDoubleClickedForBuildingInfo()) {
        m.bed.game->PrefsManager().IncrementDoubleClicksForBuildingInfo();
    }
    // Eight presses are more than one round of seven, so wherever the count of presses stands, a
    // lesson would have come due among them.
    for (int press = 0; press < 8; ++press) {
        m.Match().Presentation().selectedBuildingShowInfoId = office.buildingId;
        m.Ui().BottomBars().Show(TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO);
        m.bed.Frames(1);
        m.bed.Tap("BottomBar/InfoBar/ButtonInfo");
        EXPECT_TRUE(m.Ui().BuildingPanel().IsShown()) << press;
        m.Ui().CloseAllPanels();
    }
}

TEST(TowerMatchScreen, ATowerNotYetPlayingShowsItsStartScreenUntilTheStartButtonMakesItLive) {
    MatchBed m;
    // Open() is not used here because it asks for the match to start at once, which would skip the
    // start screen.
    m.bed.game->selectedTowerSlot = TowerTowerSlot::TOWER_01;
    m.bed.game->isPendingStartMatch = false;
    m.bed.engine.LoadScreen(TowerGameManager::SCENE_MATCH);
    m.bed.Frames(6);
    ASSERT_FALSE(m.Match().isMatchLive);
    EXPECT_TRUE(m.bed.IsShown("PreStart/Logo/ButtonStart"));
    EXPECT_FALSE(m.bed.IsShown("TopBar"));
    EXPECT_FALSE(m.bed.Text("PreStart/Logo/Title").empty());
    // Nothing else opens meanwhile.
    m.Ui().ShowBottomBarBuildModeSelectBuildingGroup();
    m.bed.Frames(4);
    m.bed.Tap("PreStart/Logo/ButtonStart");
    EXPECT_TRUE(m.Match().isMatchLive);
    EXPECT_FALSE(m.bed.IsShown("PreStart"));
    EXPECT_TRUE(m.bed.IsShown("TopBar"));
    EXPECT_EQ(m.Ui().GetCurrentScreenMode(), Mode::REGULAR_MATCH);
}

TEST(TowerMatchScreen, TheHudsExpandElementTogglesAddingFloors) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    m.Match().currentMoney = 10'000'000.0;
    // A floor must be possible in at least one of the two directions; otherwise the Expand element
    // would have nothing to offer and the checks below would say little about it.
    ASSERT_TRUE(m.Match().CanStartFloorConstruction(true) || m.Match().CanStartFloorConstruction(false));
    m.bed.Tap("TopBar/ButtonMenu");
    m.bed.Tap("HudMenu/ButtonExpand");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::EXPAND_FLOORS);
    EXPECT_FALSE(ui.HudMenu().IsOpen());
    // Pressed again, it ends adding floors.
    m.bed.Tap("TopBar/ButtonMenu");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH) << "the menu button itself ends the mode";
    // Mode and menu are set directly, because the tap on the menu button has just ended the mode.
    // This is how the Expand element itself gets pressed while floors are being added.
    ui.SetScreenMode(Mode::EXPAND_FLOORS);
    ui.HudMenu().SetOpen(true);
    m.bed.Tap("HudMenu/ButtonExpand");
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
}

TEST(TowerMatchScreen, TheHelpButtonShowsTheTypesInformationAndClosingItReturnsToPlacingThatType) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerRecordingMatchPanels panels;
    // The information panel stands in the screen's container as the real one would.
    panels.onAbout = [&ui] { ui.Panels().Show(TowerPanelShopGemsUIScript::PANEL_NAME); };
    ui.AttachPanels(panels);
    ui.BuildMenu().SelectGroup(TowerBuildingGroupType::BGROUP_HOTELOFFICE);
    // The second type is used because choosing a group already selects the first: a return to that
    // default would otherwise look like a return to the type asked about. at() throws if the group
    // has fewer than two.
    const std::string second = ui.BuildMenu().CurrentList().at(1);
    ui.BuildMenu().SelectType(second);
    m.bed.Frames(2);
    m.bed.Tap("BottomBar/BuildMode/ContainerMainPanel/ButtonHelp");
    EXPECT_EQ(panels.opened, std::vector<std::string>{"about " + second});
    // While the information is up, placement is suspended; the type is remembered and taken up
    // again when the panel closes.
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
    ASSERT_TRUE(ui.IsModalPanelShowing());
    ui.CloseAllPanels();
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::CREATE_BUILDING);
    EXPECT_EQ(m.Screen().World()->SelectedGhostBuildingType(), second);
    // Closed once more, nothing comes back.
    ui.SetScreenMode(Mode::REGULAR_MATCH);
    ui.CloseAllPanels();
    EXPECT_EQ(ui.GetCurrentScreenMode(), Mode::REGULAR_MATCH);
}

TEST(TowerMatchScreen, TheWholeFloorSwitchOffersTheUpgradeOfEveryOfficeLikeItOnTheFloorAtOnce) {
    MatchBed m;
    m.Open();
    TowerMatchControllerUI& ui = m.Ui();
    TowerBuildingBaseRaw& first = m.FinishedOffice(3);
    TowerBuildingBaseRaw& second = m.FinishedOffice(5);
    m.Match().currentMoney = 10'000'000.0;
    ui.ShowBuildingPanelForBuilding(first.buildingId, 0);
    m.bed.Frames(2);
    const std::string row = std::string(PANEL) + "/TabModule/Rows/Module0/Next";
    EXPECT_TRUE(m.bed.IsShown(row + "/ButtonBuild"));
    // Before the switch is pressed the row has one build button. The switch replaces it with a
    // pair: one for the whole floor and one for this office alone.
    EXPECT_FALSE(m.bed.IsShown(row + "/ButtonAll"));
    m.bed.Tap(std::string(PANEL) + "/TabModule/ButtonWholeFloor");
    EXPECT_TRUE(m.Match().Presentation().isWholeFloorModuleUpgradeModeActive);
    ASSERT_TRUE(m.bed.IsShown(row + "/ButtonAll"));
    // The number counts the offices the upgrade would reach: the two finished ones on this floor
    // give x2, while the button beside it stays at x1.
    EXPECT_EQ(m.bed.Text(row + "/ButtonAll/Label"), "x2");
    EXPECT_EQ(m.bed.Text(row + "/ButtonSingle/Label"), "x1");
    EXPECT_FALSE(m.bed.IsShown(row + "/ButtonBuild"));
    m.bed.Tap(row + "/ButtonAll");
    // One tap on the first office's row must start the same module in both buildings, though the
    // panel was opened for only one of them.
    EXPECT_EQ(first.moduleBeingUpgradedIndex, 0);
    EXPECT_EQ(second.moduleBeingUpgradedIndex, 0);
    // This differs from a single upgrade, after which the panel stays open and turns to its
    // construction tab.
    EXPECT_FALSE(ui.IsModalPanelShowing()) << "a floor-wide upgrade closes the panel";
}
