/*
 * Writes one report line as text and reads it back under stricter rules. Writing turns a negative
 * or non-finite value into 0. Reading splits the line at its semicolons, parses the numbers and
 * throws a TowerError at the first field that does not fit. The upper limits depend on the line
 * type, so HasValuesInRange runs last, when type and values are known. ValueAsCount and
 * ValueAsFloat rely on those limits for casts that fit.
 */
#include "data/TowerSaveDataReportLineRaw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"

namespace {

using LineType = TowerSaveDataReportLineType;

// Enough for any double in the general form, also its shortest exact form ("1.7976931348623157e+308").
constexpr std::size_t NUMBER_BUFFER_SIZE = 32;
// Drops the noise of binary fractions: 0.1 + 0.2 is written as 0.3, not as 0.30000000000000004.
constexpr int SAVE_SIGNIFICANT_DIGITS = 15;
constexpr double LARGEST_FLOAT = std::numeric_limits<float>::max();
// The largest float written with 15 digits rounds up a little; it still reads (as the largest float).
constexpr double LARGEST_FLOAT_VALUE = LARGEST_FLOAT * (1.0 + 1e-14);
// Counts are read as the value plus 0.1 cut toward zero, which must stay within int.
constexpr double LARGEST_COUNT_VALUE = static_cast<double>(std::numeric_limits<int>::max());
// v0 is therefore field 4 and v12 field 16, followed by the three empty fields 17 to 19.
constexpr std::size_t INTEGER_FIELDS_BEFORE_VALUES = 4;
// Below this, 15 significant digits can never round past the largest double.
constexpr double LARGEST_VALUE_THAT_ROUNDS_SAFELY = 1e308;

void AppendInteger(std::string& buffer, int value) {
    char text[NUMBER_BUFFER_SIZE];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    buffer.append(text, end);
}

void AppendValue(std::string& buffer, double value) {
    // The reader refuses these; a 0 keeps the rest of the tower loadable.
    if (!std::isfinite(value) || !(value > 0.0)) {
        // Negative zero ends up here too, so the text is "0" and not "-0".
        value = 0.0;
    }
    char text[NUMBER_BUFFER_SIZE];
    auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, SAVE_SIGNIFICANT_DIGITS);
    // Next to the largest double, 15 digits round up past it and would not read back: there the
    // shortest exact form is written instead. Only values that close are read back to check.
    double readBack = 0.0;
    // The largest double, 1.7976931348623157e+308, becomes 1.79769313486232e+308 with 15 digits,
    // which from_chars reports as out of range.
    if (value > LARGEST_VALUE_THAT_ROUNDS_SAFELY &&
        std::from_chars(text, end, readBack, std::chars_format::general).ec != std::errc{}) {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr;
    }
    buffer.append(text, end);
}

// Gives one field more than there are semicolons, so an empty line yields a single empty field.
// The views point into the caller's text and hold only as long as it does.
std::vector<std::string_view> SplitAtSemicolons(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t next = line.find(';', start);
        if (next == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, next - start));
        start = next + 1;
    }
}

bool ParseWholeInteger(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not belong to the number, so the end is
    // compared as well: "12x" and "12 " fail. Empty text fails through ec.
    return ec == std::errc{} && end == text.data() + text.size();
}

// from_chars also accepts the words "inf" and "nan", so a successful parse does not yet mean a
// finite number; HasValuesInRange turns those away. A number too large for a double, such as
// 1e400, fails here.
bool ParseWholeDouble(std::string_view text, double& value) {
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool IsWithin(double value, double largest) {
    // False for NaN, as every ordered comparison with it is.
    return value <= largest;
}

}  // namespace

std::string TowerSaveDataReportLineRaw::GetSaveString() const {
    std::string buffer;
    buffer.reserve(static_cast<std::size_t>(TowerConstants::REPORT_LINE_TEXT_CAPACITY));
    AppendSaveString(buffer);
    return buffer;
}

void TowerSaveDataReportLineRaw::AppendSaveString(std::string& buffer) const {
    AppendInteger(buffer, matchId);
    buffer += ';';
    AppendInteger(buffer, realHourIndex);
    buffer += ';';
    buffer += TowerSaveDataReportLineTypeMethods::GetStringOfType(reportLineType);
    buffer += ';';
    AppendInteger(buffer, buildingId);
    buffer += ';';
    for (const double value : values) {
        AppendValue(buffer, value);
        buffer += ';';
    }
    // Each of the 17 values already has its own semicolon; these two bring the total to 19, which
    // splits into NUM_TEXT_FIELDS (20) fields.
    buffer += ";;";
}

