#include "platform/TowerSqliteKeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "platform/TowerDurableFile.h"

namespace fs = std::filesystem;

namespace {

// One row per key; exactly one of the two value columns is set, which also tells the value's type.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* SELECT_ALL_SQL = "SELECT key, int_value, text_value FROM preferences";
constexpr const char* UPSERT_INT_SQL =
    "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, ?2, NULL)";
constexpr const char* UPSERT_TEXT_SQL =
    "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, NULL, ?2)";
constexpr const char* DELETE_KEY_SQL = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM preferences";
constexpr const char* BEGIN_SQL = "BEGIN IMMEDIATE";
constexpr const char* COMMIT_SQL = "COMMIT";
constexpr const char* ROLLBACK_SQL = "ROLLBACK";
// One sync per commit, and readers never wait for a writer; every commit is durable on return.
constexpr const char* JOURNAL_SQL = "PRAGMA journal_mode=WAL";
constexpr const char* SYNCHRONOUS_SQL = "PRAGMA synchronous=FULL";

// Page 1 of a database file says at bytes 18 and 19 whether it needs a write-ahead log (2) or not (1).
constexpr std::size_t FILE_FORMAT_VERSION_OFFSETS[] = {18, 19};
constexpr unsigned char ROLLBACK_JOURNAL_FORMAT = 1;

// A journal or write-ahead log left beside a damaged file belongs to it and must not meet the new one.
constexpr const char* COMPANION_FILE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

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
    StatementPtr upsertInt;
    StatementPtr upsertText;
    StatementPtr deleteKey;
    StatementPtr deleteAll;
    StatementPtr begin;
    StatementPtr commit;
    StatementPtr rollback;
};

namespace {

using Values = TowerSqliteKeyValueStore::Values;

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

// Runs a statement that may answer rows (a pragma) to its end; its first text answer goes to `answer`.
bool RunToEnd(sqlite3* database, const char* sql, int& code, std::string* answer = nullptr) {
    StatementPtr statement;
    if (!Prepare(database, sql, statement, code)) {
        return false;
    }
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        if (answer != nullptr && answer->empty() && text != nullptr) {
            *answer = reinterpret_cast<const char*>(text);
        }
    }
    const bool ok = code == SQLITE_DONE;
    code = ok ? SQLITE_OK : code;
    return ok;
}

// A whole-file structure check; a damaged or foreign file fails here rather than at some later read.
bool PassesQuickCheck(sqlite3* database, int& code, std::string& detail) {
    return RunToEnd(database, "PRAGMA quick_check", code, &detail) && detail == "ok";
}

bool LoadAllValues(sqlite3* database, Values& values, int& code) {
    StatementPtr select;
    if (!Prepare(database, SELECT_ALL_SQL, select, code)) {
        return false;
    }
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keyLength = sqlite3_column_bytes(select.get(), 0);
        TowerSqliteKeyValueStore::Value value;
        if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
            // A value past int reads as no integer, as a missing one does.
            if (number >= INT_MIN && number <= INT_MAX) {
                value.intValue = static_cast<int>(number);
            }
        } else if (sqlite3_column_type(select.get(), 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
            value.stringValue =
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 2)));
        }
        values[std::string(key != nullptr ? key : "", static_cast<std::size_t>(keyLength))] =
            std::move(value);
    }
    const bool ok = code == SQLITE_DONE;
    code = ok ? SQLITE_OK : code;
    return ok;
}

bool TryOpenDatabase(const std::string& location, int flags, bool isFile, DatabasePtr& database,
                     TowerSqliteKeyValueStore::Statements& statements, Values& values, OpenFailure& failure) {
    values.clear();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    database.reset(raw);
    if (code != SQLITE_OK) {
        failure = {DescribeError(raw, code, "cannot open"), IsBusyCode(code)};
        return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, TowerSqliteKeyValueStore::OPEN_BUSY_WAIT_MILLISECONDS);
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
        {UPSERT_INT_SQL, &statements.upsertInt}, {UPSERT_TEXT_SQL, &statements.upsertText},
        {DELETE_KEY_SQL, &statements.deleteKey}, {DELETE_ALL_SQL, &statements.deleteAll},
        {BEGIN_SQL, &statements.begin},          {COMMIT_SQL, &statements.commit},
        {ROLLBACK_SQL, &statements.rollback},
    };
    for (const auto& [sql, slot] : all) {
        if (!Prepare(raw, sql, *slot, code)) {
            failure = {DescribeError(raw, code, "unexpected layout"), IsBusyCode(code)};
            return false;
        }
    }
    // Only a file known to be ours changes its journal: a foreign or damaged one stays as it was. A
    // read-only file keeps the journal it has; its values read, and each flush says it cannot write.
    if (isFile && sqlite3_db_readonly(raw, "main") != 1 &&
        (!RunToEnd(raw, JOURNAL_SQL, code) || !RunToEnd(raw, SYNCHRONOUS_SQL, code))) {
        failure = {DescribeError(raw, code, "cannot set its journal"), IsBusyCode(code)};
        return false;
    }
    if (!LoadAllValues(raw, values, code)) {
        failure = {DescribeError(raw, code, "unreadable"), IsBusyCode(code)};
        return false;
    }
    sqlite3_busy_timeout(raw, TowerSqliteKeyValueStore::FLUSH_BUSY_WAIT_MILLISECONDS);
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

