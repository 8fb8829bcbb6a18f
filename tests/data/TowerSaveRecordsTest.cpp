/*
 * Pins down the text form of a saved match: one line per record, fields joined by ';', written by
 * GetSaveString and read back by the functions that build a record from a line. The sample lines
 * are what variant 0 of the sample match writes; tests change a record before writing it, or swap
 * one field of a sample line with WithField before reading it. A reader ends in a record, in no
 * record for a line of fewer than three fields, or in a TowerError, whose text ErrorOf hands to
 * the comparison. The last two tests check figures computed from the report lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TowerSaveTestSupport.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveDataLineWriter.h"
#include "data/TowerSaveDataMainHeaderRaw.h"

namespace {

// Field indices in the tests and messages count from 0: the money is 2, the date-times are 6 and
// 7, the slot is 27. Three empty fields follow the slot, so the 30 separators make 31 fields.
const std::string HEADER_LINE =
    "1;12;2500000.5;20;40;11;2026-03-14T10:00:00.0000000+00:00;2026-03-14T11:30:15.2500000+00:00;5415;1;0;3;"
    "0;"
    "9;120;-600;12.25;0.5;1e+20;0.125;87;1;BUILD_CAFE_MEDIUM,BUILD_SHOP_SMALL;600;3000;2;5;TOWER_01;;;";
// The newest of three quest forms, with 16 fields: 11 and 12 are the created and completed totals
// (4 and 2), then come three empty ones.
const std::string QUEST_LINE =
    "12;100;50;1;CREATE_NEW_BUILDINGS;BUILD_OFFICE_SMALL;3;5;25000.75;120;7;4;2;;;";
// 15 fields, the one form a building line has. Field 5 lists module levels and field 10 the ids of
// the people inside, both joined by ','.
const std::string BUILDING_LINE = "12;15;BUILD_OFFICE_SMALL;1;6,3;2,-1,0;1;45;0;0;31,32;NA;;;";
// Also 15 fields. Two of the empty ones, 6 and 7, lie in the middle, so splitting has to keep
// empty fields or the later indices would shift.
const std::string CHARACTER_LINE = "12;31;REGULAR_VISITOR;FOOT;INSIDE_TOWER;6,4;;;0;300;25;1200;;;";

// The line with its field `index` (counted at ';') replaced.
std::string WithField(const std::string& line, int index, const std::string& value) {
    // The value goes in as it is: one containing ';' adds a field, as the position "6;4" does on
    // purpose in a character line, giving 16 fields. An index outside the line changes nothing.
    std::vector<std::string_view> fields = TowerSaveDataFields::Split(line, ';');
    std::string result;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        if (i > 0) {
            result += ';';
        }
        result += i == index ? std::string_view(value) : fields[static_cast<std::size_t>(i)];
    }
    return result;
}

// Counts with the splitter from the data code, and empty fields count too: a line ending in ";;;"
// has three of them at its end.
int FieldCount(std::string_view line) {
    return static_cast<int>(TowerSaveDataFields::Split(line, ';').size());
}

// The parser's result is dropped: a record and no record both give the fixed text at the end,
// which equals no expected message, so a hostile line that reads makes the comparison fail.
// Exceptions of other types pass through to the test framework.
template <typename Parse>
std::string ErrorOf(Parse parse, const std::string& line) {
    try {
        parse(line);
    } catch (const TowerError& error) {
        return error.what();
    }
    return "(read without error)";
}

struct HostileLine {
    std::string description;
    std::string line;
    std::string message;
};

}  // namespace

// --- Exact text form and round trips ---

TEST(TowerSaveRecords, EachRecordWritesItsExactLine) {
    // Variant 0 is the one the constants describe; a change to the sample match needs the same
    // change in them.
    const TowerSaveDataMainHeaderRaw match = TowerSampleSavedMatch(12, 0);
    EXPECT_EQ(match.GetSaveString(), HEADER_LINE);
    EXPECT_EQ(FieldCount(HEADER_LINE), 31);
    EXPECT_EQ(match.currentQuestSaveDataRaw->GetSaveString(), QUEST_LINE);
    EXPECT_EQ(match.allBuildingsSaveRaw[0].GetSaveString(), BUILDING_LINE);
    EXPECT_EQ(match.allCharsSaveRaw[0].GetSaveString(), CHARACTER_LINE);
}

TEST(TowerSaveRecords, EachRecordReadsBackWhatItWrote) {
    const TowerSaveDataMainHeaderRaw match = TowerSampleSavedMatch(12, 3);
    // The texts are compared rather than the objects: the header line carries no quest, building
    // or character records, so a match read from it alone lacks those.
    const auto header = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(match.GetSaveString());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetSaveString(), match.GetSaveString());
    EXPECT_EQ(header->lastProcessedDateTime, match.lastProcessedDateTime);
    EXPECT_EQ(header->purchasedUnlockedBuildings, match.purchasedUnlockedBuildings);
    EXPECT_EQ(header->towerSlot, TowerTowerSlot::TOWER_01);

    EXPECT_EQ(TowerSaveDataQuestRaw::BuildQuestFromSaveString(match.currentQuestSaveDataRaw->GetSaveString()),
              match.currentQuestSaveDataRaw);
    for (const TowerSaveDataBuildingRaw& building : match.allBuildingsSaveRaw) {
        EXPECT_EQ(TowerSaveDataBuildingRaw::BuildBuildingFromSaveString(building.GetSaveString()), building);
    }
    for (const TowerSaveDataCharacterRaw& character : match.allCharsSaveRaw) {
        EXPECT_EQ(TowerSaveDataCharacterRaw::BuildCharacterFromSaveString(character.GetSaveString()),
                  character);
    }
}

TEST(TowerSaveRecords, EveryEnumerationMemberSurvivesTheRoundTrip) {
    TowerSaveDataCharacterRaw character = TowerSampleSavedMatch(12, 0).allCharsSaveRaw[0];
    // The three loops try each combination of type, source and state. The values come from the
    // enumerations' own arrays, so a member added there is covered without a change to the test.
    for (const TowerCharacterType type : TowerCharacterTypeMethods::enumTypesArray()) {
        for (const TowerPeopleSourceType source : TowerPeopleSourceTypeMethods::enumTypesArray()) {
            for (const TowerCharacterStateType state : TowerCharacterStateTypeMethods::enumTypesArray()) {
                character.charType = type;
                character.sourceType = source;
                character.currentMajorState = state;
                EXPECT_EQ(TowerSaveDataCharacterRaw::BuildCharacterFromSaveString(character.GetSaveString()),
                          character);
            }
        }
    }
    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
        header.towerSlot = slot;
        EXPECT_EQ(TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(header.GetSaveString())->towerSlot,
                  slot);
    }
}

TEST(TowerSaveRecords, AQuestLineWithoutAnActiveQuestHasEmptyCodesAndZeros) {
    TowerSaveDataQuestRaw quest = *TowerSampleSavedMatch(12, 0).currentQuestSaveDataRaw;
    // The record still holds the type, code and amounts of the sample quest; the flag alone makes
    // the writer leave fields 4 and 5 empty and put 0 in fields 6 to 10. The first three fields
    // and the totals 4 and 2 are kept, so the line still has 16 fields.
    quest.hasActiveQuest = false;
    EXPECT_EQ(quest.GetSaveString(), "12;100;50;0;;;0;0;0;0;0;4;2;;;");
    const auto read = TowerSaveDataQuestRaw::BuildQuestFromSaveString(quest.GetSaveString());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->hasActiveQuest);
    EXPECT_FALSE(read->questType);
    EXPECT_EQ(read->refBuildingCode, "");
    EXPECT_EQ(read->totalQuestsCreated, 4);
    EXPECT_EQ(read->totalQuestsComplete, 2);
}

TEST(TowerSaveRecords, EmptyListsAreEmptyFieldsAndReadBackEmpty) {
    TowerSaveDataBuildingRaw building = TowerSampleSavedMatch(12, 0).allBuildingsSaveRaw[0];
    building.moduleLevelIndexArray.clear();
    building.charsInsideNowIds.clear();
    // An empty list leaves an empty field rather than none, so later fields keep their index and
    // the count stays 15. On reading, that empty field must mean no items, not one empty item.
    EXPECT_EQ(building.GetSaveString(), "12;15;BUILD_OFFICE_SMALL;1;6,3;;1;45;0;0;;NA;;;");
    EXPECT_EQ(TowerSaveDataBuildingRaw::BuildBuildingFromSaveString(building.GetSaveString()), building);

    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    header.purchasedUnlockedBuildings.clear();
    EXPECT_TRUE(TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(header.GetSaveString())
                    ->purchasedUnlockedBuildings.empty());
}

TEST(TowerSaveRecords, OlderHeaderFormsReadWithDefaults) {
    // 30 fields: no slot.
    const std::string withoutSlot =
        HEADER_LINE.substr(0, HEADER_LINE.size() - std::string("TOWER_01;;;").size()) + ";;";
    // Cutting off "TOWER_01;;;" leaves the line ending in "5;", and the added ";;" makes three
    // empty fields of that: 27 filled ones plus 3 is 30.
    ASSERT_EQ(FieldCount(withoutSlot), 30);
    const auto thirty = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(withoutSlot);
    ASSERT_TRUE(thirty);
    EXPECT_EQ(thirty->towerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_EQ(thirty->currentCountOfGreatWorkToasts, 2);
    EXPECT_EQ(thirty->currentCountOfMissingBuildingToasts, 5);

    // 28 fields: neither the slot nor the two toast counts.
    const std::string oldest =
        withoutSlot.substr(0, withoutSlot.size() - std::string("2;5;;;").size()) + ";;";
    // The same step again: 25 fields up to the start tick and three empty ones make 28. There is
    // no form of 29, and that count is refused.
    ASSERT_EQ(FieldCount(oldest), 28);
    const auto twentyEight = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(oldest);
    ASSERT_TRUE(twentyEight);
    EXPECT_EQ(twentyEight->currentCountOfGreatWorkToasts, 0);
    EXPECT_EQ(twentyEight->currentCountOfMissingBuildingToasts, 0);
    EXPECT_EQ(twentyEight->towerSlot, TowerTowerSlot::TOWER_01);
    // Index 24, the last filled field of the shortest form. Its value shows that the fields the
    // forms share keep their places.
    EXPECT_EQ(twentyEight->prizeDoubleIncomeStartTick, 3000);
    // Whatever form was read, the writer writes the newest.
    EXPECT_EQ(FieldCount(twentyEight->GetSaveString()), 31);
}

TEST(TowerSaveRecords, OlderQuestFormsReadTheMissingCountsAsZero) {
    // 12 fields up to the created total plus 3 empty ones; the completed total is absent. The line
    // of 14 below has neither total.
    const auto fifteen = TowerSaveDataQuestRaw::BuildQuestFromSaveString(
        "12;100;50;1;CREATE_NEW_BUILDINGS;BUILD_OFFICE_SMALL;3;5;25000.75;120;7;4;;;");
    ASSERT_TRUE(fifteen);
    EXPECT_EQ(fifteen->totalQuestsCreated, 4);
    EXPECT_EQ(fifteen->totalQuestsComplete, 0);
    const auto fourteen = TowerSaveDataQuestRaw::BuildQuestFromSaveString("12;100;50;0;;;0;0;0;0;0;;;");
    ASSERT_TRUE(fourteen);
    EXPECT_EQ(fourteen->totalQuestsCreated, 0);
    EXPECT_EQ(fourteen->totalQuestsComplete, 0);
}

TEST(TowerSaveRecords, LinesOfFewerThanThreeFieldsGiveNoRecord) {
    // None of these reaches three fields, so the readers return nothing and do not throw. From
    // three fields on a wrong count is an error, as the "garbage" header line shows.
    for (const std::string line : {"", "x", "1;2", ";"}) {
        EXPECT_FALSE(TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(line)) << line;
        EXPECT_FALSE(TowerSaveDataQuestRaw::BuildQuestFromSaveString(line)) << line;
        EXPECT_FALSE(TowerSaveDataBuildingRaw::BuildBuildingFromSaveString(line)) << line;
        EXPECT_FALSE(TowerSaveDataCharacterRaw::BuildCharacterFromSaveString(line)) << line;
    }
}

// --- Numbers and date-times ---

TEST(TowerSaveRecords, DoublesKeepFifteenDigitsAndReadBackInEveryForm) {
    struct Case {
        double value;
        std::string text;
    };
    // Fifteen significant digits with trailing zeros dropped: 0.1 + 0.2 is held as
    // 0.30000000000000004 and comes out as "0.3", and 1234567890.123456789 has ten digits before
    // the point, which leaves five after it.
    const std::vector<Case> cases = {
        {2'500'000.0, "2500000"}, {0.1 + 0.2, "0.3"},    {1234567890.123456789, "1234567890.12346"},
        {1e20, "1e+20"},          {-2.5e-7, "-2.5e-07"}, {0.0, "0"},
    };
    for (const Case& c : cases) {
        std::string text;
        TowerSaveDataLineWriter::AppendDouble(text, c.value);
        EXPECT_EQ(text, c.text);
    }
    // The reader takes every form a number may come in: plain, exponent in either case, signs.
    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, double>>{{"2.5e6", 2'500'000.0},
                                                     {"2.5E+06", 2'500'000.0},
                                                     {"-1e-300", -1e-300},
                                                     {"1.79769313486232e+307", 1.79769313486232e+307}}) {
        const auto read =
            TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(WithField(HEADER_LINE, 2, text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->currentMoney, expected) << text;
    }
}

TEST(TowerSaveRecords, ExtremeNumbersAreWrittenSoTheyReadBack) {
    // DBL_MAX is about 1.7976931348623157e308; at fifteen digits it would become
    // 1.79769313486232e+308, which no double can hold and the reader would refuse. Values are
    // compared by their ratio, within 1e-14. For -0.0, which equals 0.0, the divisor is 1, since 0
    // / 0 would give NaN.
    const std::vector<double> doubles = {DBL_MAX, -DBL_MAX, DBL_MIN,
                                         std::numeric_limits<double>::denorm_min(), -0.0};
    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    for (const double value : doubles) {
        header.currentMoney = value;
        const auto read = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(header.GetSaveString());
        ASSERT_TRUE(read) << value;
        // Fifteen digits, except where fifteen would round past the largest double.
        EXPECT_NEAR(read->currentMoney / (value == 0.0 ? 1.0 : value), value == 0.0 ? 0.0 : 1.0, 1e-14)
            << value;
    }
    // The reader refuses a value outside float range, so writing must not round FLT_MAX up. The
    // tolerance of 1e-6 is wider than for doubles because a float holds about seven digits.
    const std::vector<float> floats = {FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                                       1.0000001f};
    for (const float value : floats) {
        header.bannerAccumulatedGemIncome = value;
        const auto read = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(header.GetSaveString());
        ASSERT_TRUE(read) << value;
        EXPECT_NEAR(read->bannerAccumulatedGemIncome / value, 1.0, 1e-6) << value;
    }
}

TEST(TowerSaveRecords, ValuesTheReaderWouldRefuseAreNeverWritten) {
    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    // Each case starts from a new sample or overwrites the bad value before it, so one value at a
    // time can make the writer throw. NaN and infinity are stopped because the reader takes finite
    // numbers only.
    header.currentMoney = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(header.GetSaveString(), TowerError);
    header = TowerSampleSavedMatch(12, 0);
    header.nativeAccumulatedGemIncome = std::numeric_limits<float>::infinity();
    EXPECT_THROW(header.GetSaveString(), TowerError);
    header = TowerSampleSavedMatch(12, 0);
    // A ';' inside a code would split its field in two and shift the fields after it.
    header.purchasedUnlockedBuildings = {"BUILD_A;B"};
    EXPECT_THROW(header.GetSaveString(), TowerError);
    // One empty code would be written as an empty field, the same text as an empty list.
    header.purchasedUnlockedBuildings = {""};
    EXPECT_THROW(header.GetSaveString(), TowerError);
    header = TowerSampleSavedMatch(12, 0);
    // Year 10000 needs five digits, while the date-time form has four for the year.
    header.matchStartDateTime = TowerDateTime::FromCivil(10000, 1, 1, 0, 0, 0);
    EXPECT_THROW(header.GetSaveString(), TowerError);

    TowerSaveDataBuildingRaw building = TowerSampleSavedMatch(12, 0).allBuildingsSaveRaw[0];
    building.buildingTypeCode = "BUILD,OFFICE";
    EXPECT_THROW(building.GetSaveString(), TowerError);
    building = TowerSampleSavedMatch(12, 0).allBuildingsSaveRaw[0];
    // Four levels, where the reader takes at most three.
    building.moduleLevelIndexArray = {0, 0, 0, 0};
    EXPECT_THROW(building.GetSaveString(), TowerError);
}

TEST(TowerSaveRecords, DateTimesReadTheRoundTripFormWithAnyZone) {
    struct Case {
        std::string text;
        TowerDateTime expected;
        int offsetMinutes;
    };
    // The expected time is the clock time as written, and the offset does not shift it: 12:00 at
    // +05:30 and 12:00 at -03:00 both read as 12:00, with 330 and -180 minutes kept beside it. "Z"
    // or no zone gives 0.
    const TowerDateTime noon = TowerDateTime::FromCivil(2026, 3, 14, 12, 0, 0, 123'456);
    // The extra digit is cut off, not rounded: .1234569 gives 123456 microseconds, not 123457.
    // +14:00 is 14 * 60 = 840 minutes; +15:00 is refused, as the hostile header lines show.
    const std::vector<Case> cases = {
        {"2026-03-14T12:00:00.1234560+00:00", noon, 0},
        {"2026-03-14T12:00:00.1234560+05:30", noon, 330},
        {"2026-03-14T12:00:00.1234560-03:00", noon, -180},
        {"2026-03-14T12:00:00.1234560Z", noon, 0},
        {"2026-03-14T12:00:00.1234560", noon, 0},
        // The seventh digit is below a microsecond.
        {"2026-03-14T12:00:00.1234569+00:00", noon, 0},
        {"2024-02-29T23:59:59.0000000+14:00", TowerDateTime::FromCivil(2024, 2, 29, 23, 59, 59), 840},
    };
    for (const Case& c : cases) {
        const auto read =
            TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(WithField(HEADER_LINE, 7, c.text));
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->lastProcessedDateTime, c.expected) << c.text;
        EXPECT_EQ(read->dateTimeUtcOffsetMinutes, c.offsetMinutes) << c.text;
    }
    TowerSaveDataMainHeaderRaw header = TowerSampleSavedMatch(12, 0);
    // -570 minutes is 9 hours 30 behind, so the sign stands once in front and applies to hours and
    // minutes together. The ';' at both ends of the text searched for ties it to a whole field.
    header.dateTimeUtcOffsetMinutes = -570;
    header.lastProcessedDateTime = noon;
    EXPECT_NE(header.GetSaveString().find(";2026-03-14T12:00:00.1234560-09:30;"), std::string::npos);
}

// --- Hostile lines ---

TEST(TowerSaveRecords, HostileHeaderLinesFailWithTheirMessage) {
    // Dropping two characters takes off two of the empty fields at the end: 29, between the
    // readable 28 and 30. Whole numbers fail in two ways that the message tells apart: text of the
    // wrong form ('20.5', '+20', ' 20'), and digits that do not fit an int, where the range is
    // added; 2147483648 is one past the largest. Slot names match by exact case, and their message
    // names neither the record nor the field.
    const std::vector<HostileLine> cases = {
        {"29 fields", HEADER_LINE.substr(0, HEADER_LINE.size() - 2), "HEADER Unknown format, fields: 29"},
        {"32 fields", HEADER_LINE + ";", "HEADER Unknown format, fields: 32"},
        {"garbage", "#$%;&/(;)=?", "HEADER Unknown format, fields: 3"},
        {"money not a number", WithField(HEADER_LINE, 2, "lots"),
         "HEADER field 2 (currentMoney): 'lots' is not a finite number"},
        {"money with a comma", WithField(HEADER_LINE, 2, "2500000,5"),
         "HEADER field 2 (currentMoney): '2500000,5' is not a finite number"},
        {"money NaN", WithField(HEADER_LINE, 2, "nan"),
         "HEADER field 2 (currentMoney): 'nan' is not a finite number"},
        {"money infinite", WithField(HEADER_LINE, 2, "inf"),
         "HEADER field 2 (currentMoney): 'inf' is not a finite number"},
        {"money past the largest double", WithField(HEADER_LINE, 2, "1e400"),
         "HEADER field 2 (currentMoney): '1e400' is not a finite number"},
        {"hex money", WithField(HEADER_LINE, 2, "0x10"),
         "HEADER field 2 (currentMoney): '0x10' is not a finite number"},
        {"empty integer", WithField(HEADER_LINE, 0, ""),
         "HEADER field 0 (towerId): '' is not a whole number"},
        {"integer past int", WithField(HEADER_LINE, 8, "2147483648"),
         "HEADER field 8 (totalPlayedRealSeconds): '2147483648' is not a whole number from -2147483648 to "
         "2147483647"},
        {"huge integer", WithField(HEADER_LINE, 0, "99999999999999999999"),
         "HEADER field 0 (towerId): '99999999999999999999' is not a whole number from -2147483648 to "
         "2147483647"},
        {"integer with a fraction", WithField(HEADER_LINE, 3, "20.5"),
         "HEADER field 3 (lastUsedBuildingId): '20.5' is not a whole number"},
        {"integer with a plus", WithField(HEADER_LINE, 3, "+20"),
         "HEADER field 3 (lastUsedBuildingId): '+20' is not a whole number"},
        {"integer with blanks", WithField(HEADER_LINE, 3, " 20"),
         "HEADER field 3 (lastUsedBuildingId): ' 20' is not a whole number"},
        {"boolean word", WithField(HEADER_LINE, 21, "true"),
         "HEADER field 21 (hasGivenBonusTodayForNotMissingBuildings): 'true' is not a whole number"},
        {"gem income past float", WithField(HEADER_LINE, 17, "3.5e38"),
         "HEADER field 17 (bannerAccumulatedGemIncome): '3.5e38' is not a finite number in float range"},
        {"date month 13", WithField(HEADER_LINE, 6, "2026-13-14T10:00:00.0000000+00:00"),
         "HEADER field 6 (matchStartDateTime): '2026-13-14T10:00:00.0000000+00:00' is not a date-time like "
         "2026-01-31T09:30:00.0000000+01:00"},
        {"date February 30", WithField(HEADER_LINE, 6, "2026-02-30T10:00:00.0000000+00:00"),
         "HEADER field 6 (matchStartDateTime): '2026-02-30T10:00:00.0000000+00:00' is not a date-time like "
         "2026-01-31T09:30:00.0000000+01:00"},
        {"date with a blank", WithField(HEADER_LINE, 6, "2026-03-14 10:00:00.0000000+00:00"),
         "HEADER field 6 (matchStartDateTime): '2026-03-14 10:00:00.0000000+00:00' is not a date-time like "
         "2026-01-31T09:30:00.0000000+01:00"},
        {"date cut short", WithField(HEADER_LINE, 6, "2026-03-14T10:00:00.00"),
         "HEADER field 6 (matchStartDateTime): '2026-03-14T10:00:00.00' is not a date-time like "
         "2026-01-31T09:30:00.0000000+01:00"},
        {"date with six digits", WithField(HEADER_LINE, 7, "2026-03-14T10:00:00.000000+00:00"),
         "HEADER field 7 (lastProcessedDateTime): '2026-03-14T10:00:00.000000+00:00' is not a date-time like "
         "2026-01-31T09:30:00.0000000+01:00"},
        {"date with an impossible zone", WithField(HEADER_LINE, 7, "2026-03-14T10:00:00.0000000+15:00"),
         "HEADER field 7 (lastProcessedDateTime): '2026-03-14T10:00:00.0000000+15:00' is not a date-time "
         "like 2026-01-31T09:30:00.0000000+01:00"},
        {"date with a bad zone", WithField(HEADER_LINE, 7, "2026-03-14T10:00:00.0000000+05:60"),
         "HEADER field 7 (lastProcessedDateTime): '2026-03-14T10:00:00.0000000+05:60' is not a date-time "
         "like 2026-01-31T09:30:00.0000000+01:00"},
        {"date with a zone and junk", WithField(HEADER_LINE, 7, "2026-03-14T10:00:00.0000000+05:00x"),
         "HEADER field 7 (lastProcessedDateTime): '2026-03-14T10:00:00.0000000+05:00x' is not a date-time "
         "like 2026-01-31T09:30:00.0000000+01:00"},
        {"year 0", WithField(HEADER_LINE, 7, "0000-03-14T10:00:00.0000000+00:00"),
         "HEADER field 7 (lastProcessedDateTime): '0000-03-14T10:00:00.0000000+00:00' is not a date-time "
         "like 2026-01-31T09:30:00.0000000+01:00"},
        {"empty code in the list", WithField(HEADER_LINE, 22, "BUILD_CAFE_MEDIUM,,BUILD_SHOP_SMALL"),
         "HEADER field 22 (purchasedUnlockedBuildings): 'BUILD_CAFE_MEDIUM,,BUILD_SHOP_SMALL' is not codes "
         "joined by ','"},
        {"list ending in a comma", WithField(HEADER_LINE, 22, "BUILD_CAFE_MEDIUM,"),
         "HEADER field 22 (purchasedUnlockedBuildings): 'BUILD_CAFE_MEDIUM,' is not codes joined by ','"},
        {"unknown slot", WithField(HEADER_LINE, 27, "TOWER_13"), "Unknown elem string: TOWER_13"},
        {"slot in lower case", WithField(HEADER_LINE, 27, "tower_01"), "Unknown elem string: tower_01"},
    };
    for (const HostileLine& c : cases) {
        EXPECT_EQ(ErrorOf(TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString, c.line), c.message)
            << c.description;
    }
}

TEST(TowerSaveRecords, HostileQuestBuildingAndCharacterLinesFailWithTheirMessage) {
    // The counts 13 and 17 lie just outside the readable 14 to 16. Quest messages give the field's
    // index without a name. -2147483649 is one below the smallest int.
    const std::vector<HostileLine> quests = {
        {"13 fields", "12;100;50;1;CREATE_NEW_BUILDINGS;BUILD_OFFICE_SMALL;3;5;25000.75;120;;;",
         "QUEST Unknown format, fields: 13"},
        {"17 fields", QUEST_LINE + ";", "QUEST Unknown format, fields: 17"},
        {"unknown type", WithField(QUEST_LINE, 4, "UPGRADE_EVERYTHING"),
         "Unknown elem string: UPGRADE_EVERYTHING"},
        {"prize not a number", WithField(QUEST_LINE, 8, "1,5"),
         "QUEST field 8: '1,5' is not a finite number"},
        {"prize infinite", WithField(QUEST_LINE, 8, "-inf"), "QUEST field 8: '-inf' is not a finite number"},
        {"gems past int", WithField(QUEST_LINE, 7, "-2147483649"),
         "QUEST field 7: '-2147483649' is not a whole number from -2147483648 to 2147483647"},
    };
    for (const HostileLine& c : quests) {
        EXPECT_EQ(ErrorOf(TowerSaveDataQuestRaw::BuildQuestFromSaveString, c.line), c.message)
            << c.description;
    }
    // Coordinates must be exactly two ints joined by ','; their message quotes the field but does
    // not name the record. 4294967296 is 2 to the power of 32: cut to 32 bits it would become id
    // 0, so the range has to be checked before the value is narrowed. Four module levels are
    // refused for their number, though each one is a whole number.
    const std::vector<HostileLine> buildings = {
        {"14 fields", BUILDING_LINE.substr(0, BUILDING_LINE.size() - 1),
         "BUILDINGS Unknown format, fields: 14"},
        {"coordinates of one number", WithField(BUILDING_LINE, 4, "6"),
         "TowerCoordsFloorTile - BuildFromString unknown pos: 6"},
        {"coordinates of three numbers", WithField(BUILDING_LINE, 4, "6,3,1"),
         "TowerCoordsFloorTile - BuildFromString unknown pos: 6,3,1"},
        {"coordinates not numbers", WithField(BUILDING_LINE, 4, "a,3"),
         "TowerCoordsFloorTile - BuildFromString unknown pos: a,3"},
        {"coordinates past int", WithField(BUILDING_LINE, 4, "6,99999999999"),
         "TowerCoordsFloorTile - BuildFromString unknown pos: 6,99999999999"},
        {"empty coordinates", WithField(BUILDING_LINE, 4, ""),
         "TowerCoordsFloorTile - BuildFromString unknown pos: "},
        {"more module levels than slots", WithField(BUILDING_LINE, 5, "1,1,1,1"),
         "BUILDINGS field 5 (moduleLevelIndexArray): '1,1,1,1' is not a list of at most 3 module levels"},
        {"module level not a number", WithField(BUILDING_LINE, 5, "1,x,1"),
         "BUILDINGS field 5 (moduleLevelIndexArray): '1,x,1' is not whole numbers joined by ','"},
        {"empty id in the people inside", WithField(BUILDING_LINE, 10, "31,,32"),
         "BUILDINGS field 10 (charsInsideNowIds): '31,,32' is not whole numbers joined by ','"},
        {"id past int in the people inside", WithField(BUILDING_LINE, 10, "31,4294967296"),
         "BUILDINGS field 10 (charsInsideNowIds): '31,4294967296' is not whole numbers joined by ','"},
        {"time left not a number", WithField(BUILDING_LINE, 7, "45s"),
         "BUILDINGS field 7 (moduleBeingUpgradedTimeLeftSecs): '45s' is not a whole number"},
        {"block id huge", WithField(BUILDING_LINE, 9, "1e10"),
         "BUILDINGS field 9 (elevatorBlockId): '1e10' is not a whole number"},
    };
    for (const HostileLine& c : buildings) {
        EXPECT_EQ(ErrorOf(TowerSaveDataBuildingRaw::BuildBuildingFromSaveString, c.line), c.message)
            << c.description;
    }
    // "6;4" is not reported as a bad position: its ';' makes a 16th field, and the count is
    // checked first. A number does not stand in for an enumeration member ("0" is unknown), and a
    // blank after the comma makes coordinates unreadable.
    const std::vector<HostileLine> characters = {
        {"16 fields", CHARACTER_LINE + ";", "CHARS Unknown format, fields: 16"},
        {"unknown type", WithField(CHARACTER_LINE, 2, "ALIEN"), "Unknown elem string: ALIEN"},
        {"type by number", WithField(CHARACTER_LINE, 2, "0"), "Unknown elem string: 0"},
        {"unknown source", WithField(CHARACTER_LINE, 3, "BOAT"), "Unknown elem string: BOAT"},
        {"unknown state", WithField(CHARACTER_LINE, 4, "FLYING"), "Unknown elem string: FLYING"},
        {"bad position", WithField(CHARACTER_LINE, 5, "6;4"), "CHARS Unknown format, fields: 16"},
        {"position with blanks", WithField(CHARACTER_LINE, 5, "6, 4"),
         "TowerCoordsFloorTile - BuildFromString unknown pos: 6, 4"},
        {"parking id not a number", WithField(CHARACTER_LINE, 8, "none"),
         "CHARS field 8 (allocatedParkingSpotId): 'none' is not a whole number"},
        {"time huge", WithField(CHARACTER_LINE, 9, "123456789012"),
         "CHARS field 9 (enteredTowerAtTime): '123456789012' is not a whole number from -2147483648 to "
         "2147483647"},
    };
    for (const HostileLine& c : characters) {
        EXPECT_EQ(ErrorOf(TowerSaveDataCharacterRaw::BuildCharacterFromSaveString, c.line), c.message)
            << c.description;
    }
}

TEST(TowerSaveRecords, EveryTruncationOfALineReadsOrFailsWithItsFieldCount) {
    // Pairs a reader with the field counts it accepts. `read` reduces the different record types
    // to whether there was a record, so one loop can serve all four.
    struct Reader {
        std::string section;
        std::string line;
        std::vector<int> readableCounts;
        std::function<bool(const std::string&)> read;
    };
    const std::vector<Reader> readers = {
        {"HEADER",
         HEADER_LINE,
         {28, 30, 31},
         [](const std::string& l) {
             return TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(l).has_value();
         }},
        {"QUEST",
         QUEST_LINE,
         {14, 15, 16},
         [](const std::string& l) { return TowerSaveDataQuestRaw::BuildQuestFromSaveString(l).has_value(); }},
        {"BUILDINGS",
         BUILDING_LINE,
         {15},
         [](const std::string& l) {
             return TowerSaveDataBuildingRaw::BuildBuildingFromSaveString(l).has_value();
         }},
        {"CHARS",
         CHARACTER_LINE,
         {15},
         [](const std::string& l) {
             return TowerSaveDataCharacterRaw::BuildCharacterFromSaveString(l).has_value();
         }},
    };
    for (const Reader& reader : readers) {
        // Stops one character short of the whole line. The lines end in ';', so the newest count
        // does not come up here: header cuts reach at most 30 fields, quest cuts 15, and building
        // and character cuts 14, one below their single readable form.
        for (std::size_t length = 0; length < reader.line.size(); ++length) {
            const std::string cut = reader.line.substr(0, length);
            const int count = FieldCount(cut);
            const bool isReadableCount = std::find(reader.readableCounts.begin(), reader.readableCounts.end(),
                                                   count) != reader.readableCounts.end();
            try {
                const bool hasRecord = reader.read(cut);
                // Reached when nothing was thrown: there must then be a record exactly when the
                // cut has three fields or more, and its count must be one of the readable ones.
                EXPECT_EQ(hasRecord, count >= 3) << cut;
                EXPECT_TRUE(count < 3 || isReadableCount) << cut;
            } catch (const TowerError& error) {
                // At a readable count an error can come from the content of a field the cut has
                // changed, so its text is left open. For every other count from 3 on, the message
                // must be the one about the count.
                if (count >= 3 && !isReadableCount) {
                    EXPECT_EQ(std::string(error.what()),
                              reader.section + " Unknown format, fields: " + std::to_string(count));
                }
            }
        }
    }
}

TEST(TowerSaveRecords, LastDayRevenueIsTheMeanOfTheFirstTowerLinesPositiveValues) {
    TowerSaveDataMainHeaderRaw match = TowerSampleSavedMatch(12, 0);
    // The building line comes second; the tower line's values are 1500.5, 9000 and 8000.
    std::swap(match.allReportDataSaveRaw[0], match.allReportDataSaveRaw[1]);
    // 18500.5 / 3, about 6166.83: the sum is divided by the number of positive values, not by the
    // length of the array.
    EXPECT_DOUBLE_EQ(match.GetReportLastDayRevenue(), (1500.5 + 9000 + 8000) / 3);
    // With no value above zero there is nothing to divide by; the result is 0.0 and not the NaN of
    // 0 / 0.
    match.allReportDataSaveRaw[1].values.fill(0.0);
    EXPECT_EQ(match.GetReportLastDayRevenue(), 0.0);
    match.allReportDataSaveRaw.pop_back();
    EXPECT_EQ(match.GetReportLastDayRevenue(), 0.0);
}

TEST(TowerSaveRecords, LastDayRatingIsTheMeanOverBuildingsWithACompleteDay) {
    const auto line = [](int buildingId, TowerSaveDataReportLineType type, std::vector<double> values) {
        TowerSaveDataReportLineRaw l;
        l.matchId = 12;
        l.realHourIndex = 3;
        l.reportLineType = type;
        l.buildingId = buildingId;
        // The given values fill the front of the array and the rest keep what a new record holds.
        // The list must not be longer than the array, which std::copy does not check.
        std::copy(values.begin(), values.end(), l.values.begin());
        return l;
    };
    using Type = TowerSaveDataReportLineType;
    struct Case {
        const char* name;
        std::vector<TowerSaveDataReportLineRaw> lines;
        std::optional<double> expected;
    };
    // The fifth value of a building's current-hour line decides whether it counts: 0 means no
    // complete day yet. In the last case buildings 15 (2) and 17 (1) count and 16 (0) does not.
    // The first rating, 0.9, is the newest day of 15, and its 0.1 is not used. So (0.9 + 0.6) / 2
    // = 0.75; counting the zero of 16 would give 0.5.
    const std::vector<Case> cases = {
        {"no report lines", {}, std::nullopt},
        {"only the tower line", {line(0, Type::TOWER_HOUR_LINE, {100.0})}, std::nullopt},
        // A building still in its first day has a rating line of zeros that must not count.
        {"a building in its first day",
         {line(15, Type::BUILDING_CURRENT_HOUR, {10, 4, 6, 2.5, 0}),
          line(15, Type::BUILDING_PREVHOURS_AVG_RATING, {0.0})},
         std::nullopt},
        {"the newest day of each building that has one",
         {line(15, Type::BUILDING_CURRENT_HOUR, {10, 4, 6, 2.5, 2}),
          line(15, Type::BUILDING_PREVHOURS_AVG_RATING, {0.9, 0.1}),
          line(16, Type::BUILDING_CURRENT_HOUR, {10, 4, 6, 2.5, 0}),
          line(16, Type::BUILDING_PREVHOURS_AVG_RATING, {0.0}),
          line(17, Type::BUILDING_CURRENT_HOUR, {10, 4, 6, 2.5, 1}),
          line(17, Type::BUILDING_PREVHOURS_AVG_RATING, {0.6})},
         0.75},
    };
    for (const Case& c : cases) {
        TowerSaveDataMainHeaderRaw match = TowerSampleSavedMatch(12, 0);
        match.allReportDataSaveRaw = c.lines;
        const std::optional<double> rating = match.GetReportLastDayAverageRating();
        // No rating and a rating of 0 are different results, unlike the revenue, which is 0.0 when
        // there is nothing to average. The assertion also guards the dereference of `expected`
        // below.
        ASSERT_EQ(rating.has_value(), c.expected.has_value()) << c.name;
        if (rating) {
            EXPECT_DOUBLE_EQ(*rating, *c.expected) << c.name;
        }
    }
}
