#pragma once

class TowerAnalyticsEventManager;

// The analytics events that belong to the screens: a panel shown, a button pressed. The screens call
// these where the player acts, before the action itself runs (a press counts even when the action is
// then refused); the events of the simulation are sent where they happen.
class TowerScreenAnalytics {
  public:
    explicit TowerScreenAnalytics(TowerAnalyticsEventManager& events) : events(events) {}

    // The gem shop panel opened.
    void GemShopShown();
    // The rate-the-game request shown, and its two buttons.
    void RateGamePanelShown();
    void RateGameAccepted();
    void RateGameRejected();
    // The watch-video offer's panel opened from its icon, and its two buttons.
    void WatchVideoOfferPanelShown();
    void WatchVideoOfferClickedToWatch();
    void WatchVideoOfferClickedToReject();

  private:
    TowerAnalyticsEventManager& events;
};
