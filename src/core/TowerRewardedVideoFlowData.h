#pragma once

#include <string>

#include "core/TowerRewardedVideoType.h"

class TowerCurrentMatch;

// One rewarded video being watched and what it pays. The tower and the building are kept by id, not
// by reference: the player may leave the tower or sell the building while the video plays, and the
// reward must then find nothing rather than pay into another tower.
struct TowerRewardedVideoFlowData {
    TowerRewardedVideoType rewardedVideoType = TowerRewardedVideoType::NONE;
    // Real time and the match's played seconds when the flow started.
    float startFlowTime = 0.0f;
    int startFlowMatchTicks = 0;
    int prizeGems = 0;
    double prizeMoney = 0.0;
    int prizeAddPeople = 0;
    int doubleIncomeMinutes = 0;
    std::string buildingCodeToUnlock;
    int matchId = 0;
    // The billboard that offered the video or the building it finishes sooner (0: none).
    int refBuildingId = 0;
    bool hasGivenReward = false;

    // A flow of the type for the open match, stamped with the real time and the match's seconds.
    static TowerRewardedVideoFlowData StartedIn(TowerCurrentMatch& match, TowerRewardedVideoType type);
};
