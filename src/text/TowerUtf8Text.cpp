/*
 * Walks UTF-8 text one character at a time, with DecodeAt as the single place that judges bytes.
 * Counting, prefix cutting, indexing and upper-casing all advance by the length it returns, which
 * is at least 1, so their loops end. A malformed byte comes back as MALFORMED with length 1, and
 * ToUpper copies it through untouched. Slices and prefixes are views into the caller's bytes, so
 * that text must outlive them and any Index built on it.
 */
#include "text/TowerUtf8Text.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

}  // namespace

// The offset must lie below text.size(), because the lead byte is read before any length check;
// the loops here test that first.
std::size_t TowerUtf8Text::DecodeAt(std::string_view text, std::size_t offset, char32_t& codePoint) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const std::size_t available = text.size() - offset;
    const unsigned char lead = byteAt(0);
    codePoint = MALFORMED;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // Only the second byte ever has a narrower range. E0 needs A0 or more, F0 needs 90 or more so
    // the value reaches U+10000, and F4 stops at 8F, which is U+10FFFF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms and no surrogate halves.
        if (lead == 0xE0) {
            secondLow = 0xA0;
        } else if (lead == 0xED) {
            secondHigh = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            secondLow = 0x90;
        } else if (lead == 0xF4) {
            secondHigh = 0x8F;
        }
    } else {
        return 1;
    }
    // The length test must come first, since it keeps byteAt(1) inside the text. A failed sequence
    // consumes one byte only, so the bytes after it are judged afresh: E2 82 41 gives two
    // malformed characters and then "A".
    if (available < length || !IsContinuation(byteAt(1), secondLow, secondHigh)) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byteAt(i))) {
            return 1;
        }
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (byteAt(i) & 0x3F);
    }
    codePoint = value;
    return length;
}

TowerUtf8Text::Index::Index(std::string_view text) : text(text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeAt(text, offset, codePoint);
        byteOffsets.push_back(offset);
        codePoints.push_back(codePoint);
        offset += length;
    }
    // This extra entry lets Slice look up an end position equal to CharCount(), and gives an empty
    // text one valid offset.
    byteOffsets.push_back(text.size());
}

std::string_view TowerUtf8Text::Index::Slice(int firstChar, int charCount) const {
    const int count = CharCount();
    const int first = std::clamp(firstChar, 0, count);
    // The sum is made in long long so that a huge charCount cannot overflow before it is cut to
    // the character count.
    const int last =
        charCount <= 0
            ? first
            : static_cast<int>(std::min<long long>(static_cast<long long>(first) + charCount, count));
    const std::size_t begin = byteOffsets[static_cast<std::size_t>(first)];
    const std::size_t end = byteOffsets[static_cast<std::size_t>(last)];
    return text.substr(begin, end - begin);
}

int TowerUtf8Text::CountChars(std::string_view text) {
    int count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t codePoint = 0;
        offset += DecodeAt(text, offset, codePoint);
        ++count;
    }
    return count;
}

// A maxChars of zero or less gives an empty view, and the cut never falls inside a well-formed
// sequence.
std::string_view TowerUtf8Text::FirstChars(std::string_view text, int maxChars) {
    std::size_t offset = 0;
    for (int taken = 0; taken < maxChars && offset < text.size(); ++taken) {
        char32_t codePoint = 0;
        offset += DecodeAt(text, offset, codePoint);
    }
    return text.substr(0, offset);
}

bool TowerUtf8Text::IsWhiteSpace(char32_t codePoint) {
    switch (codePoint) {
        case U' ':
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            // The contiguous run of Unicode spaces; the zero-width space at 0x200B lies just
            // outside it.
            return codePoint >= 0x2000 && codePoint <= 0x200A;
    }
}

char32_t TowerUtf8Text::ToUpperCodePoint(char32_t codePoint) {
    if (codePoint >= U'a' && codePoint <= U'z') {
        return codePoint - 0x20;
    }
    // Latin-1 lower-case letters (à … þ) sit 0x20 above their capitals; 0xF7 is the division sign.
    if (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7) {
        return codePoint - 0x20;
    }
    if (codePoint == 0xFF) {
        return 0x178;  // ÿ → Ÿ
    }
    return codePoint;
}

// Encodes whatever value it is given, without rejecting surrogates or MALFORMED, so callers must
// pass a real code point.
void TowerUtf8Text::AppendCodePoint(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string TowerUtf8Text::ToUpper(std::string_view text) {
    std::string out;
    // The input size is enough, because each mapping keeps the byte length; even ÿ (C3 BF) becomes
    // the two bytes of Ÿ (C5 B8).
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeAt(text, offset, codePoint);
        const char32_t upper = codePoint == MALFORMED ? codePoint : ToUpperCodePoint(codePoint);
        // Copying the source bytes for unchanged characters is what preserves malformed input;
        // MALFORMED itself has no encoding to write back.
        if (upper == codePoint) {
            out.append(text.substr(offset, length));
        } else {
            AppendCodePoint(out, upper);
        }
        offset += length;
    }
    return out;
}
