/*
 * Starts a flow by stamping it with its type, both clocks and the match id; prizes, building id
 * and unlock code keep their empty defaults.
 */
#include "core/TowerRewardedVideoFlowData.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"

TowerRewardedVideoFlowData TowerRewardedVideoFlowData::StartedIn(TowerCurrentMatch& match,
                                                                 TowerRewardedVideoType type) {
    TowerRewardedVideoFlowData flow;
    flow.rewardedVideoType = type;
    flow.startFlowTime = match.GetGame().Platform().realTime.GetRealtimeSinceStartup();
    flow.startFlowMatchTicks = match.TotalPlayedRealSeconds();
    flow.matchId = match.matchId;
    return flow;
}
