#pragma once

#include <string>

#include "dump/TowerDumpNumberText.h"

// The simulator prints numbers as its dump does.
inline std::string TowerSimNumberText(double value) {
    return TowerDumpNumberText(value);
}
inline std::string TowerSimNumberText(float value) {
    return TowerDumpNumberText(value);
}
