/*
 * Splits a saved line into views and converts them to typed values on request. Small parsers in
 * the unnamed namespace report success as a bool, and the member reads turn a failure into an
 * error that names the section and the field. The parsers must consume the whole text, so trailing
 * characters are refused, not ignored. The rule for codes and the limit for time offsets are
 * shared with the line writer, which keeps both sides in agreement.
 */
#include "data/TowerSaveDataFields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/TowerSaveDataLineWriter.h"

namespace {

// "yyyy-MM-ddTHH:mm:ss.fffffff"
constexpr std::size_t DATE_TIME_LENGTH = 27;
constexpr std::size_t SECONDS_PART_LENGTH = 19;
constexpr std::size_t FRACTION_DIGITS = 7;
// "+hh:mm"
constexpr std::size_t OFFSET_LENGTH = 6;
constexpr std::string_view DATE_TIME_EXPECTED = "a date-time like 2026-01-31T09:30:00.0000000+01:00";
// A message quotes the start of a long value only.
constexpr std::size_t MAX_QUOTED_VALUE_LENGTH = 40;

// Empty text is not digits, although the loop finds nothing wrong with it.
bool IsDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

// The end test refuses text such as "12x", where from_chars stops after 12 and reports no error.
// The value may have been set by then, so use it only when this returns true.
bool ParseWholeInt(std::string_view text, int& value) {
    // from_chars takes a leading '-' but no '+' and no blanks, which is the form the writer uses.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// What a field that failed to read as an int should hold: a number past int is a number all the same.
std::string_view IntExpected(std::string_view text) {
    long long wide = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    // from_chars moves past the whole number even when it does not fit, so the end test still
    // tells digits from other text. "3000000000" gets the message with the range, and "12x" the
    // plain one.
    const bool isDigits = !text.empty() && end == text.data() + text.size() &&
                          (ec == std::errc{} || ec == std::errc::result_out_of_range);
    return isDigits ? "a whole number from -2147483648 to 2147483647" : "a whole number";
}

bool ParseWholeFiniteDouble(std::string_view text, double& value) {
    double parsed = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // from_chars also accepts "inf" and "nan" without an error, so finiteness needs its own test.
    // The caller's value is set after it and stays unchanged on failure.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseOffsetMinutes(std::string_view text, int& minutes) {
    if (text.empty() || text == "Z") {
        minutes = 0;
        return true;
    }
    // The digit tests keep a second sign out, as in "+-5:00", which the integer parser alone would
    // take. They also make the two unchecked parses below certain to succeed.
    if (text.size() != OFFSET_LENGTH || (text[0] != '+' && text[0] != '-') || text[3] != ':' ||
        !IsDigits(text.substr(1, 2)) || !IsDigits(text.substr(4, 2))) {
        return false;
    }
    int hours = 0;
    int mins = 0;
    ParseWholeInt(text.substr(1, 2), hours);
    ParseWholeInt(text.substr(4, 2), mins);
    if (mins > 59) {
        return false;
    }
    // "-05:30" gives (5 * 60 + 30) * -1 = -330. "+14:00" gives 840, the largest offset accepted,
    // while "+14:01" gives 841 and is refused.
    minutes = (hours * 60 + mins) * (text[0] == '-' ? -1 : 1);
    return std::abs(minutes) <= TowerSaveDataLineWriter::MAX_UTC_OFFSET_MINUTES;
}

}  // namespace

TowerSaveDataFields::TowerSaveDataFields(std::string_view line, std::string_view section,
                                         std::span<const std::string_view> names)
    : sectionName(section), fieldNames(names), fields(Split(line, ';')) {}

// Gives one part more than there are separators and keeps empty parts: "a;b;;" gives "a", "b", ""
// and "", and empty text gives one empty part. The parts are views into the text, not copies.
std::vector<std::string_view> TowerSaveDataFields::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t next = text.find(separator, start);
        if (next == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, next - start));
        start = next + 1;
    }
}

int TowerSaveDataFields::Int(int index) const {
    int value = 0;
    if (!ParseWholeInt(Text(index), value)) {
        FailValue(index, IntExpected(Text(index)));
    }
    return value;
}

// "0" and "-1" are false and "2" is true. A word such as "true" is not an integer and raises the
// error of Int.
bool TowerSaveDataFields::Bool(int index) const {
    return Int(index) > 0;
}

double TowerSaveDataFields::Double(int index) const {
    double value = 0.0;
    if (!ParseWholeFiniteDouble(Text(index), value)) {
        FailValue(index, "a finite number");
    }
    return value;
}

