#include "dump/TowerDumpNumberText.h"

#include <charconv>

// The shortest digits that read back as the same number, never in exponent form: scripts compare
// these exactly, and "2000000" reads better than "2e+06". A double's fixed form can need over 300
// characters.
std::string TowerDumpNumberText(double value) {
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}

std::string TowerDumpNumberText(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}
