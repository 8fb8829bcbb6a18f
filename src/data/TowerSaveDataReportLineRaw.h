#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/TowerSaveDataReportLineType.h"

// One line of a match's report file: a tower's or a building's report in 13 numbers.
//
// Text form: matchId;realHourIndex;TYPE_NAME;buildingId;v0;v1;...;v12;;; (20 fields at ";", the
// last three empty). Values use the save files' number form: "." decimals, up to 15 significant
// digits, exponent form for very large or small magnitudes.
class TowerSaveDataReportLineRaw {
  public:
    static constexpr int NUM_FIELDS = 13;
    static constexpr int NUM_TEXT_FIELDS = 20;
    // Where BUILDING_CURRENT_HOUR keeps its numbers.
    static constexpr int CURRENT_HOUR_REVENUE = 0;
    static constexpr int CURRENT_HOUR_READINGS = 1;
    static constexpr int CURRENT_HOUR_PEOPLE_SUM = 2;
    static constexpr int CURRENT_HOUR_RATING_SUM = 3;
    static constexpr int CURRENT_HOUR_PREVIOUS_COUNT = 4;

    int matchId = 0;
    int realHourIndex = 0;
    TowerSaveDataReportLineType reportLineType = TowerSaveDataReportLineType::TOWER_HOUR_LINE;
    int buildingId = 0;  // 0 for the tower line
    std::array<double, NUM_FIELDS> values{};

    // The line's text. A value that could not be read back (not finite, or below 0) is written as 0.
    std::string GetSaveString() const;
    // The same, appended to a buffer the caller reuses.
    void AppendSaveString(std::string& buffer) const;

    // Nothing for a line of fewer than 3 fields (an empty line). Fails with
    // "REPORT LINE Unknown format, fields: {0}" for another count than 20 or for a number that is not
    // one or lies outside what the line type allows, and with "Unknown elem string: {0}" for an
    // unknown type name.
    static std::optional<TowerSaveDataReportLineRaw> BuildReportLineFromSaveString(std::string_view line);

    // Whether the hour index and values are ones a saved line can hold: the index not negative;
    // every value finite and not negative; the current hour's readings a whole count in int range,
    // its sums within float range and its count of previous periods at most 12; the average lines'
    // values within float range.
    bool HasValuesInRange() const;
    // The format error of a line split into `fieldCount` fields.
    static std::string FormatErrorMessage(int fieldCount);
    // The error of a field that holds something else than `expected`, naming the field.
    static std::string ValueErrorMessage(std::size_t index, std::string_view text, std::string_view expected);
    // A value in range read as an integer the way the report stores them: plus 0.1, cut toward zero.
    static int ValueAsCount(double value);
    // A value in range read as a float.
    static float ValueAsFloat(double value);
};
