#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The checksum a commit marker keeps for each save file: a 64-bit hash that reads the bytes eight at a
// time (a save of the largest tower is a third of a megabyte, checked at every save and load), written
// as 16 lowercase hex digits. It finds damage (a torn or overwritten file, a disk error), not tampering.
class TowerSaveChecksum {
  public:
    static std::uint64_t Of(std::string_view bytes);
    static std::string ToHex(std::uint64_t checksum);
    // Exactly 16 hex digits, or nothing.
    static std::optional<std::uint64_t> FromHex(std::string_view text);
};
