/*
 * Plays the whole game through scripted input and checks what it shows, draws and saves. A harness
 * test builds a TowerHarnessRun from a script of frame-numbered input and a list of frames to
 * dump, calls Run, and then reads the dumps, pixels or game state. Script and dump frames depend
 * on each other: a dump sits a few frames after the tap whose result it shows, so moving one means
 * moving the other. A restart of the game is played by a second run that reuses the first one's
 * folder name.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "TowerHarnessRun.h"
#include "app/TowerGameApp.h"
#include "app/TowerGameOptions.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerCityTowerInfoData.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "platform/TowerDebugLog.h"
#include "saves/TowerMatchSaves.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerUiDumpTextCheck.h"

namespace {

// The elements of a UI dump by path.
std::map<std::string, nlohmann::json> ElementsOf(const std::string& dump) {
    // Keyed by full path, so a lookup matches one exact element and not its children. If two
    // elements share a path, the later one replaces the earlier. An empty dump, such as one from a
    // file that was never written, makes parse throw, and the test fails there.
    std::map<std::string, nlohmann::json> elements;
    for (const auto& element : nlohmann::json::parse(dump)) {
        elements[element["path"].get<std::string>()] = element;
    }
    return elements;
}

// The text an element of the dump shows, or a marker when the dump does not show the element.
std::string TextOf(const std::string& dump, const std::string& path) {
    const auto elements = ElementsOf(dump);
    const auto it = elements.find(path);
    // The two markers differ so that a failed comparison tells an element that is absent from one
    // that is present but carries no text.
    if (it == elements.end()) {
        return "<" + path + " not shown>";
    }
    return it->second.value("text", "<no text>");
}

// True for the exact path alone: an element further down, such as "Slots/Slot0/Label", does not
// make "Slots/Slot0" count as shown.
bool Shows(const std::string& dump, const std::string& path) {
    return ElementsOf(dump).contains(path);
}

// A tour of the city's panels: a locked tower, its template, its unlock without gems, a first tower
// played and left, and its summary. Dumps at these frames show each.
constexpr const char* PANEL_TOUR = R"(5 tap Slots/Slot1
11 tap ModalPanels/PanelTowerLocked/ButtonTemplate
17 key back
19 tap ModalPanels/PanelTowerLocked/ButtonUnlock
25 tap ModalPanels/PanelShopGems/MissingGems/ButtonOk
27 tap Slots/Slot0
36 tap TopBar/Back
40 tap Slots/Slot0
)";
// A dump to take on the tour: its name becomes the file name in the run's folder and part of the
// golden file's name.
struct TourStop {
    const char* name;
    int frame;
};
// Each frame falls between two lines of PANEL_TOUR. For example city_locked at 9 comes after the
// tap at 5 and before the tap at 11 that opens the template, and city_missing_gems at 23 comes
// before the tap at 25 that closes the message.
constexpr TourStop TOUR_STOPS[] = {{"city", 3},           {"city_locked", 9},
                                   {"city_template", 15}, {"city_missing_gems", 23},
                                   {"match", 34},         {"city_info", 45}};
// Must stay above the last stop's frame, 45, or city_info would not be dumped.
constexpr int TOUR_FRAMES = 46;

// Builds one dump option per stop, for example "--dump-ui-at 3 @city.json". The harness
// constructor turns the leading @ into the run's own folder.
std::vector<std::string> TourOptions(const std::string& window, const std::string& language) {
    std::vector<std::string> options = {"--window", window,     "--lang",
                                        language,   "--frames", std::to_string(TOUR_FRAMES)};
    for (const TourStop& stop : TOUR_STOPS) {
        options.insert(options.end(),
                       {"--dump-ui-at", std::to_string(stop.frame), std::string("@") + stop.name + ".json"});
    }
    return options;
}

// Every text of the city screen's dumps is words (not a key, not empty) and fits its element.
void ExpectCityTextsAreSound(const TowerHarnessRun& run) {
    for (const TourStop& stop : TOUR_STOPS) {
        // Compared as a string_view because == on two const char* would compare addresses. The
        // match screen is left out, as this check covers the city's texts alone.
        if (std::string_view(stop.name) == "match") {
            continue;
        }
        const std::vector<std::string> problems =
            TowerUiDumpTextProblems(run.Dump(std::string(stop.name) + ".json"));
        EXPECT_TRUE(problems.empty()) << stop.name << ":\n" << TowerJoinLines(problems);
    }
}

}  // namespace

// One command line that uses many options at once, then command lines with a single mistake each.
// The exact message is compared, since it is what a user of the harness reads.
TEST(TowerGameOptions, ParsesTheHarnessOptionsAndNamesWhatIsWrong) {
    std::string error;
    const auto ok =
        TowerGameOptions::Parse({"--window", "1536x2048", "--frames", "90", "--screenshot-at", "5", "a.png",
                                 "--dump-ui-at", "7", "b.json", "--lang", "PT", "--unlock-all"},
                                error);
    // An assertion that stops the test, because the lines below dereference the result.
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->windowWidth, 1536);
    EXPECT_EQ(ok->windowHeight, 2048);
    EXPECT_EQ(ok->frames, 90);
    ASSERT_EQ(ok->screenshots.size(), 1u);
    EXPECT_EQ(ok->screenshots[0].frame, 5);
    EXPECT_EQ(ok->uiDumps[0].path, "b.json");
    EXPECT_EQ(ok->language, "PT");
    EXPECT_TRUE(ok->isUnlockAll);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // "0x960" has the right shape but a zero width, so it shows that the values are checked as
    // well as the form. "--screenshot-at 3" shows that an option with too few values is refused.
    const Case cases[] = {
        {{"--window", "540"}, "--window: needs a size WxH, for example 540x960"},
        {{"--window", "0x960"}, "--window: needs a size WxH, for example 540x960"},
        {{"--frames", "-3"}, "--frames: needs a whole number of 0 or more"},
        {{"--start", "yesterday"}, "--start: needs a date and time YYYY-MM-DDTHH:MM:SS"},
        {{"--lang", "FR"}, "--lang: must be EN, PT or ES, got 'FR'"},
        {{"--screenshot-at", "3"}, "--screenshot-at: needs a frame number and a file path"},
        {{"--fly"}, "--fly: unknown option"},
    };
    // The same error string is passed to every case, so each refusal has to replace the previous
    // message for the comparison to hold.
    for (const Case& c : cases) {
        EXPECT_FALSE(TowerGameOptions::Parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(TowerGameHarness, AScriptedTapOnASlotOpensItsTowerAndTheExitButtonSavesItOnTheWayBack) {
    // The dumps at 3, 40 and 80 lie before the first tap, between the taps at 5 and 60, and after
    // the second, so they show city, match and city again.
    TowerHarnessRun run("tap", "5 tap Slots/Slot0\n60 tap TopBar/Back\n",
                        {"--frames", "90", "--dump-ui-at", "3", "@city.json", "--dump-ui-at", "40",
                         "@match.json", "--dump-ui-at", "80", "@back.json"});
    run.Run();
    EXPECT_EQ(run.exitCode, 0);
    const std::string city = TowerReadAll(run.File("city.json"));
    EXPECT_NE(city.find("\"screen\":\"SceneCity\",\"path\":\"Slots/Slot0\""), std::string::npos) << city;
    const std::string match = TowerReadAll(run.File("match.json"));
    EXPECT_NE(match.find("\"screen\":\"SceneMatch\",\"path\":\"TopBar/Money\""), std::string::npos) << match;
    EXPECT_NE(TowerReadAll(run.File("back.json")).find("\"screen\":\"SceneCity\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "data" / "saves" / "save_header_101.txt"))
        << "leaving the tower saved it";
}

TEST(TowerGameHarness, APressAndReleaseInOneFrameIsStillOnePress) {
    // The centre of the first slot at 540x960, pressed and released within frame 5.
    TowerHarnessRun run("oneframe", "5 press 70 800\n5 release 70 800\n",
                        {"--frames", "30", "--dump-ui-at", "25", "@ui.json"});
    // The tap opens the tower only if the press is noticed although the button is already up when
    // the frame ends. Reading input once per frame as up or down would lose it.
    run.Run();
    EXPECT_NE(TowerReadAll(run.File("ui.json")).find("\"screen\":\"SceneMatch\""), std::string::npos);
    EXPECT_NE(run.app->Game().CurrentMatch(), nullptr);
}

// Both runs get the same seed, start time and fixed frame time from the harness constructor, so
// any difference comes from state that does not follow from them. The two names give each run its
// own folder, which keeps one from reading the other's saves.
TEST(TowerGameHarness, TwoRunsWithTheSameSeedAndScriptGiveTheSameDumps) {
    const std::string script = "4 tap Slots/Slot0\n20 drag 270 500 200 400 10\n";
    const std::vector<std::string> extra = {
        "--frames", "240",         "--dump-ui-at",    "239", "@ui.json",  "--dump-match-at",
        "239",      "@match.json", "--dump-match-at", "2",   "@city.json"};
    TowerHarnessRun a("same_a", script, extra);
    TowerHarnessRun b("same_b", script, extra);
    a.Run();
    b.Run();
    const std::string dumpA = TowerReadAll(a.File("ui.json"));
    // Two missing files would both read as empty and compare equal, so the first dump has to be
    // shown to hold something.
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, TowerReadAll(b.File("ui.json")));
    const std::string matchA = TowerReadAll(a.File("match.json"));
    EXPECT_EQ(matchA, TowerReadAll(b.File("match.json")));
    // The simulator's dump: the game's clock and gems, then the match with its sections.
    const auto match = nlohmann::json::parse(matchA);
    // 239 frames of 1/30 s after the start.
    EXPECT_EQ(match["now"].get<std::string>().substr(0, 22), "2026-04-11T10:00:07.96");
    EXPECT_EQ(match["match"]["towerSlot"], "TOWER_01");
    // The tower is tapped at frame 4, so at most 235 frames, about 7.8 seconds, can have been
    // played. The bound of 7 leaves room for the frames the opening takes.
    EXPECT_GT(match["match"]["totalPlayedRealSeconds"].get<double>(), 7.0);
    for (const char* section : {"floors", "buildings", "elevatorBlocks", "people", "progress"}) {
        EXPECT_TRUE(match["match"].contains(section)) << section;
    }
    // This dump is taken at frame 2, before the tap at frame 4.
    EXPECT_TRUE(nlohmann::json::parse(TowerReadAll(a.File("city.json")))["match"].is_null())
        << "on the city screen no match is open";
    ASSERT_NE(a.app->Game().CurrentMatch(), nullptr);
    EXPECT_EQ(a.app->Game().CurrentMatch()->currentMoney, b.app->Game().CurrentMatch()->currentMoney);
    // Compared exactly, without a tolerance: the same steps in the same order must add up to the
    // same double.
    EXPECT_EQ(a.app->Game().CurrentMatch()->Clock().totalPlayedRealSeconds,
              b.app->Game().CurrentMatch()->Clock().totalPlayedRealSeconds);
}

TEST(TowerGameHarness, TheScreensAreDrawnWithTheirSprites) {
    TowerHarnessRun run("pixels", "5 tap Slots/Slot0\n", {"--frames", "40"});
    TowerImage city;
    TowerImage match;
    // Set before Run, because the pixels are read while the frames are being played. Frame 3 is
    // before the tap at 5, and frame 39 is the last of the 40.
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame == 3) {
            city = app.ReadFramePixels();
        } else if (frame == 39) {
            match = app.ReadFramePixels();
        }
    });
    run.Run();
    // The size is asserted first because the sample points below are fixed positions that mean
    // something only in a 540x960 picture.
    ASSERT_EQ(city.width, 540);
    ASSERT_EQ(city.height, 960);
    // The top bar is a white panel; the sky under it is blue.
    const TowerColor bar = city.At(270, 70);
    EXPECT_GT(bar.r, 230);
    EXPECT_GT(bar.g, 230);
    const TowerColor sky = city.At(270, 320);
    // Compares channels instead of one exact colour, so the shade may change: with a red of 100, a
    // blue of 141 or more passes.
    EXPECT_GT(sky.b, sky.r + 40) << "the sky is blue";
    // The match: its top bar (its white edge above the money and gems), and the tower's lobby on the
    // ground floor, low on the screen under the sky, not the sky's colour.
    ASSERT_EQ(match.width, 540);
    EXPECT_GT(match.At(270, 12).r, 230);
    const TowerColor lobby = match.At(270, 697);
    // Fails only when the pixel is both clearly bluer than red and bright in blue, which is how
    // the sky would look if the tower were not drawn there.
    EXPECT_FALSE(lobby.b > lobby.r + 40 && lobby.b > 200) << "the tower is drawn over the sky";
    EXPECT_FALSE(run.log.Contains("missing sprite")) << "every sprite the screens ask for exists";
}

// The screens' UI dumps at a phone's and a tablet's window against golden files checked by hand; a
// changed screen leaves its new dump beside the golden one as .actual, to be read and copied over. The
// city's panels are seen on a tour of them; at phone size every text is also checked.
TEST(TowerGameHarness, TheScreensMatchTheirGoldenDumpsAtPhoneAndTabletSize) {
    for (const char* window : {"540x960", "1536x2048"}) {
        TowerHarnessRun run(std::string("golden_") + window, PANEL_TOUR, TourOptions(window, "EN"));
        run.Run();
        for (const TourStop& stop : TOUR_STOPS) {
            const std::string dump = run.Dump(std::string(stop.name) + ".json");
            const std::string golden =
                std::string(TOWER_SOURCE_DIR) + "/tests/app/golden/" + stop.name + "_" + window + ".json";
            // A golden file that does not exist reads as empty, so a newly added stop also gets
            // its .actual file written. Nothing here deletes an .actual file once the dumps agree
            // again.
            if (dump != TowerReadAll(golden)) {
                std::ofstream(golden + ".actual") << dump;
            }
            // EXPECT_TRUE on the comparison keeps a failure short, where EXPECT_EQ would print
            // both dumps in full.
            EXPECT_TRUE(dump == TowerReadAll(golden))
                << stop.name << " at " << window << ": see " << golden << ".actual";
        }
        if (std::string_view(window) == "540x960") {
            ExpectCityTextsAreSound(run);
        }
    }
}

TEST(TowerGameHarness, TheCityPanelsSpeakPortugueseAndSpanishAndTheirTextsFitAPhone) {
    struct Case {
        const char* language;
        const char* cityName;
        const char* lockedTitle;
    };
    // The locked title is the same in both languages, so the city name is what tells them apart.
    // Slots count from 0 and towers from 1, which is why tapping Slot1 gives tower #2.
    const Case cases[] = {{"PT", "CIDADE ENSOLARADA", "TORRE #2 BLOQUEADA"},
                          {"ES", "CIUDAD SOLEADA", "TORRE #2 BLOQUEADA"}};
    for (const Case& c : cases) {
        TowerHarnessRun run(std::string("lang_") + c.language, PANEL_TOUR,
                            TourOptions("540x960", c.language));
        run.Run();
        ExpectCityTextsAreSound(run);
        EXPECT_EQ(TextOf(run.Dump("city.json"), "TopBar/CityName"), c.cityName);
        EXPECT_EQ(TextOf(run.Dump("city_locked.json"), "ModalPanels/PanelTowerLocked/Title"), c.lockedTitle);
    }
}

TEST(TowerGameHarness, AFreshGameShowsTheFirstCityAndTheCityChosenIsShownAgainAfterARestart) {
    {
        TowerHarnessRun run(
            "cities", "5 tap TopBar/NextCity\n",
            {"--frames", "12", "--dump-ui-at", "3", "@first.json", "--dump-ui-at", "10", "@next.json"});
        run.Run();
        const std::string first = run.Dump("first.json");
        EXPECT_EQ(TextOf(first, "TopBar/CityName"), "SUNNY CITY");
        EXPECT_EQ(TextOf(first, "TopBar/Gems/Count"), "x 0");
        EXPECT_EQ(TextOf(first, "Slots/Slot0/Label/State"), "Play");
        for (const char* slot : {"Slots/Slot1", "Slots/Slot2", "Slots/Slot3"}) {
            EXPECT_FALSE(Shows(first, std::string(slot) + "/Label/State")) << slot;
            EXPECT_TRUE(Shows(first, std::string(slot) + "/Label/Price/Icon")) << slot << " shows its lock";
        }
        EXPECT_EQ(TextOf(run.Dump("next.json"), "TopBar/CityName"), "PURPLEVILLE");
    }
    // The same name with the last argument true reopens the existing folder instead of emptying
    // it. The script is empty, so what is shown can come only from what was stored.
    TowerHarnessRun again("cities", "", {"--frames", "5", "--dump-ui-at", "3", "@again.json"},
                          TowerHarnessRun::DEFAULT_START, true);
    again.Run();
    EXPECT_EQ(TextOf(again.Dump("again.json"), "TopBar/CityName"), "PURPLEVILLE");
    EXPECT_EQ(again.app->Game().PrefsManager().GetSelectedCityNum(), 2);
}

// Ten gems are five short of the second tower: nothing is spent and the player is told so. With
// ten more the tower unlocks, and after a restart of the game it is still open and the gems still spent.
TEST(TowerGameHarness, UnlockingATowerWithGemsSpendsThemOnceAndLastsAcrossARestart) {
    {
        TowerHarnessRun run(
            "unlock", R"(3 tap Slots/Slot1
8 tap ModalPanels/PanelTowerLocked/ButtonUnlock
14 tap ModalPanels/PanelShopGems/MissingGems/ButtonOk
18 tap Slots/Slot1
23 tap ModalPanels/PanelTowerLocked/ButtonUnlock
)",
            {"--frames", "30", "--dump-ui-at", "12", "@short.json", "--dump-ui-at", "28", "@unlocked.json"});
        // Given before Run, so the first attempt to unlock already sees 10 gems.
        run.app->Game().PrefsManager().IncreasePremiumCurrency(
            10, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
        run.app->SetFrameObserver([](TowerGameApp& app, long long frame) {
            // Frame 15 lies after the dump at 12, which must still show 10 gems, and before the
            // second attempt at 23. The sums are 10 + 10 - 15 = 5.
            if (frame == 15) {
                app.Game().PrefsManager().IncreasePremiumCurrency(
                    10, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
            }
        });
        run.Run();
        const std::string shortOfGems = run.Dump("short.json");
        EXPECT_EQ(TextOf(shortOfGems, "ModalPanels/PanelShopGems/MissingGems/Missing"),
                  "You need 5 more gems.");
        EXPECT_EQ(TextOf(shortOfGems, "TopBar/Gems/Count"), "x 10") << "nothing spent";
        const std::string unlocked = run.Dump("unlocked.json");
        EXPECT_EQ(TextOf(unlocked, "TopBar/Gems/Count"), "x 5");
        EXPECT_EQ(TextOf(unlocked, "Slots/Slot1/Label/State"), "Play");
        EXPECT_FALSE(Shows(unlocked, "ModalPanels"));
    }
    TowerHarnessRun again("unlock", "", {"--frames", "5", "--dump-ui-at", "3", "@again.json"},
                          TowerHarnessRun::DEFAULT_START, true);
    again.Run();
    EXPECT_EQ(TextOf(again.Dump("again.json"), "Slots/Slot1/Label/State"), "Play");
    EXPECT_EQ(TextOf(again.Dump("again.json"), "TopBar/Gems/Count"), "x 5");
    EXPECT_EQ(again.app->Game().PrefsManager().GetPremiumCurrency(), 5);
}

// A tower with every floor built: its summary shows what its save holds; a confirming press within a
// second of the first does not count, one after it does, and the tower starts again empty with the
// bonus of its restart.
TEST(TowerGameHarness, ASavedTowersSummaryShowsItsSaveAndARestartNeedsASecondPressASecondLater) {
    const std::string restart = "ModalPanels/PanelTowerInfo/RestartBlock/ButtonRestart";
    // At 30 frames a second the press at 20 comes a third of a second after the one at 10 and is
    // ignored. The press at 45 comes 35 frames, about 1.17 seconds, after the first but only 25
    // frames after the ignored one, so it counts only if the wait is timed from the first press.
    TowerHarnessRun run("restart",
                        "3 tap Slots/Slot0\n10 tap " + restart + "\n20 tap " + restart + "\n45 tap " +
                            restart + "\n70 tap TopBar/Back\n80 tap Slots/Slot0\n",
                        {"--frames", "92", "--dump-ui-at", "8", "@summary.json", "--dump-ui-at", "15",
                         "@confirm.json", "--dump-ui-at", "30", "@too_soon.json", "--dump-ui-at", "60",
                         "@match.json", "--dump-ui-at", "90", "@restarted.json"});
    // The full tower is built and saved directly on the game before Run, so that the save already
    // exists when the script's first tap opens its summary.
    TowerGameManager& game = run.app->Game();
    game.selectedTowerSlot = TowerTowerSlot::TOWER_01;
    game.isPendingStartMatch = true;
    TowerCurrentMatch* full = game.OpenSelectedTowerOnMatchScreen();
    ASSERT_NE(full, nullptr);
    std::string refusal;
    ASSERT_TRUE(full->BuildFullTowerLayout(
        TowerFullTowerLayout::Parse(std::string(TowerFullTowerLayout::HEADER) + "\n",
                                    full->GetTowerDef().towerId, "every floor"),
        refusal))
        << refusal;
    ASSERT_TRUE(
        run.app->Saves().OfferForcedSavePoint(*full, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).IsDone());
    // The id is copied before the match is dropped, as full must not be used after that.
    const int fullTower = full->matchId;
    game.DropCurrentMatch();
    // Read before Run, because the script restarts this tower and the summary has to be compared
    // with the save as it was.
    const std::optional<TowerCityTowerInfoData> info =
        run.app->Saves().Manager().GetTowerInfoForMatchId(fullTower);
    ASSERT_TRUE(info);
    run.Run();

    const std::string summary = run.Dump("summary.json");
    const std::string stats = "ModalPanels/PanelTowerInfo/Stats/";
    // Both sides of the slash are the maximum, since every floor was built.
    EXPECT_EQ(TextOf(summary, stats + "Floors/Value"),
              std::to_string(info->maxFloors) + " / " + std::to_string(info->maxFloors));
    EXPECT_EQ(TextOf(summary, stats + "Days/Value"), std::to_string(info->daysPlayed));
    EXPECT_EQ(TextOf(summary, stats + "Visitors/Value"), std::to_string(info->numChars));
    EXPECT_EQ(TextOf(summary, stats + "Buildings/Value"), std::to_string(info->numBuildings));
    EXPECT_EQ(TextOf(summary, stats + "Restarts/Value"), "0");
    EXPECT_EQ(TextOf(summary, restart + "/Text"), "RESTART");
    EXPECT_EQ(TextOf(run.Dump("confirm.json"), restart + "/Text"), "CONFIRM");
    EXPECT_EQ(TextOf(run.Dump("too_soon.json"), restart + "/Text"), "CONFIRM")
        << "the press a third of a second later did not count";
    EXPECT_NE(run.Dump("match.json").find("\"screen\":\"SceneMatch\""), std::string::npos)
        << "the press more than a second later restarted the tower";

    const std::string restarted = run.Dump("restarted.json");
    EXPECT_EQ(TextOf(restarted, "ModalPanels/PanelTowerInfo/Title"), "TOWER #1b");
    EXPECT_EQ(TextOf(restarted, stats + "Restarts/Value"), "1");
    EXPECT_NE(TextOf(restarted, stats + "Floors/Value"), TextOf(summary, stats + "Floors/Value"))
        << "the tower starts again empty";
    EXPECT_EQ(TextOf(restarted, "ModalPanels/PanelTowerInfo/RestartBonus"),
              "Increases the revenue of ALL BUILDINGS by 40% due to restarts");
    EXPECT_FALSE(Shows(restarted, restart)) << "the new tower is not complete";
    EXPECT_EQ(game.PrefsManager().GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 1);
    // A restart gives the slot a new match with a higher id; it does not empty the old match in
    // place.
    EXPECT_GT(game.PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), fullTower);
}
