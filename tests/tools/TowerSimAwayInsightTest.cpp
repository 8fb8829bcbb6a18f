/*
 * Runs whole scripts through the simulator in process and checks two reports: the summary after a
 * long absence and the insight into floors, buildings and visitors. The helpers feed the script as
 * standard input and return what was printed, as JSON objects or as plain text. The fixed start
 * time and --deterministic keep runs repeatable. In JSON the results are found by index, so adding
 * a command to a script shifts the indexes after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TowerSimRunner.h"

namespace {

// One JSON object per command line of the script.
std::vector<nlohmann::json> RunJson(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--deterministic", "--json", "--unlock-all", "--start",
                                           "2026-05-01T09:30:00"};
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. After a failure the caller still gets whatever was printed.
    EXPECT_EQ(TowerSimRunner::Main(args, in, out, err), 0) << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        // Throws on anything that is not JSON, so a stray line of text fails the calling test.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::string RunText(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--deterministic", "--unlock-all", "--start",
                                           "2026-05-01T09:30:00"};
    EXPECT_EQ(TowerSimRunner::Main(args, in, out, err), 0) << err.str();
    return out.str();
}

}  // namespace

TEST(TowerSimAway, ALongAbsencePrintsItsSummaryOnceAsAnObjectThatAddsUp) {
    // The simulator's match lags one second behind the clock, so 599 s away is caught up as 600 s.
    const auto lines =
        RunJson("new TOWER_01\naway 599\nbuild BUILD_OFFICE_SMALL 3 2\naway 7200\nadvance 5\ndump match\n");
    // Index 1 is the short absence, 3 the long one, 4 the advance after it and 5 the dump.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_FALSE(lines[1]["result"].contains("awaySummary")) << "ten minutes are no absence to sum up";
    const nlohmann::json& away = lines[3]["result"];
    ASSERT_TRUE(away.contains("awaySummary")) << away.dump();
    const nlohmann::json& s = away["awaySummary"];
    EXPECT_EQ(s["secondsAway"], 7'200) << "caught up, the match keeps pace with the clock";
    // Nothing was dropped, so the ticks run by the command must equal the seconds simulated.
    EXPECT_EQ(s["secondsSimulated"], away["ticks"]);
    EXPECT_EQ(s["secondsDropped"], 0);
    const double earned = s["earnedTotal"];
    const double spent = s["spentTotal"];
    const double start = s["moneyAtStart"];
    const double end = s["moneyAtEnd"];
    EXPECT_GT(earned, 0.0) << "the office pays";
    // The balance has to explain the earnings: a rise of 30 with 20 spent means 50 earned. The
    // tolerance absorbs rounding in sums of doubles.
    EXPECT_NEAR(earned, end - start + spent, 1e-6);
    bool hasOffice = false;
    for (const auto& e : s["earnedBySource"]) {
        hasOffice = hasOffice || (e["source"] == "BUILDING_TYPE" && e["code"] == "BUILD_OFFICE_SMALL");
    }
    EXPECT_TRUE(hasOffice) << s["earnedBySource"].dump();
    ASSERT_TRUE(s["constructionsFinished"].is_array());
    ASSERT_EQ(s["constructionsFinished"].size(), 1u) << "the office was built while the player was away";
    EXPECT_EQ(s["constructionsFinished"][0]["buildingType"], "BUILD_OFFICE_SMALL");
    // Every tower is offered its first quest within its first minute; the panel shows it.
    ASSERT_TRUE(s["quests"].is_object()) << s.dump();
    ASSERT_TRUE(s["quests"]["quest"].is_object()) << s["quests"].dump();
    EXPECT_GT(s["quests"]["quest"]["buildingsAsked"].get<int>(), 0);
    for (const auto& missing : s["topMissingBuildings"]) {
        EXPECT_GT(missing["count"].get<int>(), 0);
    }
    EXPECT_FALSE(lines[4]["result"].contains("awaySummary")) << "the summary is shown once";
    // Five more seconds have passed since the summary, so the office may have earned more; hence
    // at least, not equal.
    EXPECT_GE(lines[5]["result"]["match"]["currentMoney"].get<double>(), end);
}

TEST(TowerSimAway, ATowerLoadedAfterALongTimeSumsUpTheCatchUpOfTheCommandThatRanIt) {
    const std::string out =
        RunText("new TOWER_01\nsave\nnew TOWER_02\naway 7200\nload TOWER_01\nadvance 60\n");
    // TOWER_02 was open through the absence; TOWER_01 catches up its own when it is opened again.
    const auto second = out.find("> away 7200");
    const auto load = out.find("> load TOWER_01");
    const auto advance = out.find("> advance 60");
    ASSERT_NE(advance, std::string::npos) << out;
    // The 7200 s of the command plus the one second by which the match lags behind the clock.
    EXPECT_NE(out.find("while you were away: 7201 s away", second), std::string::npos) << out;
    // The first summary after the away command must stand before the load, which ties it to
    // TOWER_02.
    EXPECT_LT(out.find("while you were away", second), load);
    // Matches only the leading digits, so a few seconds more than 7200 also pass.
    EXPECT_NE(out.find("while you were away: 72", advance), std::string::npos) << out.substr(advance);
}

TEST(TowerSimInsight, PrintsEveryBuiltFloorTheLegendAndTheBuildingsLastVisitorsInWords) {
    const auto lines = RunJson(
        "new TOWER_01\nbuild BUILD_OFFICE_SMALL 3 2\nbuild BUILD_CAFE_SMALL 4 2\nadvance 120\nvisitors 60\n"
        "advance 900\ninsight\n");
    const nlohmann::json& insight = lines.back()["result"];
    ASSERT_TRUE(insight["floors"].is_array());
    EXPECT_EQ(insight["floors"].size(), 4u) << "floors 1 to 4 are built";
    EXPECT_EQ(insight["floors"][0]["floorIndex"], 1);
    EXPECT_EQ(insight["legend"].size(), 5u);
    EXPECT_EQ(insight["legend"][0]["text"], "flowing well");
    EXPECT_FALSE(insight["hours"].empty());
    int visits = 0;
    bool hasWords = false;
    for (const auto& b : insight["buildings"]) {
        visits += b["visits"].get<int>();
        for (const auto& outcome : b["lastOutcomes"]) {
            const std::string text = outcome["text"];
            // A text that still holds the key prefix was never replaced by words.
            EXPECT_EQ(text.find("INSIGHT_"), std::string::npos) << "a key is never shown: " << text;
            hasWords = hasWords || !text.empty();
        }
    }
    EXPECT_GT(visits, 0);
    EXPECT_TRUE(hasWords);
    int floorVisits = 0;
    for (const auto& f : insight["floors"]) {
        floorVisits += f["visits"].get<int>();
    }
    // Visits are summed once by building and once by floor; a visit lost or counted twice on one
    // side makes the sums differ.
    EXPECT_EQ(floorVisits, visits) << "each visit is of a building on a floor";
}

TEST(TowerSimInsight, ALoadedTowerStartsWithAnEmptyWindowThatFillsAgain) {
    const auto lines = RunJson(
        "new TOWER_01\nbuild BUILD_CAFE_SMALL 3 2\nadvance 120\nvisitors 40\nadvance 600\nsave\nload "
        "TOWER_01\n"
        "insight\nadvance 600\ninsight\n");
    // Index 7 is the insight directly after the load, with no time advanced in between; index 9 is
    // the one 600 s later.
    const nlohmann::json& afterLoad = lines[7]["result"];
    EXPECT_TRUE(afterLoad["buildings"].empty()) << afterLoad.dump();
    for (const auto& f : afterLoad["floors"]) {
        EXPECT_EQ(f["colourClass"], "INSIGHT_NO_DATA") << f.dump();
    }
    // Before its first frame the loaded tower has not rebuilt its transports: no floor is cut off yet.
    EXPECT_TRUE(afterLoad["unreachableFloors"].empty()) << afterLoad["unreachableFloors"].dump();
    const nlohmann::json& later = lines[9]["result"];
    EXPECT_FALSE(later["hours"].empty());
    EXPECT_FALSE(later["buildings"].empty()) << "the visitors of the loaded tower are seen again";
}
