#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The running quest rejected: it finishes without its prize, and the next comes after the delay.
struct TowerRejectQuestAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
