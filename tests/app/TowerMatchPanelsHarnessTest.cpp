// The match screen's panels in the game itself: each opened as the screen's icons and menus open it,
// pressed as a player presses it, at a phone's and a tablet's window, in the three languages; the
// settings surviving a restart of the game, and a building type bought with gems.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TowerHarnessRun.h"
#include "app/TowerGameApp.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerQuestManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerAudio.h"
#include "engine/TowerEngine.h"
#include "screens/TowerMatchPanels.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenPanels.h"
#include "support/TowerUiDumpTextCheck.h"

namespace {

// A dump's shown elements by path.
struct TowerDump {
    // Keys the dump's elements by path, so a check can ask for one directly. Text that is not
    // valid JSON, an empty dump included, makes the parser throw and fails the test there; of two
    // elements with one path the later is kept.
    explicit TowerDump(const std::string& text) {
        for (const auto& element : nlohmann::json::parse(text)) {
            elements[element["path"].get<std::string>()] = element;
        }
    }
    bool Shows(const std::string& path) const { return elements.contains(path); }
    // A missing path or a missing text comes back as a marker instead of an exception, so a failed
    // comparison prints which path was absent and the test goes on to its next check.
    std::string Text(const std::string& path) const {
        const auto it = elements.find(path);
        return it == elements.end() ? "<" + path + " not shown>" : it->second.value("text", "<no text>");
    }
    std::map<std::string, nlohmann::json> elements;
};

// Null while another screen than the match is active, or while the match screen has no panels yet;
// an observer runs from the game's first frames, before the tower is opened, so it has to expect
// that.
TowerMatchPanels* PanelsOf(TowerGameApp& app) {
    auto* screen = dynamic_cast<TowerMatchScreen*>(app.Engine().ActiveScreen());
    return screen != nullptr && screen->Panels() != nullptr ? &screen->Panels()->MatchPanels() : nullptr;
}

// What the game's side of the tour does at a frame: what an icon, a menu or the tower itself would
// open there.
using TourAction = std::function<void(TowerGameApp&, TowerMatchPanels&)>;

// One panel of the tour. The dump is taken at actAt + dumpAfter, and name is both the dump's file
// name and part of its golden file's name. An empty act means that the taps alone open the panel,
// as with match_settings: tapped at 70 and 73, dumped at 70 + 7 = 77.
struct TourStop {
    const char* name;
    int actAt;
    TourAction act;
    // Frames after acting (or after the taps begin) to dump and screenshot.
    int dumpAfter = 3;
};

// The frames interlock with TOUR_TAPS: a stop has to be dumped before the next action or tap
// replaces its panel. The finished quest, for example, is set at 30 and dumped at 64, and its OK
// is tapped at 66; the rating is dumped at 109 and rejected at 111. Moving one number means
// checking its neighbours in both lists.
const std::vector<TourStop>& Tour() {
    static const std::vector<TourStop> stops = {
        // A quest comes; the player opens it from the HUD menu (the taps below).
        {"match_quest_progress", 14,
         [](TowerGameApp& app, TowerMatchPanels&) {
             // The quest has to exist before the taps at 15 and 18 open its panel; the dump
             // follows at 14 + 9 = 23. The 6 is the number that the goal's text is later expected
             // to show.
             app.Game().CurrentMatch()->QuestManager().CreateNewQuestWithParams("BUILD_PARKING_SPOT_REGULAR",
                                                                                6);
         },
         9},
        {"match_quest_wait", 25,
         [](TowerGameApp&, TowerMatchPanels& p) { p.ShowPanelQuestWaitForNextQuest(); }},
        // The quest is done: within a second its prize is paid and shown.
        {"match_quest_finished", 30,
         [](TowerGameApp& app, TowerMatchPanels&) {
             // Just marks the quest as done; the match's own tick does the paying. The 34 frames
             // until the dump are a little over a second at 30 frames a second, enough for that
             // tick to come.
             app.Game().CurrentMatch()->QuestManager().SetFinishedWithPendingPrizeParam(true);
         },
         34},
        {"match_settings", 70, {}, 7},
        {"match_about_locked", 80,
         [](TowerGameApp&, TowerMatchPanels& p) {
             // The same call with the same arguments serves the café here and the office below;
             // whether the locked page or the information page appears follows from the type's
             // state in a new tower.
             p.ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
         }},
        {"match_about_info", 85,
         [](TowerGameApp&, TowerMatchPanels& p) {
             p.ShowPanelAboutBuildingTemplate("BUILD_OFFICE_SMALL", false);
         }},
        {"match_building_unlocked", 90,
         [](TowerGameApp&, TowerMatchPanels& p) { p.ShowUnlockedBuildingPrePanel("BUILD_HOTEL_SMALL"); }},
        {"match_double_click", 101,
         [](TowerGameApp&, TowerMatchPanels& p) { p.ShowPanelExplainDoubleClickOnBuilding(); }},
        {"match_rate", 106, [](TowerGameApp&, TowerMatchPanels& p) { p.ShowPanelRateTheGame(); }},
        {"match_vip", 114, {}, 7},
    };
    return stops;
}

// The player's taps: the HUD menu's quests, settings and VIPs, the prize's OK, the information of the
// unlocked type, the rating's later, the VIPs' OK.
constexpr const char* TOUR_TAPS = R"(5 tap Slots/Slot0
15 tap TopBar/ButtonMenu
18 tap HudMenu/ButtonQuests
66 tap ModalPanels/PanelQuestFinished/ButtonOk
70 tap TopBar/ButtonMenu
73 tap HudMenu/ButtonSettings
95 tap ModalPanels/PanelBuildingUnlocked/ButtonInfo
111 tap ModalPanels/PanelRateGame/ButtonReject
114 tap TopBar/ButtonMenu
117 tap HudMenu/ButtonVip
123 tap ModalPanels/PanelVip/ButtonOk
)";
// Dumps of what the taps opened or closed.
constexpr std::pair<const char*, int> TAP_DUMPS[] = {{"match_about_unlocked_now", 99},
                                                     {"match_after_taps", 126}};