float TowerSaveDataFields::Float(int index) const {
    // Read as a double, so that the smallest floats the writer prints are not lost to underflow.
    double value = 0.0;
    // The range is tested before the cast because a double such as 1e39 has no finite float to
    // become.
    if (!ParseWholeFiniteDouble(Text(index), value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        FailValue(index, "a finite number in float range");
    }
    return static_cast<float>(value);
}

TowerDateTime TowerSaveDataFields::DateTime(int index, int& utcOffsetMinutes) const {
    const std::string_view text = Text(index);
    // The length test must come first: it keeps the fixed positions 10 and 19 and the seven digits
    // from 20 to 26 inside the text.
    if (text.size() < DATE_TIME_LENGTH || text[SECONDS_PART_LENGTH] != '.' ||
        !IsDigits(text.substr(SECONDS_PART_LENGTH + 1, FRACTION_DIGITS)) || text[10] != 'T') {
        FailValue(index, DATE_TIME_EXPECTED);
    }
    const std::optional<TowerDateTime> wholeSeconds =
        TowerDateTime::ParseIso(text.substr(0, SECONDS_PART_LENGTH));
    int offset = 0;
    // Year 0 has no four-digit form the writer would give it.
    if (!wholeSeconds || wholeSeconds->Year() < 1 ||
        !ParseOffsetMinutes(text.substr(DATE_TIME_LENGTH), offset)) {
        FailValue(index, DATE_TIME_EXPECTED);
    }
    int tenthsOfMicroseconds = 0;
    // Seven digits fit an int, so the result needs no check. "1234567" is 1234567 tenths of a
    // microsecond, and the division by 10 below leaves 123456 microseconds.
    ParseWholeInt(text.substr(SECONDS_PART_LENGTH + 1, FRACTION_DIGITS), tenthsOfMicroseconds);
    // Set after the last check, so the caller's offset is unchanged when the read fails.
    utcOffsetMinutes = offset;
    return TowerDateTime::FromMicrosSinceEpoch(wholeSeconds->MicrosSinceEpoch() + tenthsOfMicroseconds / 10);
}

TowerCoordsFloorTile TowerSaveDataFields::Coords(int index) const {
    const std::string_view text = Text(index);
    const std::vector<std::string_view> parts = Split(text, ',');
    int floorIndex = 0;
    int tileIndex = 0;
    if (parts.size() != 2 || !ParseWholeInt(parts[0], floorIndex) || !ParseWholeInt(parts[1], tileIndex)) {
        throw TowerError("TowerCoordsFloorTile - BuildFromString unknown pos: " + std::string(text));
    }
    return {floorIndex, tileIndex};
}

std::vector<int> TowerSaveDataFields::IntList(int index) const {
    std::vector<int> values;
    const std::string_view text = Text(index);
    // Split would give one empty element here, which the integer parser refuses, so the empty list
    // needs its own case. "1,,2" and "1,2," do reach that refusal.
    if (text.empty()) {
        return values;
    }
    for (const std::string_view element : Split(text, ',')) {
        int value = 0;
        if (!ParseWholeInt(element, value)) {
            FailValue(index, "whole numbers joined by ','");
        }
        values.push_back(value);
    }
    return values;
}

std::string TowerSaveDataFields::Code(int index) const {
    const std::string_view text = Text(index);
    if (!IsWritableCode(text)) {
        FailValue(index, "a code");
    }
    return std::string(text);
}

std::vector<std::string> TowerSaveDataFields::CodeList(int index) const {
    std::vector<std::string> codes;
    const std::string_view text = Text(index);
    if (text.empty()) {
        return codes;
    }
    for (const std::string_view element : Split(text, ',')) {
        // The text is already split at ';' and ',', so the code test can fail here only for a line
        // end inside an element.
        if (element.empty() || !IsWritableCode(element)) {
            FailValue(index, "codes joined by ','");
        }
        codes.emplace_back(element);
    }
    return codes;
}

void TowerSaveDataFields::FailFormat() const {
    throw TowerError(FormatErrorMessage(sectionName, Count()));
}

void TowerSaveDataFields::FailValue(int index, std::string_view expected) const {
    std::string message(sectionName);
    message += " field " + std::to_string(index);
    if (index >= 0 && static_cast<std::size_t>(index) < fieldNames.size()) {
        message += " (" + std::string(fieldNames[static_cast<std::size_t>(index)]) + ")";
    }
    // An index outside the line is quoted as empty text, so that building the message does not
    // itself fail in Text.
    std::string_view text = index >= 0 && index < Count() ? Text(index) : std::string_view();
    const bool isCut = text.size() > MAX_QUOTED_VALUE_LENGTH;
    text = text.substr(0, MAX_QUOTED_VALUE_LENGTH);
    message += ": '" + std::string(text) + (isCut ? "...'" : "'") + " is not " + std::string(expected);
    throw TowerError(message);
}

std::string TowerSaveDataFields::FormatErrorMessage(std::string_view section, int fieldCount) {
    return std::string(section) + " Unknown format, fields: " + std::to_string(fieldCount);
}

// Used by both the reader and the writer. ';' ends a field, ',' ends a list element and a line end
// ends the record, so a code holding one of them would come back in pieces.
bool TowerSaveDataFields::IsWritableCode(std::string_view code) {
    return code.find_first_of(";,\n\r") == std::string_view::npos;
}
