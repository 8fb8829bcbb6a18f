// The settings, the rating request, the VIPs and the double tap's lesson: what each press changes,
// that a switch is written at once and heard at once, and which panels a tap beside them closes.

#include <gtest/gtest.h>

#include <functional>

#include "TowerMatchPanelsTestBed.h"
#include "data/TowerPrefsManager.h"
#include "screens/TowerPanelAboutBuilding.h"
#include "screens/TowerPanelBuildingUnlocked.h"
#include "screens/TowerPanelExplainDoubleClick.h"
#include "screens/TowerPanelQuestFinished.h"
#include "screens/TowerPanelQuestProgress.h"
#include "screens/TowerPanelQuestWait.h"
#include "screens/TowerPanelRateTheGame.h"
#include "screens/TowerPanelSettings.h"
#include "screens/TowerPanelVip.h"

namespace {

// Paths in this panel are built by appending to this prefix, so it ends in a slash: the music
// line's button becomes PanelSettings/, the line's own name, then /ButtonToggleOn.
constexpr const char* SETTINGS = "PanelSettings/";

}  // namespace

// Each line flips its setting with a tap, shows it at once, and is in the store at once: a game
// killed right after the tap keeps it.
TEST(TowerMatchSettingsPanel, EachLineFlipsItsSettingWhichIsWrittenAtOnce) {
    // The reader is a function rather than a value because each case gets its own test bed, so no
    // preferences object exists yet when the table is written.
    struct Case {
        std::string_view line;
        std::function<bool(TowerPrefsManager&)> read;
        // The expected state of a fresh game. The checks below derive from it: after one press the
        // store, both buttons and the state text must show its opposite.
        bool isOnAtFirst;
    };
    const Case cases[] = {
        {TowerPanelSettings::SOUND_LINE, [](TowerPrefsManager& p) { return p.IsSoundEnabled(); }, true},
        {TowerPanelSettings::MUSIC_LINE, [](TowerPrefsManager& p) { return p.IsMusicEnabled(); }, true},
        {TowerPanelSettings::FLOOR_NUMBERS_LINE,
         [](TowerPrefsManager& p) { return p.IsEnabledShowFloorNumbers(); }, false},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s;
        TowerPrefsManager& prefs = s.t.game->PrefsManager();
        s.panels->ShowPanelSettings();
        const std::string line = std::string(SETTINGS) + std::string(c.line);
        // The two buttons are checked as a pair, since a line that showed both, or neither, would
        // pass a check of one alone.
        EXPECT_EQ(s.IsShown(line + "/ButtonToggleOn"), c.isOnAtFirst) << c.line;
        EXPECT_EQ(s.IsShown(line + "/ButtonToggleOff"), !c.isOnAtFirst) << c.line;
        // Both counts are taken after the panel has opened, so a write or a sound caused by
        // opening it is not credited to the press.
        const int flushesBefore = s.t.keyValueStore.flushCount;
        const std::size_t effectsBefore = s.audio.effects.size();

        s.Press(line);
        EXPECT_EQ(c.read(prefs), !c.isOnAtFirst) << c.line;
        EXPECT_EQ(s.IsShown(line + "/ButtonToggleOn"), !c.isOnAtFirst) << c.line;
        EXPECT_EQ(s.IsShown(line + "/ButtonToggleOff"), c.isOnAtFirst) << c.line;
        EXPECT_EQ(s.Text(line + "/State"), c.isOnAtFirst ? "Off" : "On") << c.line;
        // At least one more flush is asked for, not an exact number; the rule is that the change
        // doesn't wait for a later save.
        EXPECT_GT(s.t.keyValueStore.flushCount, flushesBefore) << c.line << ": written at once";
        EXPECT_EQ(s.audio.effects.size(), effectsBefore) << c.line << ": the lines are silent";

        s.Press(line);
        EXPECT_EQ(c.read(prefs), c.isOnAtFirst) << c.line << ": and back";
    }
}

