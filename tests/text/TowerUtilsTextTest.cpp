/*
 * Checks the text helpers of TowerUtils: truncation, word wrap and upper case. Lengths, widths and
 * break positions count UTF-8 characters rather than bytes, which the accented rows pin down.
 * Bytes that form no valid sequence must pass through unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "text/TowerUtils.h"

// The ellipsis comes on top of the limit: seven letters at limit 5 become five plus three dots,
// longer than the six-letter text that is kept whole. A negative limit acts like zero for a text
// that is cut. The INT_MAX row fails if the test for one character over is done as maxChars + 1,
// which overflows.
TEST(TowerUtilsTruncate, KeepsTextsUpToOneCharacterOverTheLimit) {
    const struct {
        const char* text;
        int maxChars;
        bool addEllipsis;
        const char* result;
    } cases[] = {
        {"abcdef", 5, true, "abcdef"},
        {"abcdefg", 5, true, "abcde..."},
        {"abcdefg", 5, false, "abcde"},
        {"", 0, true, ""},
        {"a", 0, true, "a"},
        {"ab", 0, true, "..."},
        {"abc", -3, false, ""},
        {"abc", INT_MAX, true, "abc"},
        // Characters, not bytes: six accented letters are twelve bytes.
        {"ãéíóúç", 5, true, "ãéíóúç"},
        {"Construção pronta", 8, true, "Construç..."},
        {"Niño pequeño", 3, false, "Niñ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.maxChars);
        EXPECT_EQ(TowerUtils::TruncateSingleLineString(c.text, c.maxChars, c.addEllipsis), c.result);
    }
    EXPECT_EQ(TowerUtils::TruncateSingleLineString(std::nullopt, 5, true), "");
    EXPECT_EQ(TowerUtils::TruncateSingleLineString(std::string("abcdefg"), 5, true), "abcde...");
}

TEST(TowerUtilsTruncate, MalformedBytesAreKeptWholeAndCountAsOneCharacterEach) {
    // Four characters: the \xC3 announces a second byte, but z is not one, so z counts by itself.
    // Limit 3 therefore keeps the text whole.
    const std::string text = "a\xFF\xC3z";  // a stray byte and a sequence cut short
    EXPECT_EQ(TowerUtils::TruncateSingleLineString(text, 3, true), text);
    EXPECT_EQ(TowerUtils::TruncateSingleLineString(text, 2, false), "a\xFF");
    EXPECT_EQ(TowerUtils::TruncateSingleLineString(text + "y", 3, true), "a\xFF\xC3...");
}

// Wrapped lines end in \r\n, the last one included, while a width of 0 or less returns the text
// untouched. White space at a break is dropped, however long the run.
TEST(TowerUtilsWordWrap, BreaksAtWhiteSpaceAndHardInsideLongWords) {
    const struct {
        const char* text;
        int width;
        int maxLines;
        // In the no-break space row the literal is split before "cd", since c and d are hex digits
        // and would be read as part of the \xA0 escape.
        const char* wrapped;
    } cases[] = {
        {"the quick brown fox", 10, 99, "the quick\r\nbrown fox\r\n"},
        {"the quick brown fox", 0, 99, "the quick brown fox"},
        {"the quick brown fox", -1, 99, "the quick brown fox"},
        {"abcdefghij", 4, 99, "abcd\r\nefgh\r\nij\r\n"},
        {"hello world", 5, 99, "hello\r\nworld\r\n"},
        {"ab   cd", 4, 99, "ab\r\ncd\r\n"},
        {"short", 10, 99, "short\r\n"},
        {"", 10, 99, ""},
        {"one\r\n\r\ntwo", 10, 99, "one\r\n\r\ntwo\r\n"},
        {"one\r\n", 10, 99, "one\r\n"},
        // A no-break space is white space too, and takes two bytes.
        {"ab\xC2\xA0"
         "cd",
         3, 99, "ab\r\ncd\r\n"},
        // Width in characters: Portuguese words wrap and split on whole letters.
        {"ação é bom", 6, 99, "ação\r\né bom\r\n"},
        {"coração", 3, 99, "cor\r\naçã\r\no\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.width);
        EXPECT_EQ(TowerUtils::WordWrap(c.text, c.width, c.maxLines), c.wrapped);
    }
}

TEST(TowerUtilsWordWrap, StopsSilentlyAfterMaxLinesCountingEmptyLines) {
    EXPECT_EQ(TowerUtils::WordWrap("aa bb cc dd", 2, 2), "aa\r\nbb\r\n");
    EXPECT_EQ(TowerUtils::WordWrap("aa bb cc dd", 2, 1), "aa\r\n");
    EXPECT_EQ(TowerUtils::WordWrap("\r\n\r\nabc", 5, 2), "\r\n\r\n");
    EXPECT_EQ(TowerUtils::WordWrap("one\r\ntwo\r\nthree", 10, 2), "one\r\ntwo\r\n");
    // A maximum of 0 means no limit, so all three lines come out.
    EXPECT_EQ(TowerUtils::WordWrap("aa bb cc", 2, 0), "aa\r\nbb\r\ncc\r\n");
    EXPECT_EQ(TowerUtils::TruncateMultiLineString("the quick brown fox", 10, 1), "the quick\r\n");
}

// The result is a length counted from the start position: from index 3, "cd e" breaks after 2.
// Without white space it is the full width.
TEST(TowerUtilsWordWrap, BreakLineFindsTheStartOfTheLastWhiteSpaceRun) {
    EXPECT_EQ(TowerUtils::BreakLine("hello world again", 0, 8), 5);
    EXPECT_EQ(TowerUtils::BreakLine("helloworld", 0, 4), 4);
    EXPECT_EQ(TowerUtils::BreakLine("ab cd ef", 3, 4), 2);
    EXPECT_EQ(TowerUtils::BreakLine("ab   cd", 0, 4), 2);
    // The six characters examined are "ação é". The space right after them is not considered, so
    // the break falls at 4.
    EXPECT_EQ(TowerUtils::BreakLine("ação é bom", 0, 6), 4);
    EXPECT_EQ(TowerUtils::BreakLine("ação é bom", 5, 3), 1);
}

TEST(TowerUtilsUpperCase, UpperCasesAccentedLettersWithoutTheLocale) {
    EXPECT_EQ(TowerUtils::ToUpperInvariant("áéíóúâêôãõàçñü"), "ÁÉÍÓÚÂÊÔÃÕÀÇÑÜ");
    EXPECT_EQ(TowerUtils::ToUpperInvariant("Construção do prédio, niño, pingüino"),
              "CONSTRUÇÃO DO PRÉDIO, NIÑO, PINGÜINO");
    EXPECT_EQ(TowerUtils::ToUpperInvariant("Tower #3b"), "TOWER #3B");
    EXPECT_EQ(TowerUtils::ToUpperInvariant("ÁÉ already UPPER 123"), "ÁÉ ALREADY UPPER 123");
    // No upper form of their own in this range: the division sign and sharp s stay.
    EXPECT_EQ(TowerUtils::ToUpperInvariant("÷ß"), "÷ß");
    // Most pairs here lie 0x20 apart, but ÿ is U+00FF and its capital is U+0178, so it needs a
    // case of its own.
    EXPECT_EQ(TowerUtils::ToUpperInvariant("ÿ"), "Ÿ");
    EXPECT_EQ(TowerUtils::ToUpperInvariant("a\xFF"
                                           "b\xC3"),
              "A\xFF"
              "B\xC3");
    EXPECT_EQ(TowerUtils::ToUpperInvariant(""), "");
}