// The backup's bytes when it is a whole store of ours, read without changing it; nothing otherwise.
std::optional<std::string> ReadUsableBackup(const fs::path& backup) {
    std::error_code error;
    if (!fs::is_regular_file(backup, error) || fs::file_size(backup, error) == 0) {
        return std::nullopt;
    }
    const std::string uri = "file:" + backup.string() + "?immutable=1";
    sqlite3* raw = nullptr;
    DatabasePtr database;
    int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    database.reset(raw);
    std::string detail;
    Values values;
    if (code != SQLITE_OK || !PassesQuickCheck(raw, code, detail) || !LoadAllValues(raw, values, code)) {
        return std::nullopt;
    }
    database.reset();
    std::ifstream in(backup, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::nullopt : std::optional<std::string>(std::move(bytes));
}

// Puts the backup in the store's place; false when there is no usable one or it cannot be written.
bool RestoreBackup(const fs::path& path) {
    const std::optional<std::string> bytes = ReadUsableBackup(TowerSqliteKeyValueStore::BackupPathOf(path));
    return bytes && TowerDurableFile::WriteWhole(path, *bytes, true);
}

}  // namespace

fs::path TowerSqliteKeyValueStore::BackupPathOf(const fs::path& path) {
    fs::path backup = path;
    backup += BACKUP_SUFFIX;
    return backup;
}

std::unique_ptr<TowerSqliteKeyValueStore> TowerSqliteKeyValueStore::Open(const fs::path& path,
                                                                         TowerStoreOpenReport& report) {
    report = TowerStoreOpenReport{};
    constexpr int FILE_FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = "Preferences store " + path.string();

    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }
    // A store that is gone while its copy is kept was lost, not never made: the copy takes its place.
    if (!fs::exists(fs::symlink_status(path, error)) && RestoreBackup(path)) {
        report.hasRecovered = true;
        report.isRestoredFromBackup = true;
        report.message = name + " was missing; restored its last good copy " + BackupPathOf(path).string();
    }

    DatabasePtr database;
    auto statements = std::make_unique<Statements>();
    Values values;
    OpenFailure failure;
    const auto opened = [&](bool isPersistent) {
        return std::unique_ptr<TowerSqliteKeyValueStore>(new TowerSqliteKeyValueStore(
            database.release(), std::move(statements), std::move(values), path, isPersistent));
    };
    const auto fileStatus = fs::symlink_status(path, error);
    // SQLite takes an empty file for an empty store: it is what a store cut off at its start leaves.
    const bool isEmptyFile = fs::is_regular_file(fileStatus) && fs::file_size(path, error) == 0 && !error;
    if (isEmptyFile) {
        failure = {"is empty, not a database", false};
    } else if (TryOpenDatabase(path.string(), FILE_FLAGS, true, database, *statements, values, failure)) {
        return opened(true);
    }
    database.reset();
    statements = std::make_unique<Statements>();

    if (failure.isBusy) {
        // Another process holds it: nothing is damaged, nothing is read, nothing may be written.
        report.isBusy = true;
        report.isPersistent = false;
        report.message = name + " is held by another process (waited " +
                         std::to_string(OPEN_BUSY_WAIT_MILLISECONDS / 1000) + " s): " + failure.message;
        return nullptr;
    }
    report.message = name + " " + failure.message;
    if (fs::exists(fs::symlink_status(path, error))) {
        fs::path movedTo;
        std::string problem;
        if (MoveAside(path, movedTo, problem)) {
            report.movedAsidePath = movedTo;
            report.message += "; moved to " + movedTo.string();
            const bool isRestored = RestoreBackup(path);
            if (TryOpenDatabase(path.string(), FILE_FLAGS, true, database, *statements, values, failure)) {
                report.hasRecovered = true;
                report.isRestoredFromBackup = isRestored;
                report.message += isRestored ? "; restored its last good copy " + BackupPathOf(path).string()
                                             : "; started a fresh store (no good copy was kept)";
                return opened(true);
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
    if (!TryOpenDatabase(":memory:", FILE_FLAGS | SQLITE_OPEN_MEMORY, false, database, *statements, values,
                         failure)) {
        // Only a lack of memory stops an in-memory database.
        throw std::bad_alloc();
    }
    return opened(false);
}

TowerSqliteKeyValueStore::TowerSqliteKeyValueStore(sqlite3* database, std::unique_ptr<Statements> statements,
                                                   Values values, fs::path path, bool isPersistent)
    : database(database),
      statements(std::move(statements)),
      values(std::move(values)),
      path(std::move(path)),
      isPersistent(isPersistent) {}

TowerSqliteKeyValueStore::~TowerSqliteKeyValueStore() {
    // A clean shutdown keeps what was written, like quitting the application does.
    Flush();
    statements.reset();
    sqlite3_close_v2(database);
}

bool TowerSqliteKeyValueStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

int TowerSqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const auto it = values.find(key);
    return it != values.end() && it->second.intValue ? *it->second.intValue : defaultValue;
}

std::string TowerSqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto it = values.find(key);
    return it != values.end() && it->second.stringValue ? *it->second.stringValue : std::string(defaultValue);
}

