/*
 * Suggests known codes for a mistyped one. Every known code is measured against the typed text,
 * those within a limit are sorted by distance, and the first few are returned.
 */
#include "TowerSimNearestCodes.h"

#include <algorithm>
#include <utility>

namespace {

// Letters inserted, deleted or changed to turn one text into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: row[j] holds the cost of turning the letters of a
    // read so far into the first j letters of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> TowerSimNearestCodes(std::string_view typed, const std::vector<std::string>& known,
                                              std::size_t most) {
    // Five letters allow max(2, 1) = 2 edits, twelve allow max(2, 4) = 4.
    const std::size_t farthest = std::max<std::size_t>(2, typed.size() / 3);
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const std::string& code : known) {
        const std::size_t distance = EditDistance(typed, code);
        if (distance <= farthest) {
            near.emplace_back(distance, code);
        }
    }
    // Pairs compare by distance first, then by code, so ties come out alphabetically.
    std::sort(near.begin(), near.end());
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < near.size() && i < most; ++i) {
        codes.push_back(near[i].second);
    }
    return codes;
}
