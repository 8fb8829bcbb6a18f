/*
 * Writes log lines to standard error and searches the lines kept in memory.
 */
#include "platform/TowerDebugLog.h"

#include <cstdio>

void TowerStderrLog::Log(std::string_view line) {
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

bool TowerMemoryLog::Contains(std::string_view fragment) const {
    for (const auto& line : lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}
