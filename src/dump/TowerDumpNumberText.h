#pragma once

#include <string>

// Numbers as dumps print them: shortest text that reads back exactly, '.' always.
std::string TowerDumpNumberText(double value);
std::string TowerDumpNumberText(float value);
