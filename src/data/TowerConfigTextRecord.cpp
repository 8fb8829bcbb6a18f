/*
 * Turns the text fields of one data line into checked values. Each typed reader fetches its field
 * through Text, which guards the column, then parses it and rejects bad input through FailField,
 * so a returned value has passed its checks. Int and Finite do the number parsing, and the range,
 * sign and flag readers build on them.
 */
#include "data/TowerConfigTextRecord.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace {

// Does not itself check that the whole text was used: "1.5s" yields 1.5 with the end pointer at
// 's', so the caller must compare that pointer. General format takes both "0.25" and "2e3".
template <typename Number>
std::from_chars_result ParseWhole(const std::string& text, Number& value) {
    return std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
}

}  // namespace

TowerConfigTextRecord::TowerConfigTextRecord(std::string resource, int line,
                                             std::vector<std::string> lineFields)
    : resourceName(std::move(resource)), lineIndex(line), fields(std::move(lineFields)) {}

const std::string& TowerConfigTextRecord::Text(int column) const {
    if (column < 0 || column >= GetFieldCount()) {
        // Fail throws, so the index below is reached only with a valid column.
        Fail("ERROR - missing column " + std::to_string(column));
    }
    return fields[static_cast<std::size_t>(column)];
}

// Sets isOutOfRange on every call, so a caller need not reset it. "99999999999" returns nothing
// with the flag true; "12x" and empty text return nothing with it false.
std::optional<int> TowerConfigTextRecord::ParseInt(std::string_view text, bool& isOutOfRange) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    isOutOfRange = ec == std::errc::result_out_of_range;
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int TowerConfigTextRecord::Int(int column, std::string_view fieldName) const {
    const std::string& text = Text(column);
    bool isOutOfRange = false;
    const std::optional<int> value = ParseInt(text, isOutOfRange);
    // Tested before the missing value, because an overflow also returns nothing and would
    // otherwise be reported as not an integer.
    if (isOutOfRange) {
        FailField("ERROR - integer out of range: '" + text + "'", fieldName);
    }
    if (!value) {
        FailField("ERROR - not an integer: '" + text + "'", fieldName);
    }
    return *value;
}

// Both bounds are inclusive. INT_MAX as the maximum means no upper limit, which the message words
// as "0 or more" instead of "0 to 5".
int TowerConfigTextRecord::IntInRange(int column, std::string_view fieldName, int minValue,
                                      int maxValue) const {
    const int value = Int(column, fieldName);
    if (value < minValue || value > maxValue) {
        const std::string allowed = maxValue == INT_MAX
                                        ? std::to_string(minValue) + " or more"
                                        : std::to_string(minValue) + " to " + std::to_string(maxValue);
        FailField("ERROR - value out of range: " + std::to_string(value) + ", allowed " + allowed, fieldName);
    }
    return value;
}

// Defined in this source file, so only the double and float readers below instantiate it. The
// number type sets the range: "1e39" is accepted as a double but is out of range as a float.
template <typename Number>
Number TowerConfigTextRecord::Finite(int column, std::string_view fieldName) const {
    const std::string& text = Text(column);
    Number value = 0;
    const auto [end, ec] = ParseWhole(text, value);
    if (ec == std::errc::result_out_of_range) {
        FailField("ERROR - number out of range: '" + text + "'", fieldName);
    }
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        FailField("ERROR - not a number: '" + text + "'", fieldName);
    }
    // "inf" and "nan" parse, but no price or duration can be one.
    if (!std::isfinite(value)) {
        FailField("ERROR - number out of range: '" + text + "'", fieldName);
    }
    return value;
}

double TowerConfigTextRecord::Double(int column, std::string_view fieldName) const {
    return Finite<double>(column, fieldName);
}

float TowerConfigTextRecord::Float(int column, std::string_view fieldName) const {
    return Finite<float>(column, fieldName);
}

// The message quotes the field as written, not the parsed number, so it can be searched for in the
// resource.
double TowerConfigTextRecord::NonNegativeDouble(int column, std::string_view fieldName) const {
    const double value = Double(column, fieldName);
    if (value < 0.0) {
        FailField("ERROR - value out of range: " + Text(column) + ", allowed 0 or more", fieldName);
    }
    return value;
}

float TowerConfigTextRecord::NonNegativeFloat(int column, std::string_view fieldName) const {
    const float value = Float(column, fieldName);
    if (value < 0.0f) {
        FailField("ERROR - value out of range: " + Text(column) + ", allowed 0 or more", fieldName);
    }
    return value;
}

// "2" is true, "0" and "-1" are false, and a word such as "true" raises the integer error.
bool TowerConfigTextRecord::Flag(int column, std::string_view fieldName) const {
    return Int(column, fieldName) > 0;
}

void TowerConfigTextRecord::Fail(std::string_view message) const {
    throw TowerConfigError(std::string(message), resourceName, lineIndex);
}

void TowerConfigTextRecord::FailField(std::string_view message, std::string_view fieldName) const {
    throw TowerConfigError(std::string(message), resourceName, lineIndex, std::string(fieldName));
}