// Frames count from 0, so the last one is 127: one after the final dump at 126, and the one on
// which the gems are read for the last time.
constexpr int TOUR_FRAMES = 128;

// A whole tour, already played when the constructor returns. The gem counts start at -1 so that a
// tour which never reached its frames fails the sum: -1 is not -1 + -1.
struct TourRun {
    TowerHarnessRun run;
    int gemsBeforePrize = -1;
    int gemsAfterPrize = -1;
    int questGems = -1;

    // The run is made first, then observed, then played, all in here. The observer holds this
    // object's address, so the object has to stay where it is while the run plays.
    TourRun(const std::string& name, const std::string& window, const std::string& language)
        : run(name, TOUR_TAPS, Options(window, language)) {
        run.app->SetFrameObserver([this](TowerGameApp& app, long long frame) {
            TowerMatchPanels* panels = PanelsOf(app);
            if (panels == nullptr) {
                return;
            }
            // The stop's act is called with the frame's live panels, after the gems have been
            // noted for the quest's stop.
            for (const TourStop& stop : Tour()) {
                if (frame == stop.actAt) {
                    // Noted before the act marks the quest as done: afterwards the purse may
                    // already hold the prize and the active quest may be another one. The
                    // string_view makes this a comparison of characters, not of pointers.
                    if (std::string_view(stop.name) == "match_quest_finished") {
                        gemsBeforePrize = app.Game().PrefsManager().GetPremiumCurrency();
                        questGems = app.Game().CurrentMatch()->Quests().currentActiveQuest->totalGemsPrize;
                    }
                    if (stop.act) {
                        stop.act(app, *panels);
                    }
                }
            }
            // Read at the tour's very end rather than right after the payment, so that a prize
            // paid a second time by a later tick or by the panel's OK would show in the sum.
            if (frame == TOUR_FRAMES - 1) {
                gemsAfterPrize = app.Game().PrefsManager().GetPremiumCurrency();
            }
        });
        run.Run();
    }

