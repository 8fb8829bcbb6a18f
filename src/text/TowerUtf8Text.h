#pragma once

// Character-level work on UTF-8 texts. A character is one code point; a byte that does not start a
// well-formed sequence counts as one character of its own, so malformed input is never split further
// and always comes back byte for byte.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TowerUtf8Text {
  public:
    // Splits a text into characters once, so that cutting by character position is cheap.
    class Index {
      public:
        explicit Index(std::string_view text);

        int CharCount() const { return static_cast<int>(codePoints.size()); }
        char32_t CodePointAt(int charPos) const { return codePoints[static_cast<std::size_t>(charPos)]; }
        // The characters [firstChar, firstChar + charCount), clamped to the text.
        std::string_view Slice(int firstChar, int charCount) const;

      private:
        std::string_view text;
        std::vector<std::size_t> byteOffsets;  // one per character, plus the end of the text
        std::vector<char32_t> codePoints;
    };

    static int CountChars(std::string_view text);
    // The first maxChars characters (all of them when the text is shorter).
    static std::string_view FirstChars(std::string_view text, int maxChars);
    // White space as the platform's text library classifies it (ASCII and Unicode spaces, line breaks).
    static bool IsWhiteSpace(char32_t codePoint);
    // Upper case for ASCII and the Latin-1 letters of our languages, whatever the device's locale.
    static std::string ToUpper(std::string_view text);
    static char32_t ToUpperCodePoint(char32_t codePoint);
    static void AppendCodePoint(std::string& out, char32_t codePoint);

    // Marks a byte that is not part of a well-formed sequence.
    static constexpr char32_t MALFORMED = 0xFFFFFFFF;

    // Reads the character starting at byte `offset`; returns its length in bytes (at least 1).
    static std::size_t DecodeAt(std::string_view text, std::size_t offset, char32_t& codePoint);
};
