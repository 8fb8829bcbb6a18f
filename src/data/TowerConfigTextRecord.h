#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerError.h"
#include "data/TowerConfigError.h"

// One data line of a configuration text resource, split into its ';'-separated fields. The readers
// raise TowerConfigError with the fixed text (e.g. "ERROR - not an integer: 'x'") and this line's
// resource, line and field name.
class TowerConfigTextRecord {
  public:
    TowerConfigTextRecord(std::string resourceName, int lineIndex, std::vector<std::string> fields);

    const std::string& GetResourceName() const { return resourceName; }
    // 0-based index of the line in the resource; the header is line 0.
    int GetLineIndex() const { return lineIndex; }
    int GetFieldCount() const { return static_cast<int>(fields.size()); }

    const std::string& Text(int column) const;
    // Numbers are read the same way under every locale: '.' is the decimal separator.
    int Int(int column, std::string_view fieldName) const;
    int IntInRange(int column, std::string_view fieldName, int minValue, int maxValue = INT_MAX) const;
    double Double(int column, std::string_view fieldName) const;
    double NonNegativeDouble(int column, std::string_view fieldName) const;
    float Float(int column, std::string_view fieldName) const;
    float NonNegativeFloat(int column, std::string_view fieldName) const;
    // An integer flag: true when above 0.
    bool Flag(int column, std::string_view fieldName) const;

    // A whole decimal integer (optional leading '-'), or nothing; sets isOutOfRange when it does not fit.
    static std::optional<int> ParseInt(std::string_view text, bool& isOutOfRange);

    // An enumeration member by name through its companion class; the companion's own error is kept.
    template <typename Methods>
    auto Enum(int column, std::string_view fieldName) const -> decltype(Methods::GetTypeFromCode("")) {
        try {
            return Methods::GetTypeFromCode(Text(column));
        } catch (const TowerError& error) {
            FailField(error.what(), fieldName);
        }
    }

    // Raise TowerConfigError at this line, for the whole line or for one field.
    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailField(std::string_view message, std::string_view fieldName) const;

  private:
    // A number that fills the whole field and is finite.
    template <typename Number>
    Number Finite(int column, std::string_view fieldName) const;
    std::string resourceName;
    int lineIndex;
    std::vector<std::string> fields;
};
