/*
 * Keeps the values in a map, with one flag that says whether something changed since the last
 * flush that worked. Flush writes nowhere: it counts the call, then lowers the flag or, when told
 * to fail, leaves it as it was and gives a reason.
 */
#include "platform/TowerKeyValueStore.h"

bool TowerMemoryKeyValueStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

int TowerMemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const auto it = values.find(key);
    return it != values.end() && it->second.intValue ? *it->second.intValue : defaultValue;
}

std::string TowerMemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto it = values.find(key);
    return it != values.end() && it->second.stringValue ? *it->second.stringValue : std::string(defaultValue);
}

void TowerMemoryKeyValueStore::SetInt(std::string_view key, int value) {
    // Replaces the whole entry, so a key holds one type at a time: after SetInt, GetString gives
    // its default.
    values[std::string(key)] = Value{value, std::nullopt};
    hasUnwrittenValues = true;
}

void TowerMemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = Value{std::nullopt, std::string(value)};
    hasUnwrittenValues = true;
}

void TowerMemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    // Deleting a missing key changes nothing, so it leaves nothing to flush.
    if (it != values.end()) {
        values.erase(it);
        hasUnwrittenValues = true;
    }
}

void TowerMemoryKeyValueStore::DeleteAll() {
    values.clear();
    hasUnwrittenValues = true;
}

bool TowerMemoryKeyValueStore::Flush() {
    ++flushCount;
    if (isFailingFlushes) {
        lastFailure = "the store refuses writes (a test's full disk)";
        return false;
    }
    hasUnwrittenValues = false;
    lastFailure.clear();
    return true;
}
