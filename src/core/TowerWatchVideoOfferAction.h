#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The watch-video offer's play button: the video is watched, and the prize the offer showed is paid
// (money and gems, visitors on foot, or minutes of double income) and the offer goes. Until an ad
// network plays the video, the ads port's local client has it watched at once.
struct TowerWatchVideoOfferAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed. What was paid: money and gems, visitors (count) or double income (seconds).
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