std::optional<TowerSaveDataReportLineRaw> TowerSaveDataReportLineRaw::BuildReportLineFromSaveString(
    std::string_view line) {
    const std::vector<std::string_view> fields = SplitAtSemicolons(line);
    const int fieldCount = static_cast<int>(fields.size());
    if (fieldCount < 3) {
        return std::nullopt;
    }
    if (fieldCount != NUM_TEXT_FIELDS) {
        throw TowerError(FormatErrorMessage(fieldCount));
    }
    TowerSaveDataReportLineRaw parsed;
    // Always throws, so the code after a call to it can count on the field having parsed.
    const auto fail = [&fields](std::size_t index, std::string_view expected) {
        throw TowerError(ValueErrorMessage(index, fields[index], expected));
    };
    if (!ParseWholeInteger(fields[0], parsed.matchId)) {
        fail(0, "a whole number");
    }
    if (!ParseWholeInteger(fields[1], parsed.realHourIndex) || parsed.realHourIndex < 0) {
        fail(1, "a whole number of 0 or more");
    }
    if (!ParseWholeInteger(fields[3], parsed.buildingId)) {
        fail(3, "a whole number");
    }
    // Looked up after the three integers, so in a line with a bad buildingId and an unknown type
    // the buildingId is the one reported.
    parsed.reportLineType = TowerSaveDataReportLineTypeMethods::GetTypeFromCode(fields[2]);
    for (std::size_t i = 0; i < parsed.values.size(); ++i) {
        if (!ParseWholeDouble(fields[INTEGER_FIELDS_BEFORE_VALUES + i], parsed.values[i])) {
            fail(INTEGER_FIELDS_BEFORE_VALUES + i, "a finite number");
        }
    }
    if (!parsed.HasValuesInRange()) {
        throw TowerError("REPORT LINE values out of range for " +
                         TowerSaveDataReportLineTypeMethods::GetStringOfType(parsed.reportLineType) +
                         ": negative, not finite or too large");
    }
    return parsed;
}

bool TowerSaveDataReportLineRaw::HasValuesInRange() const {
    if (realHourIndex < 0) {
        return false;
    }
    for (const double value : values) {
        // Written also as "not below 0" so that NaN fails it.
        if (!std::isfinite(value) || !(value >= 0.0)) {
            return false;
        }
    }
    switch (reportLineType) {
        // Only the four slots named here have an upper limit; the rest need only be finite and not
        // negative. The readings may reach 2147483647, since adding 0.1 and cutting still gives
        // that int.
        case LineType::BUILDING_CURRENT_HOUR:
            return IsWithin(values[CURRENT_HOUR_READINGS], LARGEST_COUNT_VALUE) &&
                   IsWithin(values[CURRENT_HOUR_PEOPLE_SUM], LARGEST_FLOAT_VALUE) &&
                   IsWithin(values[CURRENT_HOUR_RATING_SUM], LARGEST_FLOAT_VALUE) &&
                   IsWithin(values[CURRENT_HOUR_PREVIOUS_COUNT], TowerConstants::MAX_REPORT_SIM_DAYS);
        // All 13 values are held to float range, including slots that may be unused and hold 0.
        case LineType::BUILDING_PREVHOURS_AVG_PEOPLE:
        case LineType::BUILDING_PREVHOURS_AVG_RATING:
            for (const double value : values) {
                if (!IsWithin(value, LARGEST_FLOAT_VALUE)) {
                    return false;
                }
            }
            return true;
        case LineType::BUILDING_PREVHOURS_REVENUE:
        // These values stay doubles, so being finite is limit enough.
        case LineType::TOWER_HOUR_LINE:
            return true;
    }
    // Reached only when reportLineType holds a number that matches none of the listed members.
    return false;
}

std::string TowerSaveDataReportLineRaw::ValueErrorMessage(std::size_t index, std::string_view text,
                                                          std::string_view expected) {
    static constexpr std::string_view NAMES[] = {"matchId", "realHourIndex", "reportLineType", "buildingId"};
    std::string message = "REPORT LINE field " + std::to_string(index) + " (";
    // Fields from index 4 on are named by their place among the values: index 7 reads "value 3".
    // The subtraction runs only for those, so the unsigned index cannot wrap.
    message += index < std::size(NAMES) ? std::string(NAMES[index])
                                        : "value " + std::to_string(index - INTEGER_FIELDS_BEFORE_VALUES);
    // The quoted text is cut to 40 characters to keep the message short when a damaged field is
    // long.
    return message + "): '" + std::string(text.substr(0, 40)) + "' is not " + std::string(expected);
}

std::string TowerSaveDataReportLineRaw::FormatErrorMessage(int fieldCount) {
    return "REPORT LINE Unknown format, fields: " + std::to_string(fieldCount);
}

float TowerSaveDataReportLineRaw::ValueAsFloat(double value) {
    // A saved largest float reads back as 3.40282346638529e+38, slightly above the real one; the
    // cap brings it down before the cast.
    return static_cast<float>(std::min(value, LARGEST_FLOAT));
}

int TowerSaveDataReportLineRaw::ValueAsCount(double value) {
    // The 0.1 makes up for a count stored slightly too low: 2.95 gives 3, while 2.5 still gives 2.
    // The value must already be within int range, because casting a larger double is undefined.
    return static_cast<int>(value + 0.1);
}
