/*
 * Turns doubles and floats into the shortest decimal text that reads back as the same value,
 * falling back to "NaN" if the conversion reports an error.
 */
#include "TowerSimText.h"

#include <charconv>

std::string TowerSimNumberText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}

std::string TowerSimNumberText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}
