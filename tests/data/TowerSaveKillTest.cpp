// The save path under kills: a child process saves one match again and again to a real data folder,
// with the save point's preferences commit, and is killed (SIGKILL) at a random moment. After each
// kill the game starts again over the folder: the save it reads must be one whole earlier save, byte
// for byte what a replay of that save writes (the last one the child finished, or the one it was
// writing if its commit had happened), and the preferences must name the match.
//
// A few kills run with tower_data_tests. The long run (many kills) is this file built as its own
// executable, tower_save_kill_long, with TOWER_SAVE_KILL_LONG defined; ctest labels it "long":
//     cmake --preset release && cmake --build --preset release --target tower_save_kill_long
//     ctest --preset soak-long

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "TowerSaveTestSupport.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerPrefsOwner.h"
#include "platform/TowerSqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

#ifdef TOWER_SAVE_KILL_LONG
constexpr int KILLS = 400;
#else
constexpr int KILLS = 12;
#endif
constexpr int MATCH_ID = 101;
// Kills land within this many microseconds of the child's start of saving.
constexpr int LATEST_KILL_MICROSECONDS = 40'000;

class QuietOwner final : public ITowerPrefsOwner {
  public:
    void NotifyPremiumCurrencySink(int, std::string_view) override {}
    void RequestSaveOfCurrentMatch() override {}
    void ReportPreferencesNotWritten(std::string_view, std::string_view) override {}
    void ReportPreferencesWrittenAgain() override {}
};

// What save `number` writes: every save is a variant of the sample match, so a replay is the function
// itself.
TowerSaveFileTexts Replay(int number) {
    return TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, number));
}

// Saves variants `first`, `first` + 1, ... until killed; after each, writes its number to `done`.
[[noreturn]] void SaveUntilKilled(TowerSaveGame& s, const fs::path& root, int first, int done) {
    TowerDiskDataFolder disk(root);
    TowerSaveLoadManager saves(s.game, disk, [](TowerCurrentMatch&) { return TowerSaveDataMainHeaderRaw(); });
    TowerStoreOpenReport report;
    auto store = TowerSqliteKeyValueStore::Open(root / "preferences.sqlite3", report);
    TowerManualClock clock(TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0));
    TowerMemoryLog log;
    QuietOwner owner;
    TowerPrefsManager prefs(*store, clock, log, owner);
    for (int number = first;; ++number) {
        if (!saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, number)).IsDone() ||
            !prefs.CommitSavedMatch(TowerTowerSlot::TOWER_01, MATCH_ID)) {
            ::_exit(3);
        }
        const std::int32_t finished = number;
        if (::write(done, &finished, sizeof finished) != sizeof finished) {
            ::_exit(4);
        }
    }
}

}  // namespace

TEST(TowerSaveKill, EveryKillDuringSavesLeavesOneWholeEarlierSaveAndItsSlotLink) {
    const fs::path root = fs::temp_directory_path() / ("tower-save-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    TowerSaveGame s;  // made once: each child starts from a copy of it
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> killAfter(0, LATEST_KILL_MICROSECONDS);
    int lastFinished = -1;
    int readNewerThanFinished = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const int first = lastFinished + 1;
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveUntilKilled(s, root, first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        std::int32_t finished = 0;
        while (::read(pipeEnds[0], &finished, sizeof finished) == sizeof finished) {
            lastFinished = finished;
        }
        ::close(pipeEnds[0]);

        // The game starts again over the folder.
        TowerDiskDataFolder disk(root);
        TowerSaveLoadManager saves(s.game, disk,
                                   [](TowerCurrentMatch&) { return TowerSaveDataMainHeaderRaw(); });
        EXPECT_EQ(saves.CompleteInterruptedSaves(), 0);
        EXPECT_TRUE(disk.ListFiles("saves_temp").empty()) << "nothing is left staged";
        const TowerSaveReadResult read = saves.ReadSavedMatch(MATCH_ID);
        if (lastFinished < 0) {
            // Killed before its first save finished: none, or that first one whole.
            if (read.IsOk()) {
                EXPECT_EQ(TowerSaveLoadManager::BuildSaveTexts(*read.match), Replay(0));
                lastFinished = 0;
            }
            continue;
        }
        ASSERT_TRUE(read.IsOk()) << read.failureMessage;
        EXPECT_TRUE(read.olderSaveNotice.empty()) << read.olderSaveNotice;
        const TowerSaveFileTexts texts = TowerSaveLoadManager::BuildSaveTexts(*read.match);
        // The save being written when the kill came counts once its commit was made.
        if (texts == Replay(lastFinished + 1)) {
            ++readNewerThanFinished;
            lastFinished += 1;
        } else {
            EXPECT_EQ(texts, Replay(lastFinished)) << "a whole save, the last one finished";
        }
        // And the preferences as a start finds them: a kill between the files and the slot's link is
        // mended by the start's reconciling.
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(root / "preferences.sqlite3", report);
        ASSERT_NE(store, nullptr) << report.message;
        EXPECT_FALSE(report.hasRecovered) << report.message;
        TowerManualClock clock(TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0));
        TowerMemoryLog log;
        QuietOwner owner;
        TowerPrefsManager prefs(*store, clock, log, owner);
        prefs.ReconcileWithSavedMatches(disk);
        EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), MATCH_ID);
        EXPECT_GE(prefs.GetGreatestMatchId(), MATCH_ID);
    }
    std::cout << KILLS << " kills, " << lastFinished + 1 << " saves, " << readNewerThanFinished
              << " read as the save the kill interrupted after its commit\n";
    fs::remove_all(root);
}