// The music stops on the press, not a frame later, and starts again on the next.
TEST(TowerMatchSettingsPanel, SwitchingTheMusicOffStopsItAtOnce) {
    TowerMatchPanelsTestBed s;
    // The music needs a frame update to start. The ASSERT matters: without music playing here, the
    // checks for silence below would pass for the wrong reason.
    s.sound.UpdateFrame();
    ASSERT_TRUE(s.audio.IsMusicPlaying()) << "the music plays with the settings on";
    s.panels->ShowPanelSettings();
    s.Press(std::string(SETTINGS) + std::string(TowerPanelSettings::MUSIC_LINE));
    // No frame runs between the press and this check, so the press itself has to stop the music.
    // The update that follows then proves that the per-frame logic doesn't start it again.
    EXPECT_FALSE(s.audio.IsMusicPlaying());
    s.sound.UpdateFrame();
    EXPECT_FALSE(s.audio.IsMusicPlaying()) << "and stays off";
    s.Press(std::string(SETTINGS) + std::string(TowerPanelSettings::MUSIC_LINE));
    EXPECT_TRUE(s.audio.IsMusicPlaying());
    // Sound off silences the music too, and the buttons.
    s.Press(std::string(SETTINGS) + std::string(TowerPanelSettings::SOUND_LINE));
    // Unlike the music line above, the sound line is checked after one frame update, so this test
    // promises silence by the next frame and not on the press.
    s.sound.UpdateFrame();
    EXPECT_FALSE(s.audio.IsMusicPlaying());
    // Counted after the press on the sound line, so the button sound requested next must add
    // nothing.
    const std::size_t effects = s.audio.effects.size();
    s.sound.PlaySoundButton();
    EXPECT_EQ(s.audio.effects.size(), effects);
}

TEST(TowerMatchSettingsPanel, OpeningSavesTheTowerAndShowsTheVersionAndTheWayOut) {
    TowerMatchPanelsTestBed s;
    // Lowered by hand so that a flag left raised by the set-up can't pass for the one that opening
    // the panel raises.
    s.match->isPendingSaveNow = false;
    s.panels->ShowPanelSettings();
    EXPECT_TRUE(s.match->isPendingSaveNow);
    EXPECT_EQ(s.Text(std::string(SETTINGS) + "TextBuildVersion"), "v" + s.t.appServices.applicationVersion);
    s.Press(std::string(SETTINGS) + "ButtonExit");
    // The bed counts the requests to leave; exactly one is expected, and the panel must be gone as
    // well.
    EXPECT_EQ(s.exits, 1);
    EXPECT_FALSE(s.modal->IsShowing());
}

TEST(TowerMatchRateTheGamePanel, IsAskedOnlyInALivePlayingTowerWithNoPanelOpenAndAtMostEvery47Seconds) {
    struct Case {
        const char* name;
        std::function<void(TowerMatchPanelsTestBed&)> arrange;
        bool isAsked;
    };
    // The refusing cases below, apart from the one that is too early, start from this late day, so
    // that just the condition they name can hold the question back.
    const auto lateDay = [](TowerMatchPanelsTestBed& s) { s.match->Clock().currentRealDayIndex = 6; };
    const Case cases[] = {
        {"the sixth day of play", lateDay, true},
        {"too early in the tower", [](TowerMatchPanelsTestBed&) {}, false},
        {"the tower not started",
         [&](TowerMatchPanelsTestBed& s) {
             lateDay(s);
             s.match->isMatchLive = false;
         },
         false},
        {"another panel open",
         [&](TowerMatchPanelsTestBed& s) {
             lateDay(s);
             s.panels->ShowPanelSettings();
         },
         false},
        {"rated already",
         [&](TowerMatchPanelsTestBed& s) {
             lateDay(s);
             s.t.game->PrefsManager().SetHasRateFinished();
         },
         false},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s;
        c.arrange(s);
        // A little over a second, because the question comes from a periodic check and not from
        // the frame in which the conditions become true.
        s.Seconds(1.1f);
        EXPECT_EQ(s.modal->IsPanelShowing(TowerPanelRateTheGame::PANEL_NAME), c.isAsked) << c.name;
    }

    // Asked while a panel showed, it is not asked again for 47 s.
    TowerMatchPanelsTestBed s;
    lateDay(s);
    s.panels->ShowPanelSettings();
    // The check that falls within this first 1.1 s finds the settings open and still starts the
    // wait. The next one is therefore due between 47 and 48.1 s: at 46.1 s nothing may show, at
    // 48.6 s the question must.
    s.Seconds(1.1f);
    // With the settings closed, nothing but the 47 s wait can explain why no panel shows at the
    // next check.
    s.modal->CloseAll();
    s.Seconds(45.0f);
    EXPECT_FALSE(s.modal->IsShowing());
    s.Seconds(2.5f);
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelRateTheGame::PANEL_NAME));
}

