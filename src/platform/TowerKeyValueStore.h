#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A persistent store of integer and string values by key. Values are durable after Flush.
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
    virtual void Flush() = 0;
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
    void Flush() override { ++flushCount; }

    int flushCount = 0;

  private:
    struct Value {
        std::optional<int> intValue;
        std::optional<std::string> stringValue;
    };
    std::map<std::string, Value, std::less<>> values;
};
