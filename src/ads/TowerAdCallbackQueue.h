#pragma once

#include <mutex>
#include <vector>

#include "ads/TowerAdvertCreative.h"

// One report of the ad network, kept until the manager's next frame update.
struct TowerAdCallback {
    enum class Event {
        BANNER_LOADED,
        BANNER_FAILED_TO_LOAD,
        INTERSTITIAL_FAILED_TO_LOAD,
        VIDEO_LOADED,
        VIDEO_FAILED_TO_LOAD,
        VIDEO_OPENING,
        VIDEO_STARTED,
        VIDEO_REWARDED,
        VIDEO_CLOSED,
        VIDEO_LEFT_APPLICATION,
        NATIVE_LOADED,
        NATIVE_FAILED_TO_LOAD
    };
    Event event;
    // The banner, interstitial or native request it concerns (0 for the video).
    int id = 0;
    TowerAdvertCreative creative;
};

// The network's reports, from whatever thread they come, in the order they came. The main thread
// takes them all at once.
class TowerAdCallbackQueue {
  public:
    void Push(TowerAdCallback callback);
    std::vector<TowerAdCallback> TakeAll();

  private:
    std::mutex mutex;
    std::vector<TowerAdCallback> callbacks;
};
