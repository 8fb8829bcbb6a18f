#pragma once

#include <string>
#include <utility>
#include <vector>

#include "TowerArtValue.h"

struct TowerArtSpriteDef;

// One concrete sprite: a definition with its loop variables fixed ("..._bkg_L2" has L = 2).
struct TowerArtSpriteInstance {
    std::string name;
    const TowerArtSpriteDef* def = nullptr;
    std::vector<std::pair<std::string, TowerArtValue>> loopValues;
};
