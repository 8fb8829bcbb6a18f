// The preferences store in the states a player's device puts it in, one row each: the file empty,
// held by another process while the game opens it, reads or writes it, released in between, read-only,
// the disk full. A player holding 55 gems is given 7. Every row checks what is reported and that the
// store never holds less than it held: never the defaults, never 7 instead of 62.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TowerPrefsManager.h"
#include "data/TowerPrefsOwner.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerSqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int GEMS_HELD = 55;
constexpr int GIFT = 7;

class ReportingOwner final : public ITowerPrefsOwner {
  public:
    void NotifyPremiumCurrencySink(int, std::string_view) override {}
    void RequestSaveOfCurrentMatch() override {}
    void ReportPreferencesNotWritten(std::string_view what, std::string_view failure) override {
        reports.push_back(std::string(what) + ": " + std::string(failure));
    }
    void ReportPreferencesWrittenAgain() override { ++writtenAgain; }
    std::vector<std::string> reports;
    int writtenAgain = 0;
};

// Another program holding the store, as the sqlite3 tool's "BEGIN EXCLUSIVE" does; before the game
// opens the store, in exclusive locking mode, which keeps readers out too.
class OtherProcessLock {
  public:
    OtherProcessLock(const fs::path& path, bool isKeepingReadersOut) {
        EXPECT_EQ(sqlite3_open(path.string().c_str(), &database), SQLITE_OK);
        const std::string sql = std::string(isKeepingReadersOut ? "PRAGMA locking_mode=EXCLUSIVE; " : "") +
                                "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO preferences (key, int_value) VALUES "
                                "('OTHER', 1);";
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database);
    }
    ~OtherProcessLock() {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

  private:
    sqlite3* database = nullptr;
};

// Makes a file read-only even for root (the immutable flag), or as an ordinary user by its mode.
bool SetReadOnly(const fs::path& path, bool isReadOnly) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool done = false;
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = isReadOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    if (!done && ::geteuid() != 0) {
        done = ::chmod(path.c_str(), isReadOnly ? 0444 : 0644) == 0;
    }
    return done;
}

struct Fixture;

struct StoreState {
    const char* name;
    // The file as the game finds it when it starts.
    std::function<void(Fixture&)> beforeOpen = [](Fixture&) {};
    // While the balance is read, then before the gift is written, then once it was tried.
    std::function<void(Fixture&)> whileReading = [](Fixture&) {};
    std::function<void(Fixture&)> beforeWrite = [](Fixture&) {};
    std::function<void(Fixture&)> afterWrite = [](Fixture&) {};
    // What the open reports, when it must: the store replaced, or refused as held by another process.
    std::string openReport{};
    bool isOpenRefused = false;
    // What the failed write of the gift reports, when it must fail.
    std::string writeReport{};
};

struct Fixture {
    fs::path folder;
    fs::path path;
    std::unique_ptr<OtherProcessLock> lock;
    bool isReadOnly = false;
    bool isSkipped = false;
};

class TowerPrefsStoreStatesTest : public ::testing::TestWithParam<StoreState> {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        f.folder = fs::temp_directory_path() /
                   ("tower_prefs_states_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(f.folder);
        fs::create_directories(f.folder);
        f.path = f.folder / "preferences.sqlite3";
        // The player's store: 55 gems, kept at a save point.
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(f.path, report);
        ASSERT_NE(store, nullptr);
        TowerPrefsManager prefs(*store, clock, log, owner);
        ASSERT_TRUE(
            prefs.IncreasePremiumCurrency(GEMS_HELD, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST));
        ASSERT_TRUE(prefs.CommitSavedMatch(TowerTowerSlot::TOWER_01, 101));
    }
    void TearDown() override {
        f.lock.reset();
        if (f.isReadOnly) {
            SetReadOnly(f.path, false);
        }
        std::error_code error;
        fs::remove_all(f.folder, error);
    }

    int GemsOnDisk() {
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(f.path, report);
        return store ? store->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", -1) : -2;
    }

    Fixture f;
    TowerManualClock clock{TowerDateTime::FromCivil(2026, 5, 1, 12, 0, 0)};
    TowerMemoryLog log;
    ReportingOwner owner;
};

}  // namespace

