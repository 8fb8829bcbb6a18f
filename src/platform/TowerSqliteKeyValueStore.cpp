#include "platform/TowerSqliteKeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// One row per key; exactly one of the two value columns is set, which also tells the value's type.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* SELECT_SQL = "SELECT int_value, text_value FROM preferences WHERE key = ?1";
constexpr const char* UPSERT_INT_SQL =
    "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, ?2, NULL)";
constexpr const char* UPSERT_TEXT_SQL =
    "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, NULL, ?2)";
constexpr const char* DELETE_KEY_SQL = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM preferences";
constexpr const char* BEGIN_SQL = "BEGIN IMMEDIATE";
constexpr const char* COMMIT_SQL = "COMMIT";

// A journal or write-ahead log left beside a damaged file belongs to it and must not meet the new one.
constexpr const char* COMPANION_FILE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

constexpr int BUSY_TIMEOUT_MILLISECONDS = 1000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a prepared statement ready for its next use, however the use ended.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would take for NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

struct OpenFailure {
    std::string message;
    bool isBusy = false;
};

std::string DescribeError(sqlite3* database, int code, std::string_view action) {
    std::string message(action);
    message += ": ";
    message += database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    return message;
}

bool IsBusyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The first "<file>.corrupt-<n>" that is free.
fs::path FreeAsidePath(const fs::path& path) {
    fs::path candidate;
    for (int n = 1; n < INT_MAX; ++n) {
        candidate = path;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code error;  // a missing path also sets it
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            break;
        }
    }
    return candidate;
}

}  // namespace

struct TowerSqliteKeyValueStore::Statements {
    StatementPtr select;
    StatementPtr upsertInt;
    StatementPtr upsertText;
    StatementPtr deleteKey;
    StatementPtr deleteAll;
    StatementPtr begin;
    StatementPtr commit;
};

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;

bool Prepare(sqlite3* database, const char* sql, StatementPtr& out, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return code == SQLITE_OK;
}

// A whole-file structure check; a damaged or foreign file fails here rather than at some later read.
bool PassesQuickCheck(sqlite3* database, int& code, std::string& detail) {
    StatementPtr check;
    if (!Prepare(database, "PRAGMA quick_check", check, code)) {
        return false;
    }
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        return false;
    }
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    detail = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
    return detail == "ok";
}

bool TryOpenDatabase(const std::string& location, int flags, DatabasePtr& database,
                     TowerSqliteKeyValueStore::Statements& statements, OpenFailure& failure) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    database.reset(raw);
    if (code != SQLITE_OK) {
        failure = {DescribeError(raw, code, "cannot open"), IsBusyCode(code)};
        return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MILLISECONDS);

    std::string detail;
    if (!PassesQuickCheck(raw, code, detail)) {
        failure = {code != SQLITE_OK ? DescribeError(raw, code, "unreadable") : "damaged: " + detail,
                   IsBusyCode(code)};
        return false;
    }
    code = sqlite3_exec(raw, CREATE_TABLE_SQL, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        failure = {DescribeError(raw, code, "cannot create table"), IsBusyCode(code)};
        return false;
    }
    // A table of another shape (a foreign database) fails to prepare these.
    const std::pair<const char*, StatementPtr*> all[] = {
        {SELECT_SQL, &statements.select},          {UPSERT_INT_SQL, &statements.upsertInt},
        {UPSERT_TEXT_SQL, &statements.upsertText}, {DELETE_KEY_SQL, &statements.deleteKey},
        {DELETE_ALL_SQL, &statements.deleteAll},   {BEGIN_SQL, &statements.begin},
        {COMMIT_SQL, &statements.commit},
    };
    for (const auto& [sql, slot] : all) {
        if (!Prepare(raw, sql, *slot, code)) {
            failure = {DescribeError(raw, code, "unexpected layout"), IsBusyCode(code)};
            return false;
        }
    }
    return true;
}

