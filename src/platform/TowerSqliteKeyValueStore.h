#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/TowerKeyValueStore.h"
#include "platform/TowerStoreOpenReport.h"

struct sqlite3;
struct sqlite3_stmt;

// The key-value store in an SQLite database file (write-ahead log, full sync). Every value is read
// into memory when the store opens, so reads never wait on the file nor fail; changes gather in memory
// and Flush writes them in one transaction. A Flush that cannot write (the file held by another
// process past a short wait, read-only, a full disk, a file size limit) keeps the changes in memory to
// write with the next Flush, and says why. A copy of the file as last written ("<name>.backup") is kept
// by WriteBackup; a damaged file is replaced by it.
class TowerSqliteKeyValueStore final : public ITowerKeyValueStore {
  public:
    // How long opening waits for a store another process holds, and how long a flush waits.
    static constexpr int OPEN_BUSY_WAIT_MILLISECONDS = 2000;
    static constexpr int FLUSH_BUSY_WAIT_MILLISECONDS = 250;
    static constexpr std::string_view BACKUP_SUFFIX = ".backup";

    // A file that cannot be opened, is empty or is damaged is moved aside ("<name>.corrupt-<n>") and
    // replaced by the backup, or by a fresh store when there is none; when no file can be made at all,
    // the store lives in memory. Nothing, with report.isBusy, when another process holds the file past
    // the wait: its values are out of reach, and defaults must never stand in for them.
    static std::unique_ptr<TowerSqliteKeyValueStore> Open(const std::filesystem::path& path,
                                                          TowerStoreOpenReport& report);
    static std::filesystem::path BackupPathOf(const std::filesystem::path& path);

    ~TowerSqliteKeyValueStore() override;
    TowerSqliteKeyValueStore(const TowerSqliteKeyValueStore&) = delete;
    TowerSqliteKeyValueStore& operator=(const TowerSqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    bool HasUnwrittenValues() const override { return isDeleteAllPending || !changedKeys.empty(); }
    std::string LastFailure() const override { return lastFailure; }
    bool WriteBackup() override;

    bool IsPersistent() const { return isPersistent; }

    // The prepared statements, opaque outside the source file.
    struct Statements;
    struct Value {
        std::optional<int> intValue;
        std::optional<std::string> stringValue;
    };
    using Values = std::map<std::string, Value, std::less<>>;

  private:
    TowerSqliteKeyValueStore(sqlite3* database, std::unique_ptr<Statements> statements, Values values,
                             std::filesystem::path path, bool isPersistent);

    // Writes the changes inside the open transaction; false at the first that fails.
    bool WriteChanges();
    // A new connection in place of one that opened the file read-only, when it can write now.
    bool ReopenForWriting();
    void RecordFailure(std::string_view action);

    sqlite3* database;
    std::unique_ptr<Statements> statements;
    Values values;
    // Keys set or deleted since the last Flush that worked.
    std::set<std::string, std::less<>> changedKeys;
    bool isDeleteAllPending = false;
    std::filesystem::path path;
    bool isPersistent;
    bool isBackupStale = true;
    std::string lastFailure;
};
