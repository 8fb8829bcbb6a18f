/*
 * Checks how translation text of the form KEY;;;text is split into entries, which lines are
 * dropped silently, which are listed as skipped, and what stops the reading with an error. The
 * tests pass literal texts to Read and inspect the returned entries and skipped lines. Two helpers
 * reduce these to keys and line numbers, so a whole result is compared at once, order included.
 */
#include "data/TowerLanguageFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TowerConfigError.h"

namespace {

std::vector<std::string> KeysOf(const TowerLanguageFileContent& content) {
    std::vector<std::string> keys;
    for (const auto& elem : content.elems) {
        keys.push_back(elem.elemKey);
    }
    return keys;
}

std::vector<int> SkippedLineNumbers(const TowerLanguageFileContent& content) {
    std::vector<int> numbers;
    for (const auto& skipped : content.skippedLines) {
        numbers.push_back(skipped.lineNumber);
    }
    return numbers;
}

}  // namespace

TEST(TowerLanguageFileReader, ReadsEveryLineEndAndTheLastLineWithoutOne) {
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(lineEnd));
        // The doubled line end puts a blank line between the second and third entry; it must yield
        // neither an entry nor a skipped line.
        const std::string text = std::string("ELEM_A;;;First") + lineEnd + "ELEM_B;;;Second" + lineEnd +
                                 lineEnd + "ELEM_C;;;Third";
        const TowerLanguageFileContent content = TowerLanguageFileReader::Read(text, "lang_EN");
        EXPECT_EQ(KeysOf(content), (std::vector<std::string>{"ELEM_A", "ELEM_B", "ELEM_C"}));
        EXPECT_EQ(content.elems[2].translatedRawString, "Third");
        EXPECT_TRUE(content.skippedLines.empty());
    }
    // Mixed line ends in one file, and a byte order mark before the first key.
    const auto mixed =
        TowerLanguageFileReader::Read("\xEF\xBB\xBFKEY_1;;;a\r\nKEY_2;;;b\rKEY_3;;;c\n", "lang_PT");
    // Unless the three mark bytes are removed, they would become part of the first key and KEY_1
    // would not match.
    EXPECT_EQ(KeysOf(mixed), (std::vector<std::string>{"KEY_1", "KEY_2", "KEY_3"}));
}

TEST(TowerLanguageFileReader, TakesKeysAndTextsAsWritten) {
    struct Case {
        const char* line;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"KEY;;; spaced out ", "KEY", " spaced out "},
        {" KEY ;;;x", " KEY ", "x"},
        // The first three semicolons separate; the fourth belongs to the text.
        {"KEY;;;;semicolon first", "KEY", ";semicolon first"},
        {"KEY;;;", "KEY", ""},
        {"ELEM_TextButtonOK;;;Tudo bem, ação!", "ELEM_TextButtonOK", "Tudo bem, ação!"},
        {"KEY;;;<b>{0}</b> {price}", "KEY", "<b>{0}</b> {price}"},
    };
    for (const Case& c : cases) {
        const auto content = TowerLanguageFileReader::Read(c.line, "lang_EN");
        // Stops the test when there is no entry, because the next lines index elems[0].
        ASSERT_EQ(content.elems.size(), 1u) << c.line;
        EXPECT_EQ(content.elems[0].elemKey, c.key);
        EXPECT_EQ(content.elems[0].translatedRawString, c.text);
    }
}

TEST(TowerLanguageFileReader, SkipsShortLinesSilentlyAndListsMalformedOnes) {
    const std::string text =
        "GOOD_1;;;one\n"             // 1
        "abc\n"                      // 2: three characters, a blank line
        "äöü\n"                      // 3: three characters in six bytes
        "no separator at all\n"      // 4
        "A;;;B;;;C\n"                // 5: three parts
        ";;;a text without a key\n"  // 6
        "BROKEN;;;caf\xC3\n"         // 7: not UTF-8
        "ab;;\n"                     // 8: four characters, no separator
        "GOOD_2;;;two\n";            // 9
    const TowerLanguageFileContent content = TowerLanguageFileReader::Read(text, "lang_ES");
    EXPECT_EQ(KeysOf(content), (std::vector<std::string>{"GOOD_1", "GOOD_2"}));
    EXPECT_EQ(SkippedLineNumbers(content), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(content.skippedLines[1].text, "A;;;B;;;C");
    // The log shows a bad byte as the replacement character, never the byte itself.
    EXPECT_EQ(content.skippedLines[3].text, "BROKEN;;;caf\xEF\xBF\xBD");
}

TEST(TowerLanguageFileReader, ARepeatedKeyStopsTheLoadingAndNamesTheLine) {
    try {
        TowerLanguageFileReader::Read("KEY_A;;;one\nKEY_B;;;two\r\nKEY_A;;;again\n", "lang_PT");
        ADD_FAILURE() << "a repeated key was accepted";
    } catch (const TowerConfigError& error) {
        EXPECT_STREQ(error.what(), "Repeated translation key: KEY_A");
        EXPECT_EQ(error.resourceName, "lang_PT");
        EXPECT_EQ(error.lineNumber, 3);
    }
    // Keys differing only in case are different keys.
    EXPECT_EQ(TowerLanguageFileReader::Read("key;;;a\nKEY;;;b\n", "lang_EN").elems.size(), 2u);
}

TEST(TowerLanguageFileReader, EmptyAndBlankTextsHaveNoEntries) {
    // Three spaces and a single tab stay within the three-character limit, so they leave no
    // skipped line either.
    for (const char* text : {"", "\n\n\r\n", "\xEF\xBB\xBF", "   \n\t\n"}) {
        const auto content = TowerLanguageFileReader::Read(text, "lang_EN");
        EXPECT_TRUE(content.elems.empty());
        EXPECT_TRUE(content.skippedLines.empty());
    }
}
