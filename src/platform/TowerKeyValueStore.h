#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A persistent store of integer and string values by key. Reads and writes work on the values in
// memory; Flush makes every change durable, or keeps it in memory to write again and says so.
class ITowerKeyValueStore {
  public:
    virtual ~ITowerKeyValueStore() = default;
    virtual bool HasKey(std::string_view key) = 0;
    // The stored integer, or the default when the key is missing or holds no integer.
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // True when every change is durable. On false nothing is lost from memory: the changes stay to be
    // written by the next Flush, and LastFailure says why they were not.
    virtual bool Flush() = 0;
    // Whether some change is not durable yet.
    virtual bool HasUnwrittenValues() const = 0;
    // Why the last Flush failed; empty after one that worked.
    virtual std::string LastFailure() const = 0;
    // Keeps a copy of the store as last flushed, for replacing it if it is ever damaged. True when the
    // copy is written or nothing changed since the last one.
    virtual bool WriteBackup() = 0;
};

class TowerMemoryKeyValueStore final : public ITowerKeyValueStore {
  public:
    bool HasKey(std::string_view key) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    bool HasUnwrittenValues() const override { return hasUnwrittenValues; }
    std::string LastFailure() const override { return lastFailure; }
    bool WriteBackup() override {
        ++backupCount;
        return !isFailingFlushes;
    }

    int flushCount = 0;
    int backupCount = 0;
    // Makes flushes fail, as a full disk or a read-only file would, to test what callers do.
    bool isFailingFlushes = false;

  private:
    struct Value {
        std::optional<int> intValue;
        std::optional<std::string> stringValue;
    };
    std::map<std::string, Value, std::less<>> values;
    bool hasUnwrittenValues = false;
    std::string lastFailure;
};
