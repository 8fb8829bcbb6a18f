/*
 * These tests drive a key-value store kept in an SQLite file through writing, flushing, closing,
 * damage, backup and reopening. The fixture gives each test its own folder and store path, and
 * opening fills a report telling whether the store is persistent, was recovered, or came from a
 * backup. A second fixture runs the same calls on the memory store, and a third feeds in broken
 * files. Most checks close a store and open the path again, because only a new store object shows
 * what reached the disk.
 */
#include "platform/TowerSqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TowerSqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // Parameterised test names hold a '/', which must not make a nested folder.
        std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(testName.begin(), testName.end(), '/', '_');
        // Process id and counter together keep folders apart, both between test processes and
        // between tests in one process. The name is there to be readable.
        folder = fs::temp_directory_path() / ("tower_sqlite_store_" + std::to_string(getpid()) + "_" +
                                              std::to_string(counter++) + "_" + testName);
        fs::remove_all(folder);
        fs::create_directories(folder);
        storePath = folder / "prefs.sqlite";
    }
    void TearDown() override {
        // The error_code overload does not throw for file system errors, so a failed cleanup does
        // not fail the test.
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // The path is read at the time of the call, so a test can point storePath elsewhere before
    // opening.
    std::unique_ptr<TowerSqliteKeyValueStore> OpenStore(TowerStoreOpenReport& report) {
        return TowerSqliteKeyValueStore::Open(storePath, report);
    }
    // Opens a store and expects nothing worth reporting. It serves for a first open with no file
    // yet as well as for reopening, so a new store must be as silent as an intact one.
    std::unique_ptr<TowerSqliteKeyValueStore> OpenCleanStore() {
        TowerStoreOpenReport report;
        auto store = OpenStore(report);
        EXPECT_FALSE(report.hasRecovered) << report.message;
        EXPECT_TRUE(report.isPersistent) << report.message;
        EXPECT_EQ(report.message, "");
        return store;
    }

    // The stream closes on return, so the bytes are in the file before a store opens it. Binary
    // mode and truncation make the content exactly the given bytes.
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // also needs one that other text is present.
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path folder;
    fs::path storePath;
};

TEST_F(TowerSqliteStoreTest, ValuesReadBackAfterReopening) {
    const std::string awkwardKey = "PREF_X'); DROP TABLE preferences; --";
    // The zero byte is added as a char so that it stays inside the string. A store that took text
    // only up to the first zero would lose "tail".
    const std::string awkwardText = std::string("a;b,c 'q' \"dq\" \xC3\xA7\xE2\x82\xAC") + '\0' + "tail";
    {
        auto store = OpenCleanStore();
        store->SetInt("PREF_MIN", INT_MIN);
        store->SetInt("PREF_MAX", INT_MAX);
        store->SetInt("PREF_ZERO", 0);
        store->SetString("PREF_EMPTY", "");
        store->SetString(awkwardKey, awkwardText);
        // The empty string is a key like any other.
        store->SetInt("", 7);
        store->Flush();
        EXPECT_EQ(store->LastFailure(), "");
    }
    auto store = OpenCleanStore();
    EXPECT_EQ(store->GetInt("PREF_MIN", 1), INT_MIN);
    EXPECT_EQ(store->GetInt("PREF_MAX", 1), INT_MAX);
    // The default of 1 differs from the stored 0, so a lost value cannot pass for a stored one.
    EXPECT_EQ(store->GetInt("PREF_ZERO", 1), 0);
    EXPECT_TRUE(store->HasKey("PREF_EMPTY"));
    EXPECT_EQ(store->GetString("PREF_EMPTY", "default"), "");
    EXPECT_EQ(store->GetString(awkwardKey, ""), awkwardText);
    EXPECT_EQ(store->GetInt("", 0), 7);
    // Keys are data, never SQL: the table is still there and other keys are untouched.
    EXPECT_EQ(store->GetInt("PREF_X", -5), -5);
    EXPECT_EQ(store->LastFailure(), "");
}

