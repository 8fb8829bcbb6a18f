#pragma once

#include <string>

#include "TowerRenderJob.h"
#include "TowerSoundExpectations.h"

enum class TowerSoundKind { EFFECT, MUSIC };

// One sound of the game as described in the repository, ready to render.
struct TowerSoundDescription {
    std::string name;
    TowerSoundKind kind = TowerSoundKind::EFFECT;
    TowerRenderJob job;
    TowerSoundExpectations expect;
};
