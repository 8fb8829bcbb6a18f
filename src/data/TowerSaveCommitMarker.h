#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The commit marker of one save set of a match: its generation (saves of a match are numbered 1, 2, 3,
// ...) and the size and checksum each of its files must have. A set is complete only when every file
// matches, wherever an interrupted move left it.
//
// Text form: "generation {n}", then one line per file "{file name} {size} {checksum}". Markers of older
// versions of the game list the file names alone, or nothing; such a marker, or one that does not
// read, still commits its set but cannot check it: it reads as generation 0 without entries.
class TowerSaveCommitMarker {
  public:
    struct Entry {
        std::string fileName;
        std::uint64_t size = 0;
        std::uint64_t checksum = 0;

        bool operator==(const Entry&) const = default;
    };

    long long generation = 0;
    std::vector<Entry> entries;

    bool IsVerifiable() const { return generation > 0; }
    // The entry of a file, or nullptr.
    const Entry* Find(std::string_view fileName) const;
    // Whether the text is the file this marker committed under that name.
    bool Matches(std::string_view fileName, std::string_view text) const;

    void Add(std::string_view fileName, std::string_view text);
    std::string ToText() const;
    static TowerSaveCommitMarker Parse(std::string_view text);
};
