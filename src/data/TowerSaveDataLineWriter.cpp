/*
 * Formats typed values as the text of one saved line and appends them to the caller's buffer.
 * Numbers go through to_chars, whose output does not depend on the locale, so the decimal sign is
 * '.' everywhere. Values that the text cannot carry raise an error before they are appended, but
 * the values written before them stay in the buffer. The caller ends the record with EndLine,
 * which completes the field count the reader checks.
 */
#include "data/TowerSaveDataLineWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/TowerError.h"
#include "data/TowerSaveDataFields.h"

namespace {

// Enough for any double in the general form ("-1.2345678901234567e-308").
constexpr std::size_t NUMBER_BUFFER_SIZE = 40;
// Below this, 15 significant digits can never round past the largest double.
constexpr double LARGEST_VALUE_THAT_ROUNDS_SAFELY = 1e308;

[[noreturn]] void FailField(std::string_view what, std::string_view fieldName) {
    throw TowerError("SAVE cannot write " + std::string(what) + ": " + std::string(fieldName));
}

bool ReadsBackFinite(const char* first, const char* last) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec == std::errc{} && end == last && std::isfinite(value);
}

}  // namespace

void TowerSaveDataLineWriter::AppendInt(int value) {
    char text[NUMBER_BUFFER_SIZE];
    // An int needs at most 11 characters, so the buffer cannot run out. to_chars writes no
    // terminating zero, hence the append up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    buffer.append(text, result.ptr);
}

void TowerSaveDataLineWriter::Int(int value) {
    AppendInt(value);
    buffer += ';';
}

// The largest double, 1.7976931348623157e+308, becomes 1.79769313486232e+308 at 15 digits, which
// is past the range and fails to read back, so the shortest form replaces it. The finiteness check
// is in Double; a direct caller must make it first.
void TowerSaveDataLineWriter::AppendDouble(std::string& buffer, double value) {
    char text[NUMBER_BUFFER_SIZE];
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, DOUBLE_SIGNIFICANT_DIGITS);
    // Next to the largest double, rounding to 15 digits goes past it; the shortest exact form does not.
    // Only values that close are read back to check.
    if (std::fabs(value) > LARGEST_VALUE_THAT_ROUNDS_SAFELY && !ReadsBackFinite(text, result.ptr)) {
        result = std::to_chars(text, text + sizeof text, value);
    }
    buffer.append(text, result.ptr);
}

// 0.1f is 0.100000001490116... as a double and is written as "0.1". Seven digits do not tell every
// float apart, so a value read back can differ in its last bits. The largest float rounds down to
// 3.402823e+38 and needs no fallback.
void TowerSaveDataLineWriter::AppendFloat(std::string& buffer, float value) {
    char text[NUMBER_BUFFER_SIZE];
    // The float's exact value rounded to 7 significant digits.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                      std::chars_format::general, FLOAT_SIGNIFICANT_DIGITS);
    buffer.append(text, result.ptr);
}

void TowerSaveDataLineWriter::Double(double value, std::string_view fieldName) {
    if (!std::isfinite(value)) {
        FailField("a number that is not finite", fieldName);
    }
    AppendDouble(buffer, value);
    buffer += ';';
}

void TowerSaveDataLineWriter::Float(float value, std::string_view fieldName) {
    if (!std::isfinite(value)) {
        FailField("a number that is not finite", fieldName);
    }
    AppendFloat(buffer, value);
    buffer += ';';
}

void TowerSaveDataLineWriter::DateTime(const TowerDateTime& value, int utcOffsetMinutes,
                                       std::string_view fieldName) {
    // The year limits keep the year at four digits, which the fixed positions of the reader depend
    // on.
    if (value.Year() < 1 || value.Year() > 9999 || std::abs(utcOffsetMinutes) > MAX_UTC_OFFSET_MINUTES) {
        FailField("a date-time outside the save form", fieldName);
    }
    const int offset = std::abs(utcOffsetMinutes);
    char text[64];
    // The 0 after the six microsecond digits is the seventh fractional digit: 123456 gives
    // ".1234560". The sign is printed apart from the absolute offset, so -330 gives "-05:30" and
    // not a minus on both parts.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d0%c%02d:%02d", value.Year(),
                  value.Month(), value.Day(), value.Hour(), value.Minute(), value.Second(),
                  value.Microsecond(), utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    buffer += text;
    buffer += ';';
}

void TowerSaveDataLineWriter::Coords(const TowerCoordsFloorTile& value) {
    AppendInt(value.floorIndex);
    buffer += ',';
    AppendInt(value.tileIndex);
    buffer += ';';
}

// An empty list writes just the ';', and the reader takes the empty field as an empty list.
void TowerSaveDataLineWriter::IntList(const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            buffer += ',';
        }
        AppendInt(values[i]);
    }
    buffer += ';';
}

void TowerSaveDataLineWriter::Code(std::string_view code, std::string_view fieldName) {
    if (!TowerSaveDataFields::IsWritableCode(code)) {
        FailField("a code holding a separator", fieldName);
    }
    buffer += code;
    buffer += ';';
}

void TowerSaveDataLineWriter::CodeList(const std::vector<std::string>& codes, std::string_view fieldName) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // An empty element is refused because a list of one empty code would be written just like
        // an empty list.
        if (codes[i].empty() || !TowerSaveDataFields::IsWritableCode(codes[i])) {
            FailField("a list element that is empty or holds a separator", fieldName);
        }
        if (i > 0) {
            buffer += ',';
        }
        buffer += codes[i];
    }
    buffer += ';';
}
