#pragma once

#include <functional>

#include "services/ITowerGemShopVideoOffer.h"

class ITowerAdsPort;
class TowerGameManager;

// The video offer over the ads port and the game's minimum time between videos. Showing a video is
// the rewarded-video flow's: it is handed in as a function, and without one no video is ever offered.
class TowerAdsGemShopVideoOffer final : public ITowerGemShopVideoOffer {
  public:
    // Shows a video paying the gems; false when it could not start.
    using StartVideo = std::function<bool(int gems)>;

    TowerAdsGemShopVideoOffer(ITowerAdsPort& ads, TowerGameManager& game, StartVideo startVideo = {})
        : ads(ads), game(game), startVideo(std::move(startVideo)) {}

    bool IsVideoReady() override;
    bool StartVideoForGems(int gems) override;

  private:
    ITowerAdsPort& ads;
    TowerGameManager& game;
    StartVideo startVideo;
};