TEST_F(TowerSqliteStoreTest, ClosingTheStoreKeepsUnflushedWrites) {
    // The temporary store is destroyed at the end of this statement, and closing it writes the
    // value without a call to Flush.
    OpenCleanStore()->SetInt("PREF_A", 3);
    EXPECT_EQ(OpenCleanStore()->GetInt("PREF_A", 0), 3);
}

// The manager's tests run on the memory store; the real store must answer the same way.
class TowerStoreSemanticsTest : public TowerSqliteStoreTest,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    // Both kinds come back through the interface, so the test body cannot depend on which one it
    // has.
    std::unique_ptr<ITowerKeyValueStore> MakeStore() {
        if (std::string(GetParam()) == "memory") {
            return std::make_unique<TowerMemoryKeyValueStore>();
        }
        TowerStoreOpenReport report;
        return TowerSqliteKeyValueStore::Open(storePath, report);
    }
};

TEST_P(TowerStoreSemanticsTest, TypesDefaultsAndDeletionBehaveAlike) {
    auto store = MakeStore();
    EXPECT_FALSE(store->HasKey("K"));
    EXPECT_EQ(store->GetInt("K", 42), 42);
    EXPECT_EQ(store->GetString("K", "dflt"), "dflt");

    store->SetString("K", "12");
    EXPECT_TRUE(store->HasKey("K"));
    EXPECT_EQ(store->GetInt("K", 42), 42) << "a text is no integer, even when it looks like one";
    EXPECT_EQ(store->GetString("K", "dflt"), "12");

    store->SetInt("K", 9);
    EXPECT_EQ(store->GetInt("K", 42), 9);
    // A key holds one value of one type: writing an integer drops the text, and reading with the
    // other type gives the default.
    EXPECT_EQ(store->GetString("K", "dflt"), "dflt") << "the integer replaced the text";

    store->SetInt("K", -1);
    EXPECT_EQ(store->GetInt("K", 42), -1);

    store->SetInt("L", 1);
    store->DeleteKey("K");
    // Deleting an unknown key does nothing and must not disturb the others.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("K"));
    EXPECT_TRUE(store->HasKey("L"));

    store->SetString("M", "m");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("L"));
    EXPECT_FALSE(store->HasKey("M"));
    // The store stays usable after everything has been deleted.
    store->SetInt("N", 5);
    store->Flush();
    EXPECT_EQ(store->GetInt("N", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(BothStores, TowerStoreSemanticsTest, ::testing::Values("memory", "sqlite"));

// Runs the body in a child process that is killed by SIGKILL right after it, without closing anything.
void RunInChildThenKill(const std::function<void()>& body) {
    const pid_t child = fork();
    // ASSERT macros return from the function they stand in, which therefore has to be void. A
    // failure here ends this helper, not the calling test.
    ASSERT_NE(child, -1);
    if (child == 0) {
        body();
        // SIGKILL cannot be caught, so no destructor or exit handler gets to run and write
        // anything more.
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Had the body ended the child in another way, such as by exiting, the test would prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must have been killed, status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(TowerSqliteStoreTest, FlushedValueSurvivesTheProcessBeingKilled) {
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process.
        auto store = OpenCleanStore();
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 10);
        store->Flush();
    }
    RunInChildThenKill([this] {
        TowerStoreOpenReport report;
        auto store = TowerSqliteKeyValueStore::Open(storePath, report);
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 25);
        store->SetString("PREF_LAST_SELECTED_TOWER_SLOT", "TOWER_02");
        store->Flush();
        // Written after the last flush: lost with the process, and must not damage the file.
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 999);
        store->SetInt("PREF_UNFLUSHED", 1);
        // Without the release, the destructor would close the store at the end of this body,
        // before the kill, and closing writes unflushed values: 999 would then reach the file.
        store.release();  // never closed
    });
    // Opening cleanly is part of the check, as whatever the killed process left behind must not be
    // reported as damage.
    auto store = OpenCleanStore();
    EXPECT_EQ(store->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", -1), 25);
    EXPECT_EQ(store->GetString("PREF_LAST_SELECTED_TOWER_SLOT", ""), "TOWER_02");
    EXPECT_FALSE(store->HasKey("PREF_UNFLUSHED"));
}

// Builds the same 5000 bytes on each call, so a file can later be compared with a new copy. The
// first bytes are 11, 48 and 85, which is not how an SQLite file starts.
std::string GarbageBytes() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}

