#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "TowerArtStatement.h"
#include "TowerArtValue.h"

// One "sprite" (or "mock") block as written: a name that may hold "{VAR}" for each loop
// variable, where it goes, its size in reference pixels (1x: 32 per tile) and its body.
struct TowerArtSpriteDef {
    struct Loop {
        std::string variable;
        std::vector<TowerArtValue> values;
    };

    std::string nameTemplate;
    std::string folder;
    int width = 0;
    int height = 0;
    double pivotX = 0.5;
    double pivotY = 0.5;
    std::optional<std::array<int, 4>> slice;
    std::vector<Loop> loops;
    std::vector<TowerArtStatement> body;
    std::string file;
    int line = 0;
    bool isMock = false;
};
