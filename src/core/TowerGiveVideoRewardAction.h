#pragma once

#include "core/TowerActionResult.h"
#include "core/TowerRewardedVideoFlowData.h"

class TowerGameManager;

// The prize of a rewarded video watched to its end, paid into the tower and the building its flow
// names. The player may have left that tower or sold the building while the video played: then the
// check refuses and nothing is paid anywhere.
struct TowerGiveVideoRewardAction {
    TowerRewardedVideoFlowData flow;

    TowerActionCheck Check(TowerGameManager& game) const;
    // Assumes Check passed. gems, money and count (visitors) are what was paid; seconds is the time
    // left on a building finished sooner.
    TowerActionResult Execute(TowerGameManager& game) const;
};
