#pragma once

// The gem shop's video offer: whether a rewarded video can be shown for gems now, and starting one.
// The rewarded-video flow plugs in here; the shop knows nothing of adverts.
class ITowerGemShopVideoOffer {
  public:
    virtual ~ITowerGemShopVideoOffer() = default;
    // A video is loaded, the minimum time since the last one has passed, and a flow can show it.
    virtual bool IsVideoReady() = 0;
    // Shows a video that pays the gems when it has been watched to its end; false when none could
    // start, and then nothing changes.
    virtual bool StartVideoForGems(int gems) = 0;
};
