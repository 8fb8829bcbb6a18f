#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/TowerKeyValueStore.h"
#include "platform/TowerStoreOpenReport.h"

struct sqlite3;
struct sqlite3_stmt;

// The key-value store in an SQLite database file. Writes gather in one open transaction that
// Flush commits, so a flushed value survives the process being killed; unflushed ones roll back.
class TowerSqliteKeyValueStore final : public ITowerKeyValueStore {
  public:
    // Never fails: a file that cannot be opened or is damaged is moved aside ("<name>.corrupt-<n>")
    // and a fresh store takes its place; when no file can be made at all, the store lives in memory.
    static std::unique_ptr<TowerSqliteKeyValueStore> Open(const std::filesystem::path& path,
                                                          TowerStoreOpenReport& report);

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
    void Flush() override;

    // The last database error since opening, empty when none; the interface has no way to return it.
    const std::string& LastErrorMessage() const { return lastErrorMessage; }
    bool IsPersistent() const { return isPersistent; }

    // The prepared statements, opaque outside the source file.
    struct Statements;

  private:
    TowerSqliteKeyValueStore(sqlite3* database, std::unique_ptr<Statements> statements, bool isPersistent);

    // Starts the transaction that the next Flush commits, if none is open.
    bool BeginWriteIfNeeded();
    // Runs a prepared write inside the open transaction.
    void RunWrite(sqlite3_stmt* statement);
    void RecordError(std::string_view action);

    sqlite3* database;
    std::unique_ptr<Statements> statements;
    bool isPersistent;
    std::string lastErrorMessage;
};
