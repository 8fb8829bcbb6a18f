#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The commit marker of one save set of a match: its generation (saves of a match are numbered 1, 2, 3,
// ...) and the size and checksum each of its files must have. A set is complete only when every file
// matches, wherever an interrupted move left it.
//
// Text form: "generation {n}", then one line per file "{file name} {size} {checksum}", then
// "end {checksum of all the text before it}", then a copy of the files' texts one after the other (the
// sizes tell where each ends). Written alone and flushed, it makes the save durable with one flush:
// the five files are written from it without waiting for the disk, and a file that a power cut left
// damaged is read from the copy. A marker cut short or damaged commits nothing: its own checksum
// tells. Markers of older versions of the game list the file names alone; such a marker still commits
// its set but cannot check it.
class TowerSaveCommitMarker {
  public:
    enum class Form {
        CHECKED,  // this version's: generation and checksums
        OLDER,    // an older version's: names only
        DAMAGED,  // neither: commits nothing
    };

    struct Entry {
        std::string fileName;
        std::uint64_t size = 0;
        std::uint64_t checksum = 0;

        bool operator==(const Entry&) const = default;
    };

    Form form = Form::CHECKED;
    long long generation = 0;
    std::vector<Entry> entries;
    // Where the copy of the texts starts in the marker's text; npos when it holds none.
    std::size_t copyOffset = std::string_view::npos;

    bool IsVerifiable() const { return form == Form::CHECKED; }
    bool IsCommit() const { return form != Form::DAMAGED; }
    // The entry of a file, or nullptr.
    const Entry* Find(std::string_view fileName) const;
    // Whether the text is the file this marker committed under that name.
    bool Matches(std::string_view fileName, std::string_view text) const;

    void Add(std::string_view fileName, std::string_view text);
    // The marker alone, or followed by the copy of the texts (given in the order of the entries).
    std::string ToText() const;
    std::string ToTextWithCopy(const std::vector<std::string_view>& texts) const;
    static TowerSaveCommitMarker Parse(std::string_view text);
    // The copy of a file's text in the marker's text, when it holds one that matches.
    std::optional<std::string> CopyOf(std::string_view fileName, std::string_view markerText) const;
};
