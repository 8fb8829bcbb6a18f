#pragma once

#include <array>
#include <vector>

#include "ads/TowerAdStates.h"

struct TowerAdsContext;

// Full-screen interstitials, one loaded ahead for each point of the game that may show one. They are
// spaced out: never two within 450 s, and the idle point of a match waits 1500 s after the last one,
// so the first of a run comes no earlier than 1230 s after the game started. A shown one is disposed
// of 300 s later.
class TowerAdsInterstitials {
  public:
    static constexpr float TIME_SECONDS_PER_INTERSTITIAL_MINIMUM = 450.0f;
    static constexpr float TIME_SECONDS_PER_INTERSTITIAL_IDLE_IN_GAME = 1500.0f;
    static constexpr float LOAD_EVERY_SECONDS = 23.21f;
    // The first interstitial counts as shown this long before the manager was made.
    static constexpr float FIRST_SHOWN_BEFORE_CREATION_SECONDS = 270.0f;
    static constexpr float DISPOSE_AFTER_SECONDS = 300.0f;
    static constexpr int POINT_COUNT = 1;

    TowerAdsInterstitials(TowerAdsContext& context, float createdAtSeconds);

    // At most every 23.21 s: the first empty slot gets a new interstitial and its load.
    void LoadIfNeeded();
    // A point of the game that may show one; true when it showed.
    bool ShowAtPoint(TowerInterstitialPoint point);
    void DisposeOfOldOnes();
    // A failed load frees its slot, so that the loader asks for another.
    void OnFailedToLoad(int interstitialId);
    void ClearFrameFlags() { hasCalledOnInterstitialFailedToLoad = false; }

    int SlotInterstitialId(TowerInterstitialPoint point) const;
    float LastShownTime() const { return lastShownInterstitialTime; }
    // The earliest time the point may show one.
    float NextShowAllowedAt(TowerInterstitialPoint point) const;
    int PendingDeleteCount() const { return static_cast<int>(pendingDeleteInterstitials.size()); }
    bool HasFailedThisFrame() const { return hasCalledOnInterstitialFailedToLoad; }

  private:
    TowerAdsContext& context;
    std::array<int, POINT_COUNT> loadedInterstitials{};
    std::vector<int> pendingDeleteInterstitials;
    float nextDeleteInterstitialTime = -99.0f;
    float lastLoadedInterstitialTime = 0.0f;
    float lastShownInterstitialTime;
    bool hasCalledOnInterstitialFailedToLoad = false;
};
