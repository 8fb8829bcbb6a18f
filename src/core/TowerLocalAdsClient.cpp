/*
 * Answers from the clock alone, so equal times give equal answers.
 */
#include "core/TowerLocalAdsClient.h"

#include <cmath>

#include "platform/TowerClocks.h"

bool TowerLocalAdsClient::HasRewardedVideoLoaded() {
    const float sinceFirst = realTime.GetRealtimeSinceStartup() - FIRST_VIDEO_LOADED_AT_SECONDS;
    // From 7 s up to 62 s a video is loaded; from 62 s to 67 s none is.
    return sinceFirst >= 0.0f && std::fmod(sinceFirst, VIDEO_CYCLE_SECONDS) < VIDEO_LOADED_SECONDS_OF_CYCLE;
}

bool TowerLocalAdsClient::StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) {
    if (!HasRewardedVideoLoaded()) {
        return false;
    }
    startedFlows.push_back(flow);
    return true;
}
