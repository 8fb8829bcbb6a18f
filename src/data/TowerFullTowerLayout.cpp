/*
 * Reads the building pieces of one tower from a text resource named after the tower's id. Load
 * fetches the text and Parse turns it into a layout, sharing the line and field splitting of
 * TowerConfigTextReader but applying its own stricter header rule. The first bad line raises
 * TowerError, so no partly filled layout is returned.
 */
#include "data/TowerFullTowerLayout.h"

#include <charconv>
#include <limits>
#include <optional>

#include "base/TowerError.h"
#include "data/TowerConfigTextReader.h"
#include "platform/TowerResourceStore.h"

namespace {

constexpr std::size_t FIELD_COUNT = 3;

// "-1", "3x", empty text and a number too large for int all give nothing; the caller words the
// error from the original field.
std::optional<int> ParseIndex(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string TowerFullTowerLayout::ResourceNameForTower(int towerId) {
    return "full_tower_" + std::to_string(towerId);
}

TowerFullTowerLayout TowerFullTowerLayout::Parse(std::string_view text, int towerId,
                                                 std::string_view resourceName) {
    // Always throws, so the code after each check can rely on it, including the dereferences of
    // floor and tile.
    const auto fail = [resourceName](int lineNumber, const std::string& problem) {
        throw TowerError("full-tower layout " + std::string(resourceName) + ", line " +
                         std::to_string(lineNumber) + ": " + problem);
    };
    const std::vector<std::string_view> lines = TowerConfigTextReader::SplitLines(text);
    // A missing header would silently drop the first piece, so the header is required as it stands.
    if (lines.empty() || lines.front() != HEADER) {
        fail(1, "the first line must be the header '" + std::string(HEADER) + "'");
    }
    TowerFullTowerLayout layout;
    layout.towerId = towerId;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        // Also drops the empty last line that a trailing line break produces. A line holding only
        // spaces is not empty and fails the field count.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string> fields = TowerConfigTextReader::SplitFields(line);
        if (fields.size() != FIELD_COUNT) {
            fail(lineNumber,
                 "expected 3 fields (" + std::string(HEADER) + "), found " + std::to_string(fields.size()));
        }
        if (fields[0].empty()) {
            fail(lineNumber, "the building code is empty");
        }
        const std::optional<int> floor = ParseIndex(fields[1]);
        if (!floor) {
            fail(lineNumber, "floorIndex must be a whole number of 0 or more, got '" + fields[1] + "'");
        }
        const std::optional<int> tile = ParseIndex(fields[2]);
        if (!tile) {
            fail(lineNumber, "tileIndex must be a whole number of 0 or more, got '" + fields[2] + "'");
        }
        // Pieces keep file order. Neither index has an upper limit here, and the building code is
        // checked only for being non-empty.
        layout.pieces.push_back(Piece{fields[0], *floor, *tile, lineNumber});
    }
    return layout;
}

TowerFullTowerLayout TowerFullTowerLayout::Load(ITowerResourceStore& resources, int towerId) {
    const std::string name = ResourceNameForTower(towerId);
    const std::optional<std::string> text = resources.LoadText(name);
    // A resource that exists but is empty passes this test and fails in Parse on the missing
    // header.
    if (!text) {
        throw TowerError("full-tower layout " + name + " not found");
    }
    return Parse(*text, towerId, name);
}
