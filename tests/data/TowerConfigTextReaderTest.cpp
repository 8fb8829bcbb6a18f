/*
 * Checks config text reading from the bottom up: text into lines, lines into fields, whole records
 * against a format, then one record's fields into numbers. The two ReadRecords tests share a
 * three-field format, whose message function supplies the error text that the second compares.
 * Line indexes count from zero over the raw text, including lines that give no record, so an error
 * points at its real place.
 */
#include "data/TowerConfigTextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TowerError.h"
#include "data/TowerConfigError.h"

namespace {

// Copies the views into owned strings, so a result can be compared directly with a vector of
// std::string.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

const TowerConfigTextReader::Format THREE_FIELDS{"test_resource", 1, 3, [](int lineIndex, int fieldCount) {
                                                     return "wrong count " + std::to_string(fieldCount) +
                                                            " at " + std::to_string(lineIndex);
                                                 }};

}  // namespace

TEST(TowerConfigTextReader, SplitsLinesAtEveryKindOfLineEnd) {
    EXPECT_EQ(Strings(TowerConfigTextReader::SplitLines("a\r\nb\rc\nd")),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    // "\n\r" is two line ends; "\r\n" is one.
    EXPECT_EQ(Strings(TowerConfigTextReader::SplitLines("a\n\rb\r\n")),
              (std::vector<std::string>{"a", "", "b", ""}));
    // Empty text is still one empty line, never an empty list.
    EXPECT_EQ(Strings(TowerConfigTextReader::SplitLines("")), (std::vector<std::string>{""}));
}

TEST(TowerConfigTextReader, DropsOnlyALeadingByteOrderMark) {
    EXPECT_EQ(Strings(TowerConfigTextReader::SplitLines("\xEF\xBB\xBFhead\nx")),
              (std::vector<std::string>{"head", "x"}));
    // A mark after the first line end stays in the text as ordinary bytes.
    EXPECT_EQ(Strings(TowerConfigTextReader::SplitLines("head\n\xEF\xBB\xBFx")),
              (std::vector<std::string>{"head", "\xEF\xBB\xBFx"}));
}

TEST(TowerConfigTextReader, SplitsFieldsWithoutTrimming) {
    // Each separator ends a field, so four semicolons give five fields, the last one empty.
    EXPECT_EQ(TowerConfigTextReader::SplitFields("a; b ;;c;"),
              (std::vector<std::string>{"a", " b ", "", "c", ""}));
    EXPECT_EQ(TowerConfigTextReader::SplitFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(TowerConfigTextReader::SplitFields(";"), (std::vector<std::string>{"", ""}));
}

TEST(TowerConfigTextReader, RecordsKeepTheirLineIndexes) {
    // Header (even one that looks like data), a stub, a comment, a blank line, then data.
    const std::string text = "1;2;3\nstub\n#a;b;c;d;e\n\nx;y;z\r\n;;\n";
    // The lines have indexes 0 to 5, and only 4 and 5 become records. The comment line has five
    // fields, yet raises no count error.
    const std::vector<TowerConfigTextRecord> records = TowerConfigTextReader::ReadRecords(THREE_FIELDS, text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetLineIndex(), 4);
    // A "\r" left over from the line end would show up here, in the last field.
    EXPECT_EQ(records[0].Text(2), "z");
    EXPECT_EQ(records[0].GetResourceName(), "test_resource");
    EXPECT_EQ(records[1].GetLineIndex(), 5);
    // ";;" is not a blank line: it holds three empty fields, which meets the required count.
    EXPECT_EQ(records[1].Text(0), "");
}

TEST(TowerConfigTextReader, WrongFieldCountNamesTheLine) {
    try {
        TowerConfigTextReader::ReadRecords(THREE_FIELDS, "header\nx;y;z\nx;y;z;w\n");
        FAIL() << "no error";
    } catch (const TowerConfigError& error) {
        EXPECT_STREQ(error.what(), "wrong count 4 at 2");
        EXPECT_EQ(error.resourceName, "test_resource");
        EXPECT_EQ(error.lineNumber, 2);
        // A wrong count concerns the whole line, so no field is named.
        EXPECT_EQ(error.fieldName, "");
    }
}

TEST(TowerConfigTextRecord, NumbersAreWholeFieldsWithAPoint) {
    const TowerConfigTextRecord record("r", 7, {"-12", "+3", "1.5", "2.5e3", " 4", "0x10", "1e-2", "-0"});
    EXPECT_EQ(record.Int(0, "a"), -12);
    EXPECT_THROW(record.Int(1, "b"), TowerError);  // no '+' sign
    EXPECT_THROW(record.Int(2, "c"), TowerError);
    EXPECT_DOUBLE_EQ(record.Double(2, "c"), 1.5);
    EXPECT_FLOAT_EQ(record.Float(3, "d"), 2500.0f);
    EXPECT_THROW(record.Int(4, "e"), TowerError);  // no blanks
    EXPECT_THROW(record.Double(4, "e"), TowerError);
    EXPECT_THROW(record.Int(5, "f"), TowerError);
    EXPECT_FLOAT_EQ(record.Float(6, "g"), 0.01f);
    // "-0" parses to 0 and so passes a minimum of 0; the upper limit is left out here.
    EXPECT_EQ(record.IntInRange(7, "h", 0), 0);
    EXPECT_FALSE(record.Flag(7, "h"));
    try {
        // -12 parses as an integer, as shown above, so this error comes from the range check
        // alone.
        record.IntInRange(0, "a", 0, 9);
        FAIL() << "no error";
    } catch (const TowerConfigError& error) {
        EXPECT_STREQ(error.what(), "ERROR - value out of range: -12, allowed 0 to 9");
        EXPECT_EQ(error.resourceName, "r");
        EXPECT_EQ(error.lineNumber, 7);
        EXPECT_EQ(error.fieldName, "a");
    }
}
