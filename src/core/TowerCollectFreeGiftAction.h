#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The free gift's icon tapped: its money and gems are paid once and the icon goes.
struct TowerCollectFreeGiftAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
