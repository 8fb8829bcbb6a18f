#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The watch-video offer's icon tapped: the icon goes and its panel opens with the prize, which stays
// until the panel's play or reject button.
struct TowerOpenWatchVideoOfferAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed. The prize the panel shows: money and gems, visitors (count) or minutes of
    // double income (seconds).
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
