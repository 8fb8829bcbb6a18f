#include "services/TowerAdsGemShopVideoOffer.h"

#include "core/ITowerAdsPort.h"
#include "core/TowerGameManager.h"

bool TowerAdsGemShopVideoOffer::IsVideoReady() {
    return startVideo && ads.HasRewardedVideoLoaded() && game.HasElapsedMinimumTimeToShowRewardedVideo();
}

bool TowerAdsGemShopVideoOffer::StartVideoForGems(int gems) {
    // Checked again at the press: the video may have gone since the shop opened.
    return IsVideoReady() && startVideo(gems);
}
