#pragma once

#include <optional>

#include "ads/TowerAdStates.h"
#include "core/TowerActionResult.h"
#include "core/TowerRewardedVideoFlowData.h"

struct TowerAdsContext;

// What the last watched video paid, or why it paid nothing.
struct TowerVideoRewardOutcome {
    TowerRewardedVideoFlowData flow;
    TowerActionOutcome outcome;
};

// The rewarded video: loaded ahead on a timer and checked against the client, shown inside a flow
// that remembers its prize, and paid once, on the main thread, in the frame after the client reports
// the reward. Videos are at least five minutes apart.
class TowerAdsRewardedVideo {
  public:
    static constexpr float LOAD_EVERY_SECONDS = 15.0f;
    static constexpr float FIRST_LOAD_TRY_TIME = -8.0f;
    static constexpr float CROSS_CHECK_EVERY_SECONDS = 20.0f;
    // After a video starts or the player leaves for its advertiser, the next load waits this long.
    static constexpr float LOAD_PAUSE_AFTER_SHOWING_SECONDS = 30.0f;

    explicit TowerAdsRewardedVideo(TowerAdsContext& context);

    // At most every 15 s: load a video unless one is loading or ready (a ready one is checked).
    void LoadIfNeeded();
    // A video is ready to show (checked against the client at most every 20 s).
    bool HasRewardedVideoLoaded();
    // Shows a video for the flow; false (and the flow showing before, if any, stays) when none can show.
    bool StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow);
    // The frame's last step: a reward reported is paid, and a flow whose video closed unrewarded ends.
    void ApplyPendingReward();

    void OnLoaded();
    void OnFailedToLoad();
    void OnStarted();
    void OnRewarded();
    void OnClosed();
    void OnLeftApplication();

    TowerRewardedVideoLoadState State() const { return rewardedLoadState; }
    const std::optional<TowerRewardedVideoFlowData>& CurrentFlow() const { return currentRewardedVideoFlow; }
    bool IsPendingApplyRewardFromVideo() const { return isPendingApplyRewardFromVideo; }
    float NextLoadAttemptAt() const { return lastRewardedVideoLoadTryTime + LOAD_EVERY_SECONDS; }
    // The last reward's flow and what its payment did; nothing before the first.
    const std::optional<TowerVideoRewardOutcome>& LastReward() const { return lastReward; }
    // How many rewards were handed out (paid or dropped), so that a watcher sees a new one.
    int RewardCount() const { return rewardCount; }

  private:
    bool ShowRewardedVideoNow();
    void CrossCheckReadyVideo(float now);
    void GiveRewardFromWatchedVideo();
    void GiveRewardNow(TowerRewardedVideoFlowData& flow);

    TowerAdsContext& context;
    TowerRewardedVideoLoadState rewardedLoadState = TowerRewardedVideoLoadState::NOT_STARTED;
    float lastRewardedVideoLoadTryTime = FIRST_LOAD_TRY_TIME;
    float lastDoubleCheckedVideoReallyLoaded = 0.0f;
    bool isPendingApplyRewardFromVideo = false;
    // The video of the current flow closed with no reward reported (yet).
    bool isCurrentFlowClosedUnrewarded = false;
    std::optional<TowerRewardedVideoFlowData> currentRewardedVideoFlow;
    std::optional<TowerVideoRewardOutcome> lastReward;
    int rewardCount = 0;
};
