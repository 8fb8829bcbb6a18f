/*
 * Writes and reads the text that records which save files belong together. It has a generation
 * line, one line per file with name, size and checksum, and an end line with a checksum of all
 * that precedes it. The files' contents may follow as a copy. Parse must accept the text before
 * CopyOf can find a file in it, and Matches decides whether given content is what the marker
 * recorded.
 */
#include "data/TowerSaveCommitMarker.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "data/TowerSaveChecksum.h"
#include "data/TowerSaveDataFields.h"

namespace {

constexpr std::string_view GENERATION_PREFIX = "generation ";
constexpr std::string_view END_PREFIX = "end ";
// Every name an older marker lists is one of a match's save files.
constexpr std::string_view OLDER_NAME_PREFIX = "save_";

// The number must fill the whole text: "12x" stops early and fails, as do an empty text and a
// number too large for the type.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// The entry may already hold the size when this returns false, so callers must drop it on failure.
bool ParseEntry(std::string_view line, TowerSaveCommitMarker::Entry& entry) {
    const std::vector<std::string_view> parts = TowerSaveDataFields::Split(line, ' ');
    // A space separates the parts, so a file name containing one gives more than three and is
    // refused.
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

// If a name was added twice, the first entry wins.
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
    // The size is compared first, so a text of the wrong length is turned down without being
    // hashed.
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
    text += '\n';
    // The hash covers the newline before the end line but not the end line itself; Parse hashes
    // exactly the same stretch.
    const std::uint64_t own = TowerSaveChecksum::Of(text);
    text += END_PREFIX;
    text += TowerSaveChecksum::ToHex(own);
    return text;
}

// The texts must be those given to Add, in the same order: the copy has no separators, and CopyOf
// finds each file by adding up the entry sizes.
std::string TowerSaveCommitMarker::ToTextWithCopy(const std::vector<std::string_view>& texts) const {
    std::string text = ToText();
    std::size_t total = text.size() + 1;
    for (const std::string_view copied : texts) {
        total += copied.size();
    }
    text.reserve(total);
    text += '\n';
    for (const std::string_view copied : texts) {
        text += copied;
    }
    return text;
}

TowerSaveCommitMarker TowerSaveCommitMarker::Parse(std::string_view text) {
    TowerSaveCommitMarker marker;
    const auto damaged = [] {
        TowerSaveCommitMarker none;
        none.form = Form::DAMAGED;
        return none;
    };
    if (!text.starts_with(GENERATION_PREFIX)) {
        // An older version's marker: nothing but this match's file names, each on a line of its own.
        int names = 0;
        for (const std::string_view line : TowerSaveDataFields::Split(text, '\n')) {
            if (line.empty()) {
                continue;
            }
            if (!line.starts_with(OLDER_NAME_PREFIX) || line.find(' ') != std::string_view::npos) {
                return damaged();
            }
            ++names;
        }
        if (names == 0) {
            return damaged();
        }
        // No sizes or checksums are known in this form, so the entries stay empty and Matches is
        // false for each file.
        marker.form = Form::OLDER;
        return marker;
    }
    // Line by line up to the end line: the copy after it is any bytes at all.
    std::size_t at = 0;
    bool isFirst = true;
    while (at < text.size()) {
        // A last line without a newline gives npos, which min turns into the end of the text.
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, lineEnd - at);
        if (line.starts_with(END_PREFIX)) {
            const std::optional<std::uint64_t> own =
                TowerSaveChecksum::FromHex(line.substr(END_PREFIX.size()));
            // An end line counts only after a generation line, and only if its checksum fits
            // everything before it, so the entries summed up next are as written.
            if (isFirst || !own || *own != TowerSaveChecksum::Of(text.substr(0, at))) {
                return damaged();
            }
            std::size_t copied = 0;
            for (const Entry& entry : marker.entries) {
                copied += entry.size;
            }
            // With entries of 5 and 7 bytes, exactly 12 bytes must follow the newline. A text that
            // stops right at the end line is valid too and simply has no copy.
            if (lineEnd < text.size() && text.size() - lineEnd - 1 == copied) {
                marker.copyOffset = lineEnd + 1;
            } else if (lineEnd != text.size()) {
                return damaged();  // a copy cut short
            }
            return marker;
        }
        if (isFirst) {
            // The first line is known to start with the prefix, so cutting it off is in range.
            // Generations start at 1; a marker written with 0 or less would not be read back.
            if (!ParseWhole(line.substr(GENERATION_PREFIX.size()), marker.generation) ||
                marker.generation <= 0) {
                return damaged();
            }
            isFirst = false;
        } else {
            Entry entry;
            if (!ParseEntry(line, entry)) {
                return damaged();
            }
            marker.entries.push_back(std::move(entry));
        }
        at = lineEnd + 1;
    }
    return damaged();  // no end line: cut short
}

// The marker text must be the one this marker was parsed from, since the offset points into it.
std::optional<std::string> TowerSaveCommitMarker::CopyOf(std::string_view fileName,
                                                         std::string_view markerText) const {
    if (copyOffset == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t offset = copyOffset;
    for (const Entry& entry : entries) {
        if (offset + entry.size > markerText.size()) {
            return std::nullopt;
        }
        if (entry.fileName == fileName) {
            const std::string_view copy = markerText.substr(offset, entry.size);
            // The end line's checksum does not cover the copy, so each piece is checked against
            // its own entry before it is handed out.
            return Matches(fileName, copy) ? std::optional<std::string>(copy) : std::nullopt;
        }
        // Files before the wanted one are skipped by size: with sizes 5 and 7, the second starts 5
        // bytes after the copy begins.
        offset += entry.size;
    }
    return std::nullopt;
}
