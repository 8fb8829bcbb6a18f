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

bool IsDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

bool ParseWholeInt(std::string_view text, int& value) {
    // from_chars takes a leading '-' but no '+' and no blanks, which is the form the writer uses.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool ParseWholeFiniteDouble(std::string_view text, double& value) {
    double parsed = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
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
    minutes = (hours * 60 + mins) * (text[0] == '-' ? -1 : 1);
    return std::abs(minutes) <= TowerSaveDataLineWriter::MAX_UTC_OFFSET_MINUTES;
}

}  // namespace

TowerSaveDataFields::TowerSaveDataFields(std::string_view line, std::string_view section)
    : sectionName(section), fields(Split(line, ';')) {}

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
        FailFormat();
    }
    return value;
}

bool TowerSaveDataFields::Bool(int index) const {
    return Int(index) > 0;
}

double TowerSaveDataFields::Double(int index) const {
    double value = 0.0;
    if (!ParseWholeFiniteDouble(Text(index), value)) {
        FailFormat();
    }
    return value;
}

float TowerSaveDataFields::Float(int index) const {
    // Read as a double, so that the smallest floats the writer prints are not lost to underflow.
    double value = 0.0;
    if (!ParseWholeFiniteDouble(Text(index), value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        FailFormat();
    }
    return static_cast<float>(value);
}

TowerDateTime TowerSaveDataFields::DateTime(int index, int& utcOffsetMinutes) const {
    const std::string_view text = Text(index);
    if (text.size() < DATE_TIME_LENGTH || text[SECONDS_PART_LENGTH] != '.' ||
        !IsDigits(text.substr(SECONDS_PART_LENGTH + 1, FRACTION_DIGITS)) || text[10] != 'T') {
        FailFormat();
    }
    const std::optional<TowerDateTime> wholeSeconds =
        TowerDateTime::ParseIso(text.substr(0, SECONDS_PART_LENGTH));
    int offset = 0;
    // Year 0 has no four-digit form the writer would give it.
    if (!wholeSeconds || wholeSeconds->Year() < 1 ||
        !ParseOffsetMinutes(text.substr(DATE_TIME_LENGTH), offset)) {
        FailFormat();
    }
    int tenthsOfMicroseconds = 0;
    ParseWholeInt(text.substr(SECONDS_PART_LENGTH + 1, FRACTION_DIGITS), tenthsOfMicroseconds);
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
    if (text.empty()) {
        return values;
    }
    for (const std::string_view element : Split(text, ',')) {
        int value = 0;
        if (!ParseWholeInt(element, value)) {
            FailFormat();
        }
        values.push_back(value);
    }
    return values;
}

std::string TowerSaveDataFields::Code(int index) const {
    const std::string_view text = Text(index);
    if (!IsWritableCode(text)) {
        FailFormat();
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
        if (element.empty() || !IsWritableCode(element)) {
            FailFormat();
        }
        codes.emplace_back(element);
    }
    return codes;
}

void TowerSaveDataFields::FailFormat() const {
    throw TowerError(FormatErrorMessage(sectionName, Count()));
}

std::string TowerSaveDataFields::FormatErrorMessage(std::string_view section, int fieldCount) {
    return std::string(section) + " Unknown format, fields: " + std::to_string(fieldCount);
}

bool TowerSaveDataFields::IsWritableCode(std::string_view code) {
    return code.find_first_of(";,\n\r") == std::string_view::npos;
}