TEST_P(TowerPrefsStoreStatesTest, ReportsWhatWentWrongAndNeverHoldsLessThanItHeld) {
    const StoreState& state = GetParam();
    state.beforeOpen(f);
    if (f.isSkipped) {
        GTEST_SKIP() << "this machine cannot make a file read-only for this user";
    }
    TowerStoreOpenReport report;
    auto store = TowerSqliteKeyValueStore::Open(f.path, report);
    if (state.isOpenRefused) {
        EXPECT_EQ(store, nullptr) << "the values are out of reach: no store, never the defaults";
        EXPECT_TRUE(report.isBusy);
        EXPECT_NE(report.message.find(state.openReport), std::string::npos) << report.message;
        EXPECT_TRUE(report.movedAsidePath.empty()) << "a held store is not damaged";
        state.afterWrite(f);
        EXPECT_EQ(GemsOnDisk(), GEMS_HELD);
        return;
    }
    ASSERT_NE(store, nullptr) << report.message;
    EXPECT_NE(report.message.find(state.openReport), std::string::npos) << report.message;
    TowerPrefsManager prefs(*store, clock, log, owner);

    state.whileReading(f);
    EXPECT_EQ(prefs.GetPremiumCurrency(), GEMS_HELD);
    state.beforeWrite(f);
    const bool isWritten =
        prefs.IncreasePremiumCurrency(GIFT, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    EXPECT_EQ(prefs.GetPremiumCurrency(), GEMS_HELD + GIFT) << "kept in memory whatever the file did";
    if (state.writeReport.empty()) {
        EXPECT_TRUE(isWritten);
        EXPECT_TRUE(owner.reports.empty()) << owner.reports.front();
    } else {
        EXPECT_FALSE(isWritten) << "a failed write must not answer ok";
        ASSERT_EQ(owner.reports.size(), 1u);
        EXPECT_NE(owner.reports[0].find(state.writeReport), std::string::npos) << owner.reports[0];
        EXPECT_TRUE(store->HasUnwrittenValues());
    }
    state.afterWrite(f);
    // Written again with the next flush once the file lets it.
    EXPECT_TRUE(prefs.Commit("retry"));
    EXPECT_EQ(owner.writtenAgain, state.writeReport.empty() ? 0 : 1);
    store.reset();
    EXPECT_EQ(GemsOnDisk(), GEMS_HELD + GIFT);
}

INSTANTIATE_TEST_SUITE_P(
    States, TowerPrefsStoreStatesTest,
    ::testing::Values(
        StoreState{.name = "EmptyFile",
                   .beforeOpen = [](Fixture& f) { fs::resize_file(f.path, 0); },
                   .openReport = "is empty, not a database; moved to"},
        StoreState{
            .name = "LockedWhenItOpens",
            .beforeOpen = [](Fixture& f) { f.lock = std::make_unique<OtherProcessLock>(f.path, true); },
            .afterWrite = [](Fixture& f) { f.lock.reset(); },
            .openReport = "is held by another process",
            .isOpenRefused = true},
        StoreState{
            .name = "LockedDuringARead",
            .whileReading = [](Fixture& f) { f.lock = std::make_unique<OtherProcessLock>(f.path, false); },
            .beforeWrite = [](Fixture& f) { f.lock.reset(); }},
        StoreState{
            .name = "LockedDuringAWrite",
            .beforeWrite = [](Fixture& f) { f.lock = std::make_unique<OtherProcessLock>(f.path, false); },
            .afterWrite = [](Fixture& f) { f.lock.reset(); },
            .writeReport = "gems gained: cannot start writing: database is locked"},
        StoreState{
            .name = "ReleasedBetweenReadAndWrite",
            .whileReading = [](Fixture& f) { f.lock = std::make_unique<OtherProcessLock>(f.path, false); },
            .beforeWrite = [](Fixture& f) { f.lock.reset(); }},
        StoreState{.name = "ReadOnlyFile",
                   .beforeOpen =
                       [](Fixture& f) {
                           f.isReadOnly = SetReadOnly(f.path, true);
                           f.isSkipped = !f.isReadOnly;
                       },
                   .afterWrite =
                       [](Fixture& f) {
                           SetReadOnly(f.path, false);
                           f.isReadOnly = false;
                       },
                   .writeReport = "readonly"}),
    [](const ::testing::TestParamInfo<StoreState>& info) { return std::string(info.param.name); });

// A full disk (here a file size limit, which fails writes the same way) in a child process, so the
// limit binds nothing else; the child reports by its exit code.
TEST(TowerPrefsStoreFullDisk, AGiftThatCannotBeWrittenIsReportedKeptAndWrittenOnceThereIsRoom) {
    const fs::path folder = fs::temp_directory_path() / ("tower_prefs_full_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "preferences.sqlite3";
    TowerManualClock clock{TowerDateTime::FromCivil(2026, 5, 1, 12, 0, 0)};
    TowerMemoryLog log;
    {
        ReportingOwner owner;
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(path, report);
        TowerPrefsManager prefs(*store, clock, log, owner);
        ASSERT_TRUE(
            prefs.IncreasePremiumCurrency(GEMS_HELD, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST));
    }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // as the game does: a write past the limit fails instead
        ReportingOwner owner;
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(path, report);
        TowerPrefsManager prefs(*store, clock, log, owner);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{1024, limit.rlim_max};  // no file may grow: the disk is full
        ::setrlimit(RLIMIT_FSIZE, &full);
        const bool isWritten =
            prefs.IncreasePremiumCurrency(GIFT, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
        int code = 0;
        code |= isWritten ? 1 : 0;
        code |= owner.reports.size() == 1 ? 0 : 2;
        code |= prefs.GetPremiumCurrency() == GEMS_HELD + GIFT ? 0 : 4;
        ::setrlimit(RLIMIT_FSIZE, &limit);  // room again
        code |= prefs.Commit("retry") ? 0 : 8;
        store.reset();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: answered ok, 2: not reported once, 4: lost from memory, 8: no retry";
    TowerStoreOpenReport report;
    EXPECT_EQ(TowerSqliteKeyValueStore::Open(path, report)->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0),
              GEMS_HELD + GIFT);
    fs::remove_all(folder);
}
