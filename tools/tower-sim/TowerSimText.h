#pragma once

#include <string>

// Numbers as the simulator prints them: shortest text that reads back exactly, '.' always.
std::string TowerSimNumberText(double value);
std::string TowerSimNumberText(float value);