struct BrokenStoreCase {
    const char* name;
    // Makes the unusable store file at the path.
    std::function<void(const fs::path&)> breakStore;
    // GoogleTest finds this by argument type and prints the case's name in its output. Without it,
    // the struct would be shown as raw bytes.
    friend void PrintTo(const BrokenStoreCase& brokenCase, std::ostream* out) { *out << brokenCase.name; }
};

class TowerBrokenStoreTest : public TowerSqliteStoreTest,
                             public ::testing::WithParamInterface<BrokenStoreCase> {};

TEST_P(TowerBrokenStoreTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().breakStore(storePath);
    // One case puts a folder at the path, which has no bytes to compare, so the content check is
    // skipped for it.
    const bool wasFile = fs::is_regular_file(storePath);
    // Read before opening, since opening moves the broken file away from this path.
    const std::string brokenBytes = wasFile ? ReadBytes(storePath) : std::string();

    TowerStoreOpenReport report;
    {
        auto store = OpenStore(report);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(report.hasRecovered);
        EXPECT_TRUE(report.isPersistent);
        EXPECT_NE(report.message, "");
        // The suffix is appended to the full file name, and the number is 1 because the test's
        // folder is new.
        EXPECT_EQ(report.movedAsidePath, fs::path(storePath.string() + ".corrupt-1"));
        ASSERT_TRUE(fs::exists(report.movedAsidePath));
        if (wasFile) {
            EXPECT_EQ(ReadBytes(report.movedAsidePath), brokenBytes) << "the broken file is kept as it was";
        }
        EXPECT_FALSE(store->HasKey("PREF_TOTAL_PREMIUM_CURRENCY"));
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 4);
        store->Flush();
        EXPECT_EQ(store->LastFailure(), "");
    }
    // The replacement must itself open without any report, so one recovery does not lead to
    // another.
    EXPECT_EQ(OpenCleanStore()->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0), 4);
}