    // Static because it is called in the constructor's initializer list, before the run exists.
    // The frames and names come from Tour() and TAP_DUMPS, so a stop added there is dumped without
    // a change here.
    static std::vector<std::string> Options(const std::string& window, const std::string& language) {
        std::vector<std::string> options = {"--window", window,     "--lang",
                                            language,   "--frames", std::to_string(TOUR_FRAMES)};
        const auto add = [&options](const std::string& name, int frame) {
            const std::string at = std::to_string(frame);
            // The dump and the picture are of the same frame, so the picture shows what a failed
            // dump describes. For match_quest_wait both are taken at 25 + 3 = 28.
            options.insert(options.end(), {"--dump-ui-at", at, "@" + name + ".json", "--screenshot-at", at,
                                           "@" + name + ".png"});
        };
        for (const TourStop& stop : Tour()) {
            add(stop.name, stop.actAt + stop.dumpAfter);
        }
        for (const auto& [name, frame] : TAP_DUMPS) {
            add(name, frame);
        }
        return options;
    }
    // Must go through the same two lists as Options, since the tests open a dump for each name
    // returned here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TourStop& stop : Tour()) {
            names.emplace_back(stop.name);
        }
        for (const auto& [name, frame] : TAP_DUMPS) {
            names.emplace_back(name);
        }
        return names;
    }
    TowerDump Dump(const std::string& name) const { return TowerDump(run.Dump(name + ".json")); }
};

// Uses EXPECT, so one bad panel does not hide the problems of the panels after it.
void ExpectTextsAreSound(const TourRun& tour, const std::string& language) {
    for (const std::string& name : tour.Names()) {
        const std::vector<std::string> problems = TowerUiDumpTextProblems(tour.run.Dump(name + ".json"));
        EXPECT_TRUE(problems.empty()) << language << " " << name << ":\n" << TowerJoinLines(problems);
    }
}

}  // namespace

// Every panel at a phone's and a tablet's window against golden dumps checked by hand (a changed one
// leaves its new dump beside it as .actual); what the tour's presses did; at phone size every text.
TEST(TowerMatchPanelsHarness, EveryPanelOpensActsAndClosesAndMatchesItsGoldenDumps) {
    for (const char* window : {"540x960", "1536x2048"}) {
        // The window is part of the run's name and so of its folder; the second size does not
        // empty the first one's screenshots and dumps.
        TourRun tour(std::string("panels_") + window, window, "EN");
        for (const std::string& name : tour.Names()) {
            const std::string dump = tour.run.Dump(name + ".json");
            // The golden files lie in the source tree, one for each name and window, such as
            // match_rate_540x960.json; a .actual file is therefore written into the source tree
            // too.
            const std::string golden =
                std::string(TOWER_SOURCE_DIR) + "/tests/app/golden/" + name + "_" + window + ".json";
            if (dump != TowerReadAll(golden)) {
                std::ofstream(golden + ".actual") << dump;
            }
            // Comparing inside EXPECT_TRUE keeps two whole dumps out of the failure message; the
            // message names the file to look at instead.
            EXPECT_TRUE(dump == TowerReadAll(golden))
                << name << " at " << window << ": see " << golden << ".actual";
        }
        // With 5 gems before and a prize of 3 this wants exactly 8: an unpaid prize gives 5, one
        // paid twice gives 11.
        EXPECT_EQ(tour.gemsAfterPrize, tour.gemsBeforePrize + tour.questGems) << "the quest's gems, once";
        const std::string root = "ModalPanels/";
        EXPECT_EQ(tour.Dump("match_quest_progress").Text(root + "PanelQuestProgress/Goal"),
                  "Build 6 x Parking Spot and get:");
        EXPECT_EQ(tour.Dump("match_quest_finished").Text(root + "PanelQuestFinished/Prize/Gems/Count"),
                  "x " + std::to_string(tour.questGems));
        EXPECT_TRUE(
            tour.Dump("match_about_locked").Shows(root + "PanelAboutBuilding/Locked/ButtonUnlockGems"));
        EXPECT_TRUE(tour.Dump("match_about_info").Shows(root + "PanelAboutBuilding/Information/Title"));
        // Opened by the information button of the unlocked-building panel, tapped at 95 and dumped
        // at 99, just before the double-click panel is shown at 101.
        const TowerDump unlockedNow = tour.Dump("match_about_unlocked_now");
        EXPECT_EQ(unlockedNow.Text(root + "PanelAboutBuilding/Title"), "Hotel Room");
        EXPECT_TRUE(unlockedNow.Shows(root + "PanelAboutBuilding/UnlockedNow/TextUnlockedNow"));
        // The container's own path is missing from the dump when no panel is open, so this one
        // check covers whichever panel might have been left behind.
        EXPECT_FALSE(tour.Dump("match_after_taps").Shows("ModalPanels")) << "the last OK closed the VIPs";
        if (std::string_view(window) == "540x960") {
            ExpectTextsAreSound(tour, "EN");
        }
    }
}

