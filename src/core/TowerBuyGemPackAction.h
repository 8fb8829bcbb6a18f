#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The pack of gems bought with the open tower's money; each purchase raises the next price.
struct TowerBuyGemPackAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
