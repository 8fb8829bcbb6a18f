#include "data/TowerSaveCommitMarker.h"

#include <charconv>

#include "data/TowerSaveChecksum.h"
#include "data/TowerSaveDataFields.h"

namespace {

constexpr std::string_view GENERATION_PREFIX = "generation ";

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool ParseEntry(std::string_view line, TowerSaveCommitMarker::Entry& entry) {
    const std::vector<std::string_view> parts = TowerSaveDataFields::Split(line, ' ');
    if (parts.size() != 3 || parts[0].empty() || !ParseWhole(parts[1], entry.size)) {
        return false;
    }
    const std::optional<std::uint64_t> checksum = TowerSaveChecksum::FromHex(parts[2]);
    if (!checksum) {
        return false;
    }
    entry.fileName = std::string(parts[0]);
    entry.checksum = *checksum;
    return true;
}

}  // namespace

const TowerSaveCommitMarker::Entry* TowerSaveCommitMarker::Find(std::string_view fileName) const {
    for (const Entry& entry : entries) {
        if (entry.fileName == fileName) {
            return &entry;
        }
    }
    return nullptr;
}

bool TowerSaveCommitMarker::Matches(std::string_view fileName, std::string_view text) const {
    const Entry* entry = Find(fileName);
    return entry != nullptr && entry->size == text.size() && entry->checksum == TowerSaveChecksum::Of(text);
}

void TowerSaveCommitMarker::Add(std::string_view fileName, std::string_view text) {
    entries.push_back({std::string(fileName), text.size(), TowerSaveChecksum::Of(text)});
}

std::string TowerSaveCommitMarker::ToText() const {
    std::string text(GENERATION_PREFIX);
    text += std::to_string(generation);
    for (const Entry& entry : entries) {
        text += '\n';
        text += entry.fileName;
        text += ' ';
        text += std::to_string(entry.size);
        text += ' ';
        text += TowerSaveChecksum::ToHex(entry.checksum);
    }
    return text;
}

TowerSaveCommitMarker TowerSaveCommitMarker::Parse(std::string_view text) {
    TowerSaveCommitMarker marker;
    const std::vector<std::string_view> lines = TowerSaveDataFields::Split(text, '\n');
    if (!lines[0].starts_with(GENERATION_PREFIX) ||
        !ParseWhole(lines[0].substr(GENERATION_PREFIX.size()), marker.generation) || marker.generation <= 0) {
        return {};
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Entry entry;
        if (!ParseEntry(lines[i], entry)) {
            return {};
        }
        marker.entries.push_back(std::move(entry));
    }
    return marker;
}