TEST(TowerMatchRateTheGamePanel, YesOpensTheStorePageOnceAndForAllLaterOnlyCloses) {
    TowerMatchPanelsTestBed s;
    s.panels->ShowPanelRateTheGame();
    // Showing the panel already counts as having asked, before a button is pressed.
    EXPECT_EQ(s.t.game->PrefsManager().GetNumTimesAskedForRate(), 1);
    s.modal->HandleBackgroundTap();
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelRateTheGame::PANEL_NAME)) << "only its buttons answer";
    s.Press("PanelRateGame/ButtonReject");
    EXPECT_FALSE(s.modal->IsShowing());
    EXPECT_TRUE(s.t.appServices.openedStorePages.empty());
    // A refusal doesn't finish the matter, so the player may be asked again; accepting is what
    // sets the flag, further down.
    EXPECT_FALSE(s.t.game->PrefsManager().HasFinishedRateTheGame());

    s.panels->ShowPanelRateTheGame();
    const int flushesBefore = s.t.keyValueStore.flushCount;
    s.Press("PanelRateGame/ButtonAccept");
    EXPECT_GT(s.t.keyValueStore.flushCount, flushesBefore) << "the rating is written at once";
    EXPECT_FALSE(s.modal->IsShowing());
    // Comparing the whole list shows that one page was opened in the entire test: the earlier
    // refusal added none and the acceptance added no second one.
    EXPECT_EQ(s.t.appServices.openedStorePages,
              std::vector<std::string>{"market://details?id=" + s.t.appServices.applicationIdentifier});
    EXPECT_TRUE(s.t.game->PrefsManager().HasFinishedRateTheGame());
    // The log holds the events of the whole session, so each name is looked for on its own and the
    // order isn't checked.
    const auto events = s.t.analytics.AppEventNames();
    for (const char* event : {"SHOW_PANEL_RATE_GAME", "RATE_GAME_REJECT", "RATE_GAME_ACCEPT"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    }
}

TEST(TowerMatchExplainDoubleClickPanel, TheHandsFollowTheirCycle) {
    struct Case {
        float t;
        bool isDoubleTapDown;
        bool isHoldDown;
    };
    // The times lie close to the changes. The double tap's hand comes down at 0.7 s, is up at
    // 0.95, down at 1.1, up at 1.35, down at 2.0, up at 2.3 and down again at 2.4, while the
    // holding hand comes down at 0.7 and stays there to the last time listed, 2.59.
    const Case cases[] = {{0.0f, false, false}, {0.69f, false, false}, {0.7f, true, true},
                          {0.95f, false, true}, {1.1f, true, true},    {1.35f, false, true},
                          {2.0f, true, true},   {2.3f, false, true},   {2.4f, true, true},
                          {2.59f, true, true}};
    for (const Case& c : cases) {
        const auto pose = TowerPanelExplainDoubleClick::PoseAt(c.t);
        EXPECT_EQ(pose.isDoubleTapHandDown, c.isDoubleTapDown) << c.t;
        EXPECT_EQ(pose.isHoldingHandDown, c.isHoldDown) << c.t;
    }
}

