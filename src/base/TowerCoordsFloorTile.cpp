/*
 * Converts tile positions to and from text. BuildFromString reads back the "floor,tile" form that
 * GetSaveString writes, while the bracketed ToString form fails its number parse. Splitting comes
 * first, then each half goes through ParseInt32OrThrow, so malformed text ends in a TowerError.
 */
#include "base/TowerCoordsFloorTile.h"

#include <charconv>
#include <vector>

#include "base/TowerError.h"

namespace {

// The integer parse of a save field: optional blanks and sign, then decimal digits only.
std::int32_t ParseInt32OrThrow(std::string_view part) {
    std::string_view text = part;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftovers such as "12abc", where from_chars succeeds after "12";
    // values beyond 32 bits fail through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        throw TowerError("Input string was not in a correct format: " + std::string(part));
    }
    return value;
}

}  // namespace

std::string TowerCoordsFloorTile::ToString() const {
    return "[" + std::to_string(floorIndex) + "/" + std::to_string(tileIndex) + "]";
}

std::string TowerCoordsFloorTile::GetSaveString() const {
    return std::to_string(floorIndex) + "," + std::to_string(tileIndex);
}

TowerCoordsFloorTile TowerCoordsFloorTile::BuildFromString(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty pieces are kept, so "3,4," gives three parts and is refused by the count check below.
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() != 2) {
        throw TowerError("TowerCoordsFloorTile - BuildFromString unknown pos: " + std::string(text));
    }
    return {ParseInt32OrThrow(parts[0]), ParseInt32OrThrow(parts[1])};
}
