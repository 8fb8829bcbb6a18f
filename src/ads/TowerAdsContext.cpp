/*
 * Answers the ad parts' requests for the time, log lines and error reports by passing them to the
 * game.
 */
#include "ads/TowerAdsContext.h"

#include "core/TowerGameManager.h"

float TowerAdsContext::Now() const {
    return game.Platform().realTime.GetRealtimeSinceStartup();
}

void TowerAdsContext::Log(const std::string& line) const {
    game.Platform().log.Log(line);
}

void TowerAdsContext::ReportError(std::string_view errorCode) const {
    game.ReportError(errorCode);
}
