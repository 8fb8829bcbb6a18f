#pragma once

#include <functional>

#include "screens/TowerMatchUiContext.h"
#include "screens/TowerMoneyCounter.h"

class TowerUiElement;

// The top of the match screen: the HUD menu button, money (a tap opens the gem shop), gems, the
// simulated clock with its day and the day or night icon, the way back to the city, and under it
// the banner strip (the banner advert's place, or the billboards' full banner income to collect).
class TowerMatchTopBar {
  public:
    static constexpr float BANNER_STRIP_SHARE_OF_HEIGHT = 0.07f;
    static constexpr int NIGHT_BEFORE_HOUR = 8;
    static constexpr int NIGHT_AFTER_HOUR = 19;

    struct Actions {
        std::function<void()> onMenu;
        std::function<void()> onShop;
        std::function<void()> onExit;
        std::function<void()> onCollectBannerIncome;
    };

    TowerMatchTopBar(const TowerMatchUiContext& context, Actions actions);

    // Every frame: the money counter.
    void UpdateMoney(float frameSeconds);
    void ShowExactMoneyNext() { money.ShowExactNext(); }
    // Every second: gems and the banner strip.
    void RefreshGems();
    void RefreshBannerStrip();
    // Every half second: the clock, and the day when the match asks.
    void RefreshClock();
    void SetShown(bool isShown);
    // Whether a banner advert is drawn over the top of the screen now; the adverts plug in here. Until
    // then only full banner income opens the strip: an empty strip would only hide the sky.
    void SetIsBannerAdDrawn(std::function<bool()> query) { isBannerAdDrawn = std::move(query); }
    // The height of what shows at the top (the bar and the strip), layout units.
    float TopHeight() const;
    // Whether the night icon shows at this simulated hour.
    static bool IsNightHour(int hour) { return hour < NIGHT_BEFORE_HOUR || hour > NIGHT_AFTER_HOUR; }

  private:
    TowerMatchUiContext context;
    TowerUiElement& bar;
    TowerUiElement& bannerStrip;
    TowerMoneyCounter money;
    std::function<bool()> isBannerAdDrawn;
};
