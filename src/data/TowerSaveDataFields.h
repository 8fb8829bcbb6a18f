#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerError.h"
#include "platform/TowerDateTime.h"

// One saved line split at ';', with typed reads of its fields. Every read that fails raises TowerError:
// a value that is not what the field holds (not a number, out of range, not finite, a bad date) names
// the field and what it should hold ("BUILDINGS field 7 (moduleBeingUpgradedTimeLeftSecs): 'x' is not a
// whole number"), an unknown enumeration name gives "Unknown elem string: {0}" and bad coordinates
// "TowerCoordsFloorTile - BuildFromString unknown pos: {0}". A line of the wrong field count is the
// section's "{section} Unknown format, fields: {count}" (FailFormat). The line and the names must
// outlive the object.
class TowerSaveDataFields {
  public:
    // `fieldNames` name the values by index, for messages; a field past them goes by its number.
    TowerSaveDataFields(std::string_view line, std::string_view sectionName,
                        std::span<const std::string_view> fieldNames = {});

    int Count() const { return static_cast<int>(fields.size()); }
    std::string_view Text(int index) const { return fields.at(static_cast<std::size_t>(index)); }

    // A decimal 32-bit integer: an optional '-' and digits, nothing else.
    int Int(int index) const;
    // An integer, true when above 0.
    bool Bool(int index) const;
    // A finite number in the save-file form ('.' decimals, exponent form allowed).
    double Double(int index) const;
    // The same, within float range.
    float Float(int index) const;
    // The round-trip ISO 8601 form "yyyy-MM-ddTHH:mm:ss.fffffff" with "+hh:mm", "-hh:mm", "Z" or no
    // zone after it. The civil time is kept as written; the offset (0 for "Z" or none) is returned in
    // utcOffsetMinutes. The seventh fractional digit is below the clock's microsecond and is dropped.
    TowerDateTime DateTime(int index, int& utcOffsetMinutes) const;
    TowerCoordsFloorTile Coords(int index) const;
    // Integers joined by ','; an empty field is an empty list.
    std::vector<int> IntList(int index) const;
    // A code: any text without the separators ';' ',' and line ends. Empty is allowed.
    std::string Code(int index) const;
    // Codes joined by ','; an empty field is an empty list, an empty element is refused.
    std::vector<std::string> CodeList(int index) const;

    template <typename Methods>
    auto Enum(int index) const -> decltype(Methods::GetTypeFromCode(std::string_view())) {
        return Methods::GetTypeFromCode(Text(index));
    }

    [[noreturn]] void FailFormat() const;
    // The field holds something else than `expected` ("a whole number", ...).
    [[noreturn]] void FailValue(int index, std::string_view expected) const;
    static std::string FormatErrorMessage(std::string_view sectionName, int fieldCount);

    // Whether a code can be written into a field and read back unchanged.
    static bool IsWritableCode(std::string_view code);
    static std::vector<std::string_view> Split(std::string_view text, char separator);

  private:
    std::string_view sectionName;
    std::span<const std::string_view> fieldNames;
    std::vector<std::string_view> fields;
};
