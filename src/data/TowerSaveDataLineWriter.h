#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "platform/TowerDateTime.h"

// Appends one saved line to a buffer the caller reuses: each value followed by ';', and the line closed
// by two more ';'. A value the reader would refuse is never written: a number that is not finite, a code
// holding a separator, a date outside years 1 to 9999 raise TowerError naming the field, and the save
// fails instead of leaving a file that cannot be read back.
class TowerSaveDataLineWriter {
  public:
    explicit TowerSaveDataLineWriter(std::string& buffer) : buffer(buffer) {}

    void Int(int value);
    void Bool(bool value) { Int(value ? 1 : 0); }
    // Up to 15 significant digits (the shortest exact form where 15 digits would overflow).
    void Double(double value, std::string_view fieldName);
    // Up to 7 significant digits.
    void Float(float value, std::string_view fieldName);
    // "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm".
    void DateTime(const TowerDateTime& value, int utcOffsetMinutes, std::string_view fieldName);
    void Coords(const TowerCoordsFloorTile& value);
    void IntList(const std::vector<int>& values);
    void Code(std::string_view code, std::string_view fieldName);
    void CodeList(const std::vector<std::string>& codes, std::string_view fieldName);
    void Empty() { buffer += ';'; }
    void EndLine() { buffer += ";;"; }

    // The number forms alone, for tests and for lines other than records.
    static void AppendDouble(std::string& buffer, double value);
    static void AppendFloat(std::string& buffer, float value);

    static constexpr int DOUBLE_SIGNIFICANT_DIGITS = 15;
    static constexpr int FLOAT_SIGNIFICANT_DIGITS = 7;
    // Offsets of local time from UTC that exist on some clock.
    static constexpr int MAX_UTC_OFFSET_MINUTES = 14 * 60;

  private:
    void AppendInt(int value);
    std::string& buffer;
};
