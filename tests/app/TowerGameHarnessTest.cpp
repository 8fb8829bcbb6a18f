#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TowerHarnessRun.h"
#include "app/TowerGameApp.h"
#include "app/TowerGameOptions.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "engine/TowerEngine.h"
#include "platform/TowerDebugLog.h"

TEST(TowerGameOptions, ParsesTheHarnessOptionsAndNamesWhatIsWrong) {
    std::string error;
    const auto ok =
        TowerGameOptions::Parse({"--window", "1536x2048", "--frames", "90", "--screenshot-at", "5", "a.png",
                                 "--dump-ui-at", "7", "b.json", "--lang", "PT", "--unlock-all"},
                                error);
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
    const Case cases[] = {
        {{"--window", "540"}, "--window: needs a size WxH, for example 540x960"},
        {{"--window", "0x960"}, "--window: needs a size WxH, for example 540x960"},
        {{"--frames", "-3"}, "--frames: needs a whole number of 0 or more"},
        {{"--start", "yesterday"}, "--start: needs a date and time YYYY-MM-DDTHH:MM:SS"},
        {{"--lang", "FR"}, "--lang: must be EN, PT or ES, got 'FR'"},
        {{"--screenshot-at", "3"}, "--screenshot-at: needs a frame number and a file path"},
        {{"--fly"}, "--fly: unknown option"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(TowerGameOptions::Parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(TowerGameHarness, AScriptedTapOnASlotOpensItsTowerAndEscSavesItOnTheWayBack) {
    TowerHarnessRun run("tap", "5 tap Slots/Slot0\n60 key esc\n",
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
    run.Run();
    EXPECT_NE(TowerReadAll(run.File("ui.json")).find("\"screen\":\"SceneMatch\""), std::string::npos);
    EXPECT_NE(run.app->Game().CurrentMatch(), nullptr);
}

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
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, TowerReadAll(b.File("ui.json")));
    const std::string matchA = TowerReadAll(a.File("match.json"));
    EXPECT_EQ(matchA, TowerReadAll(b.File("match.json")));
    // The simulator's dump: the game's clock and gems, then the match with its sections.
    const auto match = nlohmann::json::parse(matchA);
    // 239 frames of 1/30 s after the start.
    EXPECT_EQ(match["now"].get<std::string>().substr(0, 22), "2026-04-11T10:00:07.96");
    EXPECT_EQ(match["match"]["towerSlot"], "TOWER_01");
    EXPECT_GT(match["match"]["totalPlayedRealSeconds"].get<double>(), 7.0);
    for (const char* section : {"floors", "buildings", "elevatorBlocks", "people", "progress"}) {
        EXPECT_TRUE(match["match"].contains(section)) << section;
    }
    EXPECT_TRUE(nlohmann::json::parse(TowerReadAll(a.File("city.json")))["match"].is_null())
        << "on the city screen no match is open";
    ASSERT_NE(a.app->Game().CurrentMatch(), nullptr);
    EXPECT_EQ(a.app->Game().CurrentMatch()->currentMoney, b.app->Game().CurrentMatch()->currentMoney);
    EXPECT_EQ(a.app->Game().CurrentMatch()->Clock().totalPlayedRealSeconds,
              b.app->Game().CurrentMatch()->Clock().totalPlayedRealSeconds);
}

TEST(TowerGameHarness, TheScreensAreDrawnWithTheirSprites) {
    TowerHarnessRun run("pixels", "5 tap Slots/Slot0\n", {"--frames", "40"});
    TowerImage city;
    TowerImage match;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame == 3) {
            city = app.ReadFramePixels();
        } else if (frame == 39) {
            match = app.ReadFramePixels();
        }
    });
    run.Run();
    ASSERT_EQ(city.width, 540);
    ASSERT_EQ(city.height, 960);
    // The top bar is a white panel; the sky under it is blue.
    const TowerColor bar = city.At(270, 70);
    EXPECT_GT(bar.r, 230);
    EXPECT_GT(bar.g, 230);
    const TowerColor sky = city.At(270, 320);
    EXPECT_GT(sky.b, sky.r + 40) << "the sky is blue";
    // The match: its top bar, and the tower's lobby on the ground floor, not the sky's colour.
    ASSERT_EQ(match.width, 540);
    EXPECT_GT(match.At(270, 40).r, 230);
    const TowerColor lobby = match.At(270, 555);
    EXPECT_FALSE(lobby.b > lobby.r + 40 && lobby.b > 200) << "the tower is drawn over the sky";
    EXPECT_FALSE(run.log.Contains("missing sprite")) << "every sprite the screens ask for exists";
}

// The screens' UI dumps at a phone's and a tablet's window against golden files checked by hand; a
// changed screen leaves its new dump beside the golden one as .actual, to be read and copied over.
TEST(TowerGameHarness, TheScreensMatchTheirGoldenDumpsAtPhoneAndTabletSize) {
    for (const char* window : {"540x960", "1536x2048"}) {
        TowerHarnessRun run(std::string("golden_") + window, "5 tap Slots/Slot0\n",
                            {"--window", window, "--frames", "40", "--dump-ui-at", "3", "@city.json",
                             "--dump-ui-at", "39", "@match.json"});
        run.Run();
        for (const char* screen : {"city", "match"}) {
            const std::string dump = TowerReadAll(run.File(std::string(screen) + ".json"));
            const std::string golden =
                std::string(TOWER_SOURCE_DIR) + "/tests/app/golden/" + screen + "_" + window + ".json";
            if (dump != TowerReadAll(golden)) {
                std::ofstream(golden + ".actual") << dump;
            }
            EXPECT_EQ(dump, TowerReadAll(golden))
                << screen << " at " << window << ": see " << golden << ".actual";
        }
    }
}
