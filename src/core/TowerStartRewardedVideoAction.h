#pragma once

#include <string>

#include "core/TowerActionResult.h"
#include "core/TowerRewardedVideoType.h"

class TowerCurrentMatch;

// A rewarded video started where the game offers one: the watch-video offer's play button, a
// billboard, the gem shop, the unlock-with-video button of a locked type and the finish-with-video
// button of a building under construction or being upgraded. The prize is fixed here, when the video
// starts; it is paid when the video has been watched to its end.
struct TowerStartRewardedVideoAction {
    TowerRewardedVideoType rewardedVideoType = TowerRewardedVideoType::NONE;
    // The billboard, or the building to finish sooner.
    int buildingId = 0;
    // The building type to unlock.
    std::string buildingCode;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed. count is 1 when the video shows and 0 when none could show after all (then
    // nothing changed, the watch-video offer included); gems and money are the prize it will pay.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