void TowerSqliteKeyValueStore::SetInt(std::string_view key, int value) {
    values[std::string(key)] = Value{value, std::nullopt};
    changedKeys.emplace(key);
}

void TowerSqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = Value{std::nullopt, std::string(value)};
    changedKeys.emplace(key);
}

void TowerSqliteKeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        changedKeys.emplace(key);
    }
}

void TowerSqliteKeyValueStore::DeleteAll() {
    values.clear();
    changedKeys.clear();
    isDeleteAllPending = true;
}

bool TowerSqliteKeyValueStore::WriteChanges() {
    if (isDeleteAllPending) {
        StatementUse use(statements->deleteAll.get());
        if (sqlite3_step(statements->deleteAll.get()) != SQLITE_DONE) {
            return false;
        }
    }
    for (const std::string& key : changedKeys) {
        const auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end()    ? statements->deleteKey.get()
                                  : it->second.intValue ? statements->upsertInt.get()
                                                        : statements->upsertText.get();
        StatementUse use(statement);
        BindText(statement, 1, key);
        if (it != values.end() && it->second.intValue) {
            sqlite3_bind_int64(statement, 2, *it->second.intValue);
        } else if (it != values.end()) {
            BindText(statement, 2, it->second.stringValue.value_or(""));
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool TowerSqliteKeyValueStore::Flush() {
    if (!HasUnwrittenValues()) {
        return true;
    }
    if (!isPersistent) {
        // Lives in memory for this run, as reported when it opened: there is nothing to write to.
        return true;
    }
    if (sqlite3_db_readonly(database, "main") == 1 && !ReopenForWriting()) {
        lastFailure = std::string("cannot write: ") + sqlite3_errstr(SQLITE_READONLY) +
                      "; the changes are kept to write again";
        return false;
    }
    {
        StatementUse use(statements->begin.get());
        if (sqlite3_step(statements->begin.get()) != SQLITE_DONE) {
            RecordFailure("cannot start writing");
            return false;
        }
    }
    bool isCommitted = false;
    if (!WriteChanges()) {
        RecordFailure("cannot write");
    } else {
        StatementUse use(statements->commit.get());
        isCommitted = sqlite3_step(statements->commit.get()) == SQLITE_DONE;
        if (!isCommitted) {
            RecordFailure("cannot commit");
        }
    }
    if (!isCommitted) {
        if (sqlite3_get_autocommit(database) == 0) {
            StatementUse use(statements->rollback.get());
            sqlite3_step(statements->rollback.get());
        }
        return false;
    }
    changedKeys.clear();
    isDeleteAllPending = false;
    isBackupStale = true;
    lastFailure.clear();
    return true;
}

bool TowerSqliteKeyValueStore::ReopenForWriting() {
    // A file that was read-only when the store opened may be writable now; the values in memory stay.
    DatabasePtr reopened;
    auto reopenedStatements = std::make_unique<Statements>();
    Values reread;
    OpenFailure failure;
    if (!TryOpenDatabase(path.string(), SQLITE_OPEN_READWRITE, true, reopened, *reopenedStatements, reread,
                         failure) ||
        sqlite3_db_readonly(reopened.get(), "main") == 1) {
        return false;
    }
    statements = std::move(reopenedStatements);
    sqlite3_close_v2(database);
    database = reopened.release();
    return true;
}

bool TowerSqliteKeyValueStore::WriteBackup() {
    if (!isPersistent || !isBackupStale) {
        return true;
    }
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(database, "main", &size, 0);
    if (image == nullptr) {
        lastFailure = "cannot copy the store for its backup";
        return false;
    }
    std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    sqlite3_free(image);
    // A plain file of its own, with no write-ahead log to look for beside it.
    for (const std::size_t offset : FILE_FORMAT_VERSION_OFFSETS) {
        if (offset < bytes.size()) {
            bytes[offset] = static_cast<char>(ROLLBACK_JOURNAL_FORMAT);
        }
    }
    // Not waited for: a backup is checked before it replaces anything, and one a power cut left cut
    // short is ignored while the store itself stays whole; the save point does not pay for a flush.
    if (!TowerDurableFile::WriteWholeUnsynced(BackupPathOf(path), bytes)) {
        lastFailure = "cannot write the backup " + BackupPathOf(path).string();
        return false;
    }
    isBackupStale = false;
    return true;
}

void TowerSqliteKeyValueStore::RecordFailure(std::string_view action) {
    lastFailure = DescribeError(database, sqlite3_extended_errcode(database), action) +
                  "; the changes are kept to write again";
}