// Moves the file and its companions aside; false when the file stays where it is.
bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& problem) {
    movedTo = FreeAsidePath(path);
    std::error_code error;
    fs::rename(path, movedTo, error);
    if (error) {
        problem = "cannot move it aside: " + error.message();
        movedTo.clear();
        return false;
    }
    for (const char* suffix : COMPANION_FILE_SUFFIXES) {
        fs::path companion = path;
        companion += suffix;
        if (fs::exists(fs::symlink_status(companion, error))) {
            fs::path companionMovedTo = movedTo;
            companionMovedTo += suffix;
            fs::rename(companion, companionMovedTo, error);
            if (error) {
                // Left beside the fresh file it would be taken for that file's journal: better gone.
                fs::remove(companion, error);
            }
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<TowerSqliteKeyValueStore> TowerSqliteKeyValueStore::Open(const fs::path& path,
                                                                         TowerStoreOpenReport& report) {
    report = TowerStoreOpenReport{};
    constexpr int FILE_FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }

    DatabasePtr database;
    auto statements = std::make_unique<Statements>();
    OpenFailure failure;
    if (TryOpenDatabase(path.string(), FILE_FLAGS, database, *statements, failure)) {
        return std::unique_ptr<TowerSqliteKeyValueStore>(
            new TowerSqliteKeyValueStore(database.release(), std::move(statements), true));
    }
    database.reset();
    statements = std::make_unique<Statements>();

    report.message = "Preferences store " + path.string() + " " + failure.message;
    const bool fileExists = fs::exists(fs::symlink_status(path, error));
    // A file another process holds is not damaged: leave it alone.
    if (!failure.isBusy && fileExists) {
        fs::path movedTo;
        std::string problem;
        if (MoveAside(path, movedTo, problem)) {
            report.movedAsidePath = movedTo;
            report.message += "; moved to " + movedTo.string();
            if (TryOpenDatabase(path.string(), FILE_FLAGS, database, *statements, failure)) {
                report.hasRecovered = true;
                report.message += "; started a fresh store";
                return std::unique_ptr<TowerSqliteKeyValueStore>(
                    new TowerSqliteKeyValueStore(database.release(), std::move(statements), true));
            }
            report.message += "; a fresh store failed too: " + failure.message;
        } else {
            report.message += "; " + problem;
        }
        database.reset();
        statements = std::make_unique<Statements>();
    }

    report.isPersistent = false;
    report.message += "; values are kept in memory for this run only";
    if (!TryOpenDatabase(":memory:", FILE_FLAGS | SQLITE_OPEN_MEMORY, database, *statements, failure)) {
        // Only a lack of memory stops an in-memory database.
        throw std::bad_alloc();
    }
    return std::unique_ptr<TowerSqliteKeyValueStore>(
        new TowerSqliteKeyValueStore(database.release(), std::move(statements), false));
}

TowerSqliteKeyValueStore::TowerSqliteKeyValueStore(sqlite3* database, std::unique_ptr<Statements> statements,
                                                   bool isPersistent)
    : database(database), statements(std::move(statements)), isPersistent(isPersistent) {}

TowerSqliteKeyValueStore::~TowerSqliteKeyValueStore() {
    // A clean shutdown keeps what was written, like quitting the application does.
    Flush();
    statements.reset();
    sqlite3_close_v2(database);
}

bool TowerSqliteKeyValueStore::HasKey(std::string_view key) {
    sqlite3_stmt* select = statements->select.get();
    StatementUse use(select);
    BindText(select, 1, key);
    const int code = sqlite3_step(select);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        RecordError("read");
    }
    return code == SQLITE_ROW;
}

int TowerSqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* select = statements->select.get();
    StatementUse use(select);
    BindText(select, 1, key);
    const int code = sqlite3_step(select);
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE) {
            RecordError("read");
        }
        return defaultValue;
    }
    if (sqlite3_column_type(select, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select, 0);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
}

std::string TowerSqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* select = statements->select.get();
    StatementUse use(select);
    BindText(select, 1, key);
    const int code = sqlite3_step(select);
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE) {
            RecordError("read");
        }
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(select, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const int length = sqlite3_column_bytes(select, 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

void TowerSqliteKeyValueStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* upsert = statements->upsertInt.get();
    StatementUse use(upsert);
    BindText(upsert, 1, key);
    sqlite3_bind_int64(upsert, 2, value);
    RunWrite(upsert);
}

void TowerSqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* upsert = statements->upsertText.get();
    StatementUse use(upsert);
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    RunWrite(upsert);
}

void TowerSqliteKeyValueStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* remove = statements->deleteKey.get();
    StatementUse use(remove);
    BindText(remove, 1, key);
    RunWrite(remove);
}

void TowerSqliteKeyValueStore::DeleteAll() {
    sqlite3_stmt* removeAll = statements->deleteAll.get();
    StatementUse use(removeAll);
    RunWrite(removeAll);
}

void TowerSqliteKeyValueStore::Flush() {
    if (sqlite3_get_autocommit(database) != 0) {
        return;  // nothing written since the last commit
    }
    sqlite3_stmt* commit = statements->commit.get();
    StatementUse use(commit);
    if (sqlite3_step(commit) != SQLITE_DONE) {
        // Still open: the next Flush tries again. Rolled back: the changes are gone, say so.
        RecordError(sqlite3_get_autocommit(database) != 0 ? "commit failed, changes lost" : "commit failed");
    }
}

bool TowerSqliteKeyValueStore::BeginWriteIfNeeded() {
    if (sqlite3_get_autocommit(database) == 0) {
        return true;
    }
    sqlite3_stmt* begin = statements->begin.get();
    StatementUse use(begin);
    if (sqlite3_step(begin) != SQLITE_DONE) {
        RecordError("begin");
        return false;
    }
    return true;
}

void TowerSqliteKeyValueStore::RunWrite(sqlite3_stmt* statement) {
    if (!BeginWriteIfNeeded()) {
        return;
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        RecordError("write");
    }
}

void TowerSqliteKeyValueStore::RecordError(std::string_view action) {
    lastErrorMessage = DescribeError(database, sqlite3_errcode(database), action);
}