TEST(TowerMatchPanelsHarness, ThePanelsSpeakPortugueseAndSpanishAndTheirTextsFitAPhone) {
    struct Case {
        const char* language;
        const char* settingsTitle;
    };
    for (const Case& c : {Case{"PT", "AJUSTES"}, Case{"ES", "AJUSTES"}}) {
        // The taps name elements by path, not by their text, so one script serves the three
        // languages.
        TourRun tour(std::string("panels_") + c.language, "540x960", c.language);
        ExpectTextsAreSound(tour, c.language);
        EXPECT_EQ(tour.Dump("match_settings").Text("ModalPanels/PanelSettings/Title"), c.settingsTitle);
    }
}

// The music switched off stops at once; the switches are as the player left them after the game is
// closed and opened again, and the music stays off.
TEST(TowerMatchPanelsHarness, SettingsActAtOnceAndLastAcrossARestartOfTheGame) {
    // Ends in a slash, so a line's name can be added directly both in the tap script and in the
    // checks.
    const std::string lines = "ModalPanels/PanelSettings/ContainerForLines/";
    // Both flags start at the value that fails the test, so an observer frame that is never
    // reached cannot pass for a good result.
    bool wasPlayingBefore = false;
    bool isPlayingAfter = true;
    {
        // The inner block destroys this run before the second one is made on the same folder, as
        // the game is closed before it is opened again.
        TowerHarnessRun run("settings",
                            // The back key with nothing open shows the settings.
                            "5 tap Slots/Slot0\n17 key esc\n23 tap " + lines +
                                "NewLineSettingMusic\n27 tap " + lines + "NewLineSettingFloorNumbers\n",
                            {"--frames", "34", "--dump-ui-at", "31", "@changed.json"});
        // Frames 22 and 24 stand on either side of the tap at 23 on the music's line, so the
        // change between them can be put down to that tap.
        run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
            if (frame == 22) {
                wasPlayingBefore = app.Engine().Services().audio.IsMusicPlaying();
            } else if (frame == 24) {
                isPlayingAfter = app.Engine().Services().audio.IsMusicPlaying();
            }
        });
        run.Run();
        const TowerDump changed(run.Dump("changed.json"));
        EXPECT_TRUE(changed.Shows(lines + "NewLineSettingMusic/ButtonToggleOff"));
        EXPECT_TRUE(changed.Shows(lines + "NewLineSettingFloorNumbers/ButtonToggleOn"));
        // The sound was never tapped and must still be on: a tap changes its own line and not its
        // neighbour.
        EXPECT_TRUE(changed.Shows(lines + "NewLineSettingSound/ButtonToggleOn"));
    }
    EXPECT_TRUE(wasPlayingBefore) << "the music played";
    EXPECT_FALSE(isPlayingAfter) << "and stopped on the frame of the press";

    bool isPlayingAgain = true;
    // The same name and the final true make this run continue in the first one's folder. The slot
    // now holds a tower, so its tap leads to an information panel whose play button has to be
    // pressed as well.
    TowerHarnessRun again("settings",
                          "3 tap Slots/Slot0\n9 tap ModalPanels/PanelTowerInfo/ButtonPlay\n31 tap "
                          "TopBar/ButtonMenu\n34 tap HudMenu/ButtonSettings\n",
                          {"--frames", "40", "--dump-ui-at", "38", "@again.json"},
                          TowerHarnessRun::DEFAULT_START, true);
    again.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        // Read before the settings are opened at 31 and 34, so the silence comes from the stored
        // setting and not from anything the panel does.
        if (frame == 30) {
            isPlayingAgain = app.Engine().Services().audio.IsMusicPlaying();
        }
    });
    again.Run();
    EXPECT_FALSE(isPlayingAgain) << "no music after the restart";
    const TowerDump shown(again.Dump("again.json"));
    EXPECT_TRUE(shown.Shows(lines + "NewLineSettingMusic/ButtonToggleOff"));
    EXPECT_TRUE(shown.Shows(lines + "NewLineSettingFloorNumbers/ButtonToggleOn"));
    // Asks the stored settings themselves too, so a panel that merely drew the right switches
    // would not be enough.
    EXPECT_FALSE(again.app->Game().PrefsManager().IsMusicEnabled());
    EXPECT_TRUE(again.app->Game().PrefsManager().IsEnabledShowFloorNumbers());
}