TEST(TowerMatchExplainDoubleClickPanel, ShowsTheHandsMovingForgetsTheBarPressesAndStopsWhenClosed) {
    TowerMatchPanelsTestBed s;
    TowerPrefsManager& prefs = s.t.game->PrefsManager();
    // Two presses are counted first, so that the zero after the panel opens shows a reset and not
    // merely a fresh counter.
    prefs.IncrementClicksOfBottomBarInfo();
    prefs.IncrementClicksOfBottomBarInfo();
    s.panels->ShowPanelExplainDoubleClickOnBuilding();
    EXPECT_EQ(prefs.GetNumOfClicksOfBottomBarInfo(), 0);
    // Looks the sprite up on each call, so the same helper sees the hand change as time passes.
    const auto hand = [&s](const char* which) {
        return s.Find(std::string("PanelExplainDoubleClick/") + which + "/Hand").image->spriteName;
    };
    EXPECT_EQ(hand("DoubleTap"), "tutorial_hand_up");
    s.Seconds(0.8f);
    EXPECT_EQ(hand("DoubleTap"), "tutorial_hand_down");
    EXPECT_EQ(hand("Hold"), "tutorial_hand_down");
    // Now 2.8 s have passed. The holding hand is still down at 2.59 s of a cycle and is up only in
    // its first 0.7 s, so a raised hand here means the cycle has started over.
    s.Seconds(2.0f);
    EXPECT_EQ(hand("Hold"), "tutorial_hand_up") << "a second cycle began";
    s.Press("PanelExplainDoubleClick/ButtonOk");
    // Time passes between the press and the check, so what is asked is that the animation doesn't
    // go on by itself, not that it ends in the very frame of the press.
    s.Seconds(2.7f);
    EXPECT_FALSE(s.panels->ExplainDoubleClick().IsAnimating()) << "no new cycle once closed";
}

// The dark background closes the panels a player looks at, not those that wait for an answer.
TEST(TowerMatchPanels, ATapBesideAPanelClosesItUnlessItWaitsForAnAnswer) {
    struct Case {
        std::string_view panel;
        std::function<void(TowerMatchPanels&)> open;
        bool isClosedByTheBackground;
    };
    const Case cases[] = {
        {TowerPanelSettings::PANEL_NAME, [](TowerMatchPanels& p) { p.ShowPanelSettings(); }, true},
        {TowerPanelQuestWait::PANEL_NAME, [](TowerMatchPanels& p) { p.ShowPanelQuestWaitForNextQuest(); },
         true},
        {TowerPanelAboutBuilding::PANEL_NAME,
         [](TowerMatchPanels& p) { p.ShowPanelAboutBuildingTemplate("BUILD_OFFICE_SMALL", false); }, true},
        {TowerPanelBuildingUnlocked::PANEL_NAME,
         [](TowerMatchPanels& p) { p.ShowUnlockedBuildingPrePanel("BUILD_CAFE_MEDIUM"); }, true},
        {TowerPanelExplainDoubleClick::PANEL_NAME,
         [](TowerMatchPanels& p) { p.ShowPanelExplainDoubleClickOnBuilding(); }, true},
        {TowerPanelVip::PANEL_NAME, [](TowerMatchPanels& p) { p.ShowPanelSelectVIP(); }, false},
        {TowerPanelRateTheGame::PANEL_NAME, [](TowerMatchPanels& p) { p.ShowPanelRateTheGame(); }, false},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s;
        c.open(*s.panels);
        // An ASSERT, because a panel that never opened would look just like one closed by the tap.
        ASSERT_TRUE(s.modal->IsPanelShowing(c.panel)) << c.panel;
        EXPECT_TRUE(s.panels->IsShowingAnyPanel()) << c.panel;
        s.modal->HandleBackgroundTap();
        EXPECT_EQ(s.modal->IsShowing(), !c.isClosedByTheBackground) << c.panel;
        // The back key closes every one of them.
        c.open(*s.panels);
        // A panel that ignored the tap is still showing when it is opened this second time. One
        // back key must nevertheless leave nothing open, and must report that it was handled.
        EXPECT_TRUE(s.modal->HandleBackKey());
        EXPECT_FALSE(s.modal->IsShowing()) << c.panel;
        EXPECT_FALSE(s.panels->IsShowingAnyPanel()) << c.panel;
    }
}

TEST(TowerMatchVipPanel, ShowsTheComingVisitorsAndItsButtonCloses) {
    TowerMatchPanelsTestBed s;
    s.panels->ShowPanelSelectVIP();
    EXPECT_EQ(s.Text("PanelVip/Title"), "VIP VISITORS");
    // A tap beside this panel does nothing, as the table above shows, so the button matters as a
    // way out.
    s.Press("PanelVip/ButtonOk");
    EXPECT_FALSE(s.modal->IsShowing());
}
