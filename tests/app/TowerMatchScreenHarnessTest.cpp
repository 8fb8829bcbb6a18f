/*
 * Plays the match screen from scripts of taps and then judges the UI and match dumps written at
 * fixed frames. Visits joins two runs in one folder: the first builds an office, and the second,
 * its clock three hours ahead, continues from what the first left, so the first must have finished
 * before the second is made. Options turns a table of stops into the command line, and the tests
 * read the dumps back under the same names. A tap script and its table of stops therefore have to
 * be changed together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TowerHarnessRun.h"
#include "support/TowerUiDumpTextCheck.h"

// The match screen played as a player would: a first visit that builds a small office and is refused
// on the lobby, then a visit three hours later that catches up and opens the office's bar and panel.
namespace {

// The taps up to 120 go to elements by path and work at any window size; the one at 130 gives
// window pixels and belongs to 540x960, where it moves the placement onto the lobby. The build
// button is pressed at 120 on the first place and at 160 on the lobby.
constexpr const char* BUILD_WALK = R"(5 tap Slots/Slot0
60 tap TopBar/ButtonMenu
70 tap HudMenu/ButtonBuild
80 tap BottomBar/BuildGroups/ButtonHotelOffice
120 tap BottomBar/BuildMode/ContainerMainPanel/ButtonBuild
130 tap 60 525
160 tap BottomBar/BuildMode/ContainerMainPanel/ButtonBuild
)";
// Has to lie beyond the last stop, 175, or that dump would not be written; likewise 230 and 225
// for the second visit.
constexpr int BUILD_FRAMES = 200;

// Three hours later the office stands finished at floor 3, tile 8; the camera shows it here once the
// catch-up is over, and the summary of the absence has been closed.
constexpr const char* PANEL_WALK = R"(5 tap Slots/Slot0
11 tap ModalPanels/PanelTowerInfo/ButtonPlay
140 tap ModalPanels/PanelAwaySummary/ButtonOk
150 tap 292 652
160 tap BottomBar/InfoBar/ButtonInfo
170 tap ModalPanels/PanelBuilding/TabHeaderReport
180 tap ModalPanels/PanelBuilding/TabHeaderSettings
190 tap ModalPanels/PanelBuilding/TabSettings/Sell/ButtonSell
200 tap ModalPanels/PanelBuilding/TabHeaderModule
210 tap ModalPanels/PanelBuilding/TabModule/Rows/Module0/Next/ButtonBuild
)";
constexpr int PANEL_FRAMES = 230;
// The first visit starts at the harness's default of 10:00 on the same day, so the absence is
// three hours.
constexpr const char* LATER = "2026-04-11T13:00:00";

// A frame lies after the tap that opens its view and before the next tap that changes it:
// match_groups at 75 is between the taps at 70 and 80.
struct Stop {
    const char* name;
    int frame;
};
constexpr Stop BUILD_STOPS[] = {{"match_start", 55},
                                {"match_hud", 65},
                                {"match_groups", 75},
                                {"match_placement", 115},
                                {"match_refused", 175}};
constexpr Stop PANEL_STOPS[] = {
    {"match_catchup", 16}, {"match_caughtup", 60},  {"match_infobar", 158},      {"panel_modules", 168},
    {"panel_report", 178}, {"panel_settings", 188}, {"panel_sell_confirm", 195}, {"panel_construction", 225}};

// The stops come as a pair of pointers, so that tables of different lengths can be passed. An
// empty matchFrames asks for no match dumps, as the golden test does.
std::vector<std::string> Options(const std::string& window, const std::string& language, int frames,
                                 const Stop* begin, const Stop* end, std::vector<int> matchFrames) {
    std::vector<std::string> options = {"--window", window,     "--lang",
                                        language,   "--frames", std::to_string(frames)};
    for (const Stop* stop = begin; stop != end; ++stop) {
        options.insert(options.end(), {"--dump-ui-at", std::to_string(stop->frame),
                                       std::string("@") + stop->name + ".json"});
    }
    for (const int frame : matchFrames) {
        options.insert(options.end(), {"--dump-match-at", std::to_string(frame),
                                       "@match_" + std::to_string(frame) + ".json"});
    }
    return options;
}

// The frame has to be one of the matchFrames given to that run's Options, which builds the same
// file name; for another frame there is no dump to parse.
nlohmann::json MatchOf(const TowerHarnessRun& run, int frame) {
    return nlohmann::json::parse(run.Dump("match_" + std::to_string(frame) + ".json"))["match"];
}

// Returns copies, so the result outlives the match it was searched in; empty when the tower has no
// such building.
std::vector<nlohmann::json> BuildingsOfType(const nlohmann::json& match, const std::string& type) {
    std::vector<nlohmann::json> found;
    for (const auto& building : match["buildings"]) {
        if (building["buildingType"] == type) {
            found.push_back(building);
        }
    }
    return found;
}

// Both visits of one language at phone size, the second playing on where the first left off.
struct Visits {
    // The second run is made in the body, after the first has been played, because it starts from
    // the folder's contents. A plain member would be constructed too early, hence the pointer.
    Visits(const std::string& language)
        : build("match_build_" + language, BUILD_WALK,
                Options("540x960", language, BUILD_FRAMES, std::begin(BUILD_STOPS), std::end(BUILD_STOPS),
                        {115, 150, 175})) {
        // The two visits write into one folder without overwriting each other's dumps: their stop
        // names differ, and so do the match frames, 115, 150 and 175 against 60 and 225.
        build.Run();
        panel = std::make_unique<TowerHarnessRun>(
            "match_build_" + language, PANEL_WALK,
            Options("540x960", language, PANEL_FRAMES, std::begin(PANEL_STOPS), std::end(PANEL_STOPS),
                    {60, 225}),
            LATER, true);
        panel->Run();
    }
    TowerHarnessRun build;
    std::unique_ptr<TowerHarnessRun> panel;
};

void ExpectTextsAreSound(const TowerHarnessRun& run, const Stop* begin, const Stop* end) {
    for (const Stop* stop = begin; stop != end; ++stop) {
        const std::string dump = run.Dump(std::string(stop->name) + ".json");
        // An empty dump would hold no text to complain about, so it is refused first. The
        // assertion leaves this helper and skips its remaining stops, but the calling test goes
        // on.
        ASSERT_FALSE(dump.empty()) << stop->name;
        const std::vector<std::string> problems = TowerUiDumpTextProblems(dump);
        EXPECT_TRUE(problems.empty()) << stop->name << ":\n" << TowerJoinLines(problems);
    }
}

}  // namespace

// Both visits are played in full on the next line; everything after it compares files already
// written, so the order of the checks does not affect the game.
TEST(TowerMatchScreenHarness, ASmallOfficeIsPlacedForItsPriceAndTheLobbyRefusesWithItsReasonChangingNothing) {
    Visits visits("EN");
    const TowerHarnessRun& run = visits.build;
    const std::string placement = run.Dump("match_placement.json");
    EXPECT_EQ(TowerUiDumpText(placement, "BottomBar/BuildMode/ContainerMainPanel/Name"), "Small Office");
    EXPECT_EQ(TowerUiDumpText(placement, "BottomBar/BuildMode/ContainerMainPanel/PriceTime/Price"), "$20K");
    EXPECT_FALSE(TowerUiDumpShows(placement, "BottomBar/BuildMode/ContainerMainPanel/Details/Reason"));

    // Frame 115 is before the press at 120 and 150 after it, so these two dumps enclose the
    // placing of the office and its payment.
    const nlohmann::json before = MatchOf(run, 115);
    const nlohmann::json placed = MatchOf(run, 150);
    EXPECT_TRUE(BuildingsOfType(before, "BUILD_OFFICE_SMALL").empty());
    const auto offices = BuildingsOfType(placed, "BUILD_OFFICE_SMALL");
    ASSERT_EQ(offices.size(), 1u);
    EXPECT_GT(offices[0]["baseConstructionTimeLeftSecs"].get<double>(), 0.0) << "under construction";
    // Matches the $20K on the bar to the last dollar, which also means that nothing else may be
    // earned or spent between frames 115 and 150.
    EXPECT_DOUBLE_EQ(before["currentMoney"].get<double>() - placed["currentMoney"].get<double>(), 20000.0);

    // The lobby: the reason on the bar and in a toast, and nothing built or paid.
    const std::string refused = run.Dump("match_refused.json");
    EXPECT_EQ(TowerUiDumpText(refused, "BottomBar/BuildMode/ContainerMainPanel/Details/Reason"),
              "Can't build Small Office on the Lobby!");
    EXPECT_TRUE(TowerUiDumpShows(refused, "BottomBar/BuildMode/ContainerMainPanel/ButtonBuild/Mark"));
    // Taken after the refused press at 160 and compared with frame 150: the same money, the same
    // number of buildings and still one office.
    const nlohmann::json after = MatchOf(run, 175);
    EXPECT_EQ(after["currentMoney"], placed["currentMoney"]);
    EXPECT_EQ(after["buildings"].size(), placed["buildings"].size());
    EXPECT_EQ(BuildingsOfType(after, "BUILD_OFFICE_SMALL").size(), 1u);

    // Three hours later: the catch-up card, with the absence left, until the backlog is done.
    const TowerHarnessRun& later = *visits.panel;
    const std::string catchUp = later.Dump("match_catchup.json");
    // Asserted because the card's time is read next; frame 16 is early enough after the play
    // button at 11 for the catch-up to be still running.
    ASSERT_TRUE(TowerUiDumpShows(catchUp, "CatchUp/Card")) << "the absence is caught up under the card";
    // The time left is still written with hours, so the card tells of the absence and not of a
    // remaining few seconds.
    EXPECT_NE(TowerUiDumpText(catchUp, "CatchUp/Card/Time").find('h'), std::string::npos);
    EXPECT_FALSE(TowerUiDumpShows(later.Dump("match_caughtup.json"), "CatchUp/Card"));
    EXPECT_FALSE(MatchOf(later, 60)["isGamePausedDueToSimulation"].get<bool>());

    // The finished office: its bar, its panel's tabs, a sale waiting for its confirmation, an upgrade.
    const std::string bar = later.Dump("match_infobar.json");
    EXPECT_EQ(TowerUiDumpText(bar, "BottomBar/InfoBar/Title"), "SMALL OFFICE");
    EXPECT_EQ(TowerUiDumpText(later.Dump("panel_modules.json"),
                              "ModalPanels/PanelBuilding/TabModule/Rows/Module0/Next/Title"),
              "FASTER COMPUTERS LEVEL 1");
    EXPECT_EQ(
        TowerUiDumpText(later.Dump("panel_report.json"), "ModalPanels/PanelBuilding/TabReport/Row1/Day"),
        "D-1");
    EXPECT_EQ(TowerUiDumpText(later.Dump("panel_settings.json"),
                              "ModalPanels/PanelBuilding/TabSettings/Sell/ButtonSell/Label"),
              "SELL");
    // The first press at 190 only turns the label into a question. The walk then leaves the tab at
    // 200 without a second press, and the office must still be there in the dump of frame 225.
    EXPECT_EQ(TowerUiDumpText(later.Dump("panel_sell_confirm.json"),
                              "ModalPanels/PanelBuilding/TabSettings/Sell/ButtonSell/Label"),
              "Confirm");
    const auto upgraded = BuildingsOfType(MatchOf(later, 225), "BUILD_OFFICE_SMALL");
    ASSERT_EQ(upgraded.size(), 1u) << "the sale was never confirmed";
    // Index 0 belongs to the row Module0, whose build button was tapped at 210.
    EXPECT_EQ(upgraded[0]["moduleBeingUpgradedIndex"], 0);
    EXPECT_TRUE(TowerUiDumpShows(later.Dump("panel_construction.json"),
                                 "ModalPanels/PanelBuilding/TabConstruction/Cancel"));

    ExpectTextsAreSound(run, std::begin(BUILD_STOPS), std::end(BUILD_STOPS));
    ExpectTextsAreSound(later, std::begin(PANEL_STOPS), std::end(PANEL_STOPS));
}

TEST(TowerMatchScreenHarness,
     TheMatchScreenItsBuildMenuAndEveryPanelTabSpeakPortugueseAndSpanishAndFitAPhone) {
    struct Case {
        const char* language;
        const char* officeName;
        const char* reportTab;
    };
    // The office's name comes from the first visit and the report tab's label from the second, so
    // each visit's language is checked by a word of its own.
    const Case cases[] = {{"PT", "Escritório pequeno", "RELATÓRIO"}, {"ES", "Oficina pequeña", "INFORME"}};
    for (const Case& c : cases) {
        Visits visits(c.language);
        EXPECT_EQ(TowerUiDumpText(visits.build.Dump("match_placement.json"),
                                  "BottomBar/BuildMode/ContainerMainPanel/Name"),
                  c.officeName);
        EXPECT_EQ(TowerUiDumpText(visits.panel->Dump("panel_report.json"),
                                  "ModalPanels/PanelBuilding/TabHeaderReport/Label"),
                  c.reportTab);
        ExpectTextsAreSound(visits.build, std::begin(BUILD_STOPS), std::end(BUILD_STOPS));
        ExpectTextsAreSound(*visits.panel, std::begin(PANEL_STOPS), std::end(PANEL_STOPS));
    }
}

// The match screen's HUD menu, group bar and placement bar at a phone's and a tablet's window against
// golden dumps read by hand; a change leaves the new dump beside the golden one as .actual.
TEST(TowerMatchScreenHarness, TheMenusMatchTheirGoldenDumpsAtPhoneAndTabletSize) {
    const Stop stops[] = {{"match_hud", 65}, {"match_groups", 75}, {"match_placement", 115}};
    for (const char* window : {"540x960", "1536x2048"}) {
        // With 120 frames the run ends at frame 119, before the build press at 120 and the tap in
        // window pixels at 130. That is what lets the phone's script run at the tablet's size.
        TowerHarnessRun run(std::string("match_golden_") + window, BUILD_WALK,
                            Options(window, "EN", 120, std::begin(stops), std::end(stops), {}));
        run.Run();
        for (const Stop& stop : stops) {
            const std::string dump = run.Dump(std::string(stop.name) + ".json");
            const std::string golden =
                std::string(TOWER_SOURCE_DIR) + "/tests/app/golden/" + stop.name + "_" + window + ".json";
            // The new dump is written only on a difference, so a matching run leaves the golden
            // folder as it was.
            if (dump != TowerReadAll(golden)) {
                std::ofstream(golden + ".actual") << dump;
            }
            EXPECT_TRUE(dump == TowerReadAll(golden))
                << stop.name << " at " << window << ": see " << golden << ".actual";
        }
    }
}
