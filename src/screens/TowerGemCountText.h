#pragma once

#include <string>

#include "text/TowerNumberText.h"

// A count of gems beside the gem picture: "x 15", the same in every language.
struct TowerGemCountText {
    static std::string Of(long long gems) { return "x " + TowerNumberText::IntegerText(gems); }
};