// 2000 rows of 40 characters make at least 80000 bytes, enough to spread over many database pages.
// The store closes on return, so the file is complete before a caller cuts it.
void WriteRealStoreWithManyRows(const fs::path& path) {
    TowerStoreOpenReport report;
    auto store = TowerSqliteKeyValueStore::Open(path, report);
    for (int i = 0; i < 2000; ++i) {
        store->SetString("PREF_ROW_" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
    }
    store->Flush();
}

void Truncate(const fs::path& path, std::uintmax_t size) {
    fs::resize_file(path, size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerBrokenStoreTest,
    ::testing::Values(BrokenStoreCase{"EmptyFile",
                                      // What a store cut off at its start leaves; SQLite would take
                                      // it for a fresh store and the gems and slot links would vanish.
                                      [](const fs::path& path) { std::ofstream(path, std::ios::binary); }},
                      BrokenStoreCase{"GarbageBytes",
                                      [](const fs::path& path) {
                                          std::ofstream(path, std::ios::binary) << GarbageBytes();
                                      }},
                      BrokenStoreCase{"TruncatedToHeaderPart",
                                      [](const fs::path& path) {
                                          WriteRealStoreWithManyRows(path);
                                          // An SQLite header is 100 bytes long, so this cut falls
                                          // inside it.
                                          Truncate(path, 50);
                                      }},
                      BrokenStoreCase{"TruncatedInTheMiddle",
                                      [](const fs::path& path) {
                                          WriteRealStoreWithManyRows(path);
                                          // The header survives here but later pages are gone, so
                                          // looking at the start of the file is not enough to
                                          // notice the damage.
                                          Truncate(path, fs::file_size(path) / 2);
                                      }},
                      BrokenStoreCase{
                          "ForeignDatabaseWithAnotherTableShape",
                          [](const fs::path& path) {
                              // This is a valid SQLite file whose table has the expected name but
                              // other columns, so it can only be told apart by its table's shape.
                              sqlite3* database = nullptr;
                              ASSERT_EQ(sqlite3_open(path.string().c_str(), &database), SQLITE_OK);
                              EXPECT_EQ(sqlite3_exec(database,
                                                     "CREATE TABLE preferences (name TEXT, amount REAL);"
                                                     "INSERT INTO preferences VALUES ('a', 1.5);",
                                                     nullptr, nullptr, nullptr),
                                        SQLITE_OK);
                              // Closed so that no connection is left on the file when the store
                              // opens it.
                              sqlite3_close(database);
                          }},
                      BrokenStoreCase{"AFolderInItsPlace",
                                      [](const fs::path& path) { fs::create_directories(path / "x"); }}),
    [](const ::testing::TestParamInfo<BrokenStoreCase>& info) { return std::string(info.param.name); });

TEST_F(TowerSqliteStoreTest, LeftoverJournalOfABrokenFileDoesNotReachTheFreshStore) {
    WriteBytes(storePath, GarbageBytes());
    // SQLite looks for a rollback journal under this name and may play it back into the database,
    // so one left from the broken file must not sit beside the new store.
    WriteBytes(storePath.string() + "-journal", GarbageBytes());
    TowerStoreOpenReport report;
    auto store = OpenStore(report);
    EXPECT_TRUE(report.hasRecovered);
    EXPECT_FALSE(fs::exists(storePath.string() + "-journal"));
    store->SetInt("K", 2);
    store->Flush();
    // Closes the store before the path is opened again, so the value is read from the file.
    store.reset();
    EXPECT_EQ(OpenCleanStore()->GetInt("K", 0), 2);
}

TEST_F(TowerSqliteStoreTest, EachRecoveryKeepsItsOwnCopy) {
    WriteBytes(storePath, "first garbage, long enough to be no database at all........................");
    TowerStoreOpenReport first;
    // The store is closed at once, so it cannot write to the path after the next garbage is put
    // there. That garbage overwrites the fresh store made by this open.
    OpenStore(first).reset();
    WriteBytes(storePath, "second garbage, also long enough to be no database at all..................");
    TowerStoreOpenReport second;
    OpenStore(second).reset();
    EXPECT_EQ(first.movedAsidePath.filename(), "prefs.sqlite.corrupt-1");
    // The second recovery takes the next number instead of replacing the first copy.
    EXPECT_EQ(second.movedAsidePath.filename(), "prefs.sqlite.corrupt-2");
    EXPECT_EQ(ReadBytes(first.movedAsidePath).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(second.movedAsidePath).substr(0, 6), "second");
}

TEST_F(TowerSqliteStoreTest, ADamagedStoreIsReplacedByItsBackupAsOfTheLastSavePoint) {
    {
        auto store = OpenCleanStore();
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 55);
        store->SetString("PREF_LAST_SELECTED_TOWER_SLOT", "TOWER_03");
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(store->WriteBackup());
        // Flushed after the save point: in the store, not in its backup.
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 60);
        ASSERT_TRUE(store->Flush());
    }
    ASSERT_TRUE(fs::exists(TowerSqliteKeyValueStore::BackupPathOf(storePath)));
    // Written after the block has closed the store, so closing cannot overwrite the garbage.
    WriteBytes(storePath, GarbageBytes());
    TowerStoreOpenReport report;
    auto store = OpenStore(report);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(report.hasRecovered);
    EXPECT_TRUE(report.isRestoredFromBackup);
    EXPECT_NE(report.message.find("restored its last good copy"), std::string::npos) << report.message;
    EXPECT_EQ(ReadBytes(report.movedAsidePath), GarbageBytes()) << "the damaged file is kept aside";
    // 55 is the value at the backup. The 60 flushed later is lost with the damaged file, so a
    // restore goes back to the last save point.
    EXPECT_EQ(store->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0), 55);
    EXPECT_EQ(store->GetString("PREF_LAST_SELECTED_TOWER_SLOT", ""), "TOWER_03");
    store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 56);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenCleanStore()->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0), 56) << "the restored store works";
}

