#pragma once

#include <string>

#include "TowerArtExpression.h"

enum class TowerArtArgumentKind { NUMBER, COLOUR, POINT, NAME, TEXT };

// One argument of a drawing statement as written, with its numbers already parsed.
struct TowerArtArgument {
    TowerArtArgumentKind kind = TowerArtArgumentKind::NAME;
    std::string text;
    TowerArtExpression x;  // NUMBER and POINT
    TowerArtExpression y;  // POINT
};

// "name=value" after the positional arguments.
struct TowerArtOption {
    std::string name;
    TowerArtArgument value;
};