// One gem short, the unlock spends nothing and the shop opens; with the gem the exact price is spent
// once, and the type stays unlocked in the tower after a restart of the game.
TEST(TowerMatchPanelsHarness, ABuildingTypeBoughtWithGemsCostsItsPriceOnceAndStaysBought) {
    const std::string gemsButton = "ModalPanels/PanelAboutBuilding/Locked/ButtonUnlockGems";
    // Stays 0 if the panels were not there at frame 20; the assertion after the run then ends the
    // test before the other numbers are compared.
    int price = 0;
    int gemsAfterShortPress = -1;
    bool isUnlockedAfterPurchase = false;
    {
        // Presses the same button twice: at 23 one gem short, with the shop dumped at 27, and at
        // 43 with the full price, dumped at 50.
        TowerHarnessRun run(
            "unlock_type", "3 tap Slots/Slot0\n23 tap " + gemsButton + "\n43 tap " + gemsButton + "\n",
            {"--frames", "80", "--dump-ui-at", "27", "@short.json", "--dump-ui-at", "50", "@bought.json"});
        run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
            TowerMatchPanels* panels = PanelsOf(app);
            if (frame == 20 && panels != nullptr) {
                price = app.Game().CurrentMatch()->GetGemsPriceUnlockBuildingPrice("BUILD_CAFE_MEDIUM");
                // The sums rely on the new player's purse being empty. With a price of 10 it holds
                // 9 here, still 9 after the refused press, 10 at frame 40, and 0 after the
                // purchase.
                app.Game().PrefsManager().IncreasePremiumCurrency(
                    price - 1, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
                panels->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
            } else if (frame == 27) {
                gemsAfterShortPress = app.Game().PrefsManager().GetPremiumCurrency();
            } else if (frame == 78) {
                // The tower counts its unlocks again at its next second.
                isUnlockedAfterPurchase =
                    app.Game().CurrentMatch()->IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM");
            } else if (frame == 40 && panels != nullptr) {
                // The missing gem is added and the panel shown anew, because the refused press
                // left the shop open; the second tap at 43 needs the unlock button back on the
                // screen.
                app.Game().PrefsManager().IncreasePremiumCurrency(
                    1, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
                panels->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
            }
        });
        run.Run();
        // A price of 1 would make the first gift zero gems, and the refusal would then be tested
        // with an empty purse only.
        ASSERT_GT(price, 1);
        const TowerDump shortOfGems(run.Dump("short.json"));
        EXPECT_TRUE(shortOfGems.Shows("ModalPanels/PanelShopGems/Offers/ShopPack_PACK_100"))
            << "the shop opened";
        EXPECT_EQ(gemsAfterShortPress, price - 1) << "nothing spent";
        const TowerDump bought(run.Dump("bought.json"));
        // The purchase leaves no panel open: neither the building's page nor the shop.
        EXPECT_FALSE(bought.Shows("ModalPanels"));
        EXPECT_TRUE(isUnlockedAfterPurchase);
        EXPECT_EQ(run.app->Game().PrefsManager().GetPremiumCurrency(), 0);
    }
    bool isUnlocked = false;
    TowerHarnessRun again("unlock_type", "3 tap Slots/Slot0\n9 tap ModalPanels/PanelTowerInfo/ButtonPlay\n",
                          {"--frames", "34", "--dump-ui-at", "32", "@again.json"},
                          TowerHarnessRun::DEFAULT_START, true);
    again.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        // The unlock is read before the panel is shown, so it comes from the loaded tower; the
        // panel then has until frame 32 to appear in the dump.
        if (frame == 28) {
            isUnlocked = app.Game().CurrentMatch()->IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM");
            PanelsOf(app)->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
        }
    });
    again.Run();
    EXPECT_TRUE(isUnlocked);
    // The information page now stands where the first run met the locked one, for the same type
    // and the same call.
    EXPECT_TRUE(
        TowerDump(again.Dump("again.json")).Shows("ModalPanels/PanelAboutBuilding/Information/Title"));
    EXPECT_EQ(again.app->Game().PrefsManager().GetPremiumCurrency(), 0);
}
