#include "data/TowerSaveChecksum.h"

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;
constexpr std::size_t HEX_DIGITS = 16;
constexpr char DIGITS[] = "0123456789abcdef";

}  // namespace

std::uint64_t TowerSaveChecksum::Of(std::string_view bytes) {
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FNV_PRIME;
    }
    return hash;
}

std::string TowerSaveChecksum::ToHex(std::uint64_t checksum) {
    std::string text(HEX_DIGITS, '0');
    for (std::size_t i = HEX_DIGITS; i-- > 0; checksum >>= 4) {
        text[i] = DIGITS[checksum & 0xf];
    }
    return text;
}

std::optional<std::uint64_t> TowerSaveChecksum::FromHex(std::string_view text) {
    if (text.size() != HEX_DIGITS) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}
