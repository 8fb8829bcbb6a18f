/*
 * Hashes a byte sequence into 64 bits and converts the result to and from fixed-width hex text.
 * The length seeds the hash, whole 8-byte words are mixed in one after another, a shorter tail
 * follows, and a last avalanche spreads the bits. Stored checksums depend on each constant,
 * rotation and step, so changing one makes existing ones stop matching.
 */
#include "data/TowerSaveChecksum.h"

namespace {

// Odd 64-bit constants with well-spread bits; any such mix finds damage equally well.
constexpr std::uint64_t MIX_A = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t MIX_B = 0xbf58476d1ce4e5b9ULL;
constexpr std::uint64_t MIX_C = 0x94d049bb133111ebULL;
constexpr std::size_t WORD_BYTES = 8;
constexpr std::size_t HEX_DIGITS = 16;
constexpr char DIGITS[] = "0123456789abcdef";

// The bit count must be from 1 to 63: with 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Every bit of the result depends on every bit of the value.
constexpr std::uint64_t Avalanche(std::uint64_t value) {
    value = (value ^ (value >> 30)) * MIX_B;
    value = (value ^ (value >> 27)) * MIX_C;
    return value ^ (value >> 31);
}

std::uint64_t LittleEndianWord(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Building the word by shifts gives the same hash on any byte order and needs no
        // alignment: "ab" becomes 0x6261. The unsigned char cast keeps bytes from 0x80 up from
        // spreading their sign into the higher bits.
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return word;
}

}  // namespace

std::uint64_t TowerSaveChecksum::Of(std::string_view bytes) {
    // The length goes in first: a file cut at a word boundary never hashes like a shorter one.
    std::uint64_t hash = Avalanche(bytes.size() ^ MIX_A);
    std::size_t at = 0;
    // A text of 20 bytes gives two whole words and leaves 4 bytes for the tail.
    for (; at + WORD_BYTES <= bytes.size(); at += WORD_BYTES) {
        const std::uint64_t word = LittleEndianWord(bytes.data() + at, WORD_BYTES);
        hash = RotateLeft(hash ^ (word * MIX_B), 29) * MIX_A;
    }
    if (at < bytes.size()) {
        // Missing bytes count as zero, so "a" and "a" plus a zero byte give the same tail word;
        // only the length in the seed tells them apart.
        const std::uint64_t tail = LittleEndianWord(bytes.data() + at, bytes.size() - at);
        hash = RotateLeft(hash ^ (tail * MIX_C), 29) * MIX_A;
    }
    return Avalanche(hash);
}

std::string TowerSaveChecksum::ToHex(std::uint64_t checksum) {
    std::string text(HEX_DIGITS, '0');
    // Fills from the right, lowest four bits first, so leading zeros remain: 0x1f ends in "1f"
    // after fourteen zeros.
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
            // Lowercase only, as ToHex writes it; an uppercase digit makes the whole text invalid.
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}
