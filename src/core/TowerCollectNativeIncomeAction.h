#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The billboards' native-advert income collected, once it is worth collecting (a fifth of its limit).
struct TowerCollectNativeIncomeAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