TEST_F(TowerSqliteStoreTest, AStoreThatIsGoneWhileItsBackupIsKeptIsRestoredAndSaysSo) {
    {
        auto store = OpenCleanStore();
        store->SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 9);
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(store->WriteBackup());
    }
    // Only the store file goes and the backup stays. With neither present, opening counts as a
    // normal first start, as OpenCleanStore expects.
    fs::remove(storePath);
    TowerStoreOpenReport report;
    auto store = OpenStore(report);
    EXPECT_TRUE(report.isRestoredFromBackup);
    EXPECT_NE(report.message.find("was missing"), std::string::npos) << report.message;
    EXPECT_EQ(store->GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0), 9);
}

TEST_F(TowerSqliteStoreTest, ABackupOnlyFollowsFlushedChangesAndIsWrittenOnlyWhenTheyChanged) {
    const fs::path backup = TowerSqliteKeyValueStore::BackupPathOf(storePath);
    auto store = OpenCleanStore();
    store->SetInt("PREF_FLUSHED_BEFORE", 1);
    ASSERT_TRUE(store->Flush());
    // Deliberately left unflushed, so the backup below has a pending change that it must leave
    // out.
    store->SetInt("PREF_ONLY_IN_MEMORY", 1);
    ASSERT_TRUE(store->WriteBackup());
    // Searching the raw bytes works because SQLite keeps text keys readable in its file. Finding
    // this key also proves that the backup was read, which the next check relies on.
    EXPECT_NE(ReadBytes(backup).find("PREF_FLUSHED_BEFORE"), std::string::npos);
    EXPECT_EQ(ReadBytes(backup).find("PREF_ONLY_IN_MEMORY"), std::string::npos)
        << "not flushed, not backed up";
    const auto written = fs::last_write_time(backup);
    // Having nothing new to write still counts as success.
    ASSERT_TRUE(store->WriteBackup());
    EXPECT_EQ(fs::last_write_time(backup), written) << "nothing flushed since: not written again";
}

TEST_F(TowerSqliteStoreTest, MissingFoldersAreCreated) {
    // Neither "a" nor "b" exists, so opening has to create the whole chain of folders.
    storePath = folder / "a" / "b" / "prefs.sqlite";
    OpenCleanStore()->SetInt("K", 3);
    EXPECT_EQ(OpenCleanStore()->GetInt("K", 0), 3);
}

TEST_F(TowerSqliteStoreTest, UnusableLocationFallsBackToMemoryAndSaysSo) {
    // A plain file where the folder should be: no store file can ever be made below it.
    WriteBytes(folder / "blocker", "x");
    storePath = folder / "blocker" / "prefs.sqlite";
    TowerStoreOpenReport report;
    auto store = OpenStore(report);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(report.isPersistent);
    // Falling back to memory is not a recovery: no broken store was found or moved, so only
    // isPersistent and the message tell of it.
    EXPECT_FALSE(report.hasRecovered);
    EXPECT_NE(report.message, "");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(ReadBytes(folder / "blocker"), "x") << "nothing was moved or overwritten";
    store->SetInt("K", 8);
    // Flushing has no file to reach here, and the value must still be readable from memory
    // afterwards.
    store->Flush();
    EXPECT_EQ(store->GetInt("K", 0), 8);
}

}  // namespace
