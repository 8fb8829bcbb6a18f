/*
 * Keeps one rewarded video loaded, shows it for a flow and pays that flow's reward once. The
 * loader asks the client for a video and the network's reports move the load state on. A flow
 * becomes current when its video shows, and the reports of reward or close merely set flags.
 * ApplyPendingReward, called after the reports of a frame, turns those flags into a payment or an
 * end without one. The time of the last load try doubles as a way to delay or hasten the next.
 */
#include "ads/TowerAdsRewardedVideo.h"

#include <string>

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerAdsContext.h"
#include "core/TowerGameManager.h"
#include "core/TowerGiveVideoRewardAction.h"
#include "data/TowerPrefsManager.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {
using State = TowerRewardedVideoLoadState;
}  // namespace

TowerAdsRewardedVideo::TowerAdsRewardedVideo(TowerAdsContext& c) : context(c) {}

void TowerAdsRewardedVideo::LoadIfNeeded() {
    const float now = context.Now();
    if (now - lastRewardedVideoLoadTryTime < LOAD_EVERY_SECONDS) {
        return;
    }
    lastRewardedVideoLoadTryTime = now;
    switch (rewardedLoadState) {
        case State::LOADING_VIDEO:
            return;
        case State::READY_TO_SHOW:
            CrossCheckReadyVideo(now);
            return;
        case State::NOT_STARTED:
        // A video still marked as showing when the loader comes due does not block it: the show
        // put the next try off by the pause, so a missing close report cannot stop loading for
        // good.
        case State::SHOWING_NOW:
            break;
    }
    if (context.client.IsRewardedVideoLoaded()) {
        return;
    }
    context.client.LoadRewardedVideo(context.units.rewardedUnitId);
    rewardedLoadState = State::LOADING_VIDEO;
}

// The client may lose a video it once reported as loaded. The loader and the availability query
// share this timer, so the client is asked at most once per interval, and a lost video goes back
// to NOT_STARTED to be loaded again.
void TowerAdsRewardedVideo::CrossCheckReadyVideo(float now) {
    if (rewardedLoadState != State::READY_TO_SHOW ||
        now - lastDoubleCheckedVideoReallyLoaded < CROSS_CHECK_EVERY_SECONDS) {
        return;
    }
    lastDoubleCheckedVideoReallyLoaded = now;
    if (!context.client.IsRewardedVideoLoaded()) {
        context.Log("ERROR - rewarded state READY_TO_SHOW but rewarded isLoaded = false");
        rewardedLoadState = State::NOT_STARTED;
    }
}

// Asking can change the state, since a cross-check that is due runs first and may turn the answer
// to false.
bool TowerAdsRewardedVideo::HasRewardedVideoLoaded() {
    CrossCheckReadyVideo(context.Now());
    return rewardedLoadState == State::READY_TO_SHOW;
}

// None of the refusals changes the state or the current flow, so the caller may simply try again
// later.
bool TowerAdsRewardedVideo::ShowRewardedVideoNow() {
    if (rewardedLoadState != State::READY_TO_SHOW) {
        context.Log("ERROR - ShowRewardedVideoNow - video not READY_TO_SHOW: " +
                    TowerRewardedVideoLoadStateMethods::GetStringOfType(rewardedLoadState));
        return false;
    }
    if (!context.client.IsRewardedVideoLoaded()) {
        context.Log("ERROR - ShowRewardedVideoNow - video not loaded??");
        return false;
    }
    if (!context.game.HasElapsedMinimumTimeToShowRewardedVideo()) {
        context.Log("ERROR - ShowRewardedVideoNow - MINIMUM TIME not enforced!!");
        return false;
    }
    rewardedLoadState = State::SHOWING_NOW;
    // A stamp in the future holds the loader back. For a show at second 100 the next try comes at
    // 100 plus the pause plus the usual load interval.
    lastRewardedVideoLoadTryTime = context.Now() + LOAD_PAUSE_AFTER_SHOWING_SECONDS;
    context.client.ShowRewardedVideo();
    return true;
}

bool TowerAdsRewardedVideo::StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) {
    // The flow becomes current only once its video shows: a start refused while another video plays
    // must not take that video's prize away.
    if (!ShowRewardedVideoNow()) {
        return false;
    }
    currentRewardedVideoFlow = flow;
    // A close mark left from an earlier flow would otherwise end this one without its prize.
    isCurrentFlowClosedUnrewarded = false;
    return true;
}

void TowerAdsRewardedVideo::OnLoaded() {
    rewardedLoadState = State::READY_TO_SHOW;
}

void TowerAdsRewardedVideo::OnFailedToLoad() {
    rewardedLoadState = State::NOT_STARTED;
}

void TowerAdsRewardedVideo::OnStarted() {
    rewardedLoadState = State::SHOWING_NOW;
    lastRewardedVideoLoadTryTime = context.Now() + LOAD_PAUSE_AFTER_SHOWING_SECONDS;
}

// The reward is just flagged here and paid in ApplyPendingReward. Setting the last try one whole
// interval back makes the next load due at once.
void TowerAdsRewardedVideo::OnRewarded() {
    rewardedLoadState = State::NOT_STARTED;
    isPendingApplyRewardFromVideo = true;
    lastRewardedVideoLoadTryTime = context.Now() - LOAD_EVERY_SECONDS;
}

void TowerAdsRewardedVideo::OnClosed() {
    rewardedLoadState = State::NOT_STARTED;
    lastRewardedVideoLoadTryTime = context.Now() - LOAD_EVERY_SECONDS;
    // A close after a reward is the normal end of a video. In the same batch the pending flag is
    // still set, and in a later frame the flow is already gone, so neither counts as unrewarded.
    if (currentRewardedVideoFlow && !isPendingApplyRewardFromVideo) {
        isCurrentFlowClosedUnrewarded = true;
    }
}

void TowerAdsRewardedVideo::OnLeftApplication() {
    rewardedLoadState = State::NOT_STARTED;
    // Taking the interval off makes the loader due exactly one pause from now, sooner than after a
    // show, where the interval is added on top.
    lastRewardedVideoLoadTryTime = context.Now() + LOAD_PAUSE_AFTER_SHOWING_SECONDS - LOAD_EVERY_SECONDS;
}

void TowerAdsRewardedVideo::ApplyPendingReward() {
    // The reward is tested before the close, so when both were reported in one batch, in either
    // order, the flow is paid.
    if (isPendingApplyRewardFromVideo) {
        isPendingApplyRewardFromVideo = false;
        GiveRewardFromWatchedVideo();
        return;
    }
    if (isCurrentFlowClosedUnrewarded) {
        // Skipped before its end: the flow is over and pays nothing.
        isCurrentFlowClosedUnrewarded = false;
        context.Log("(NonExcep) rewarded video closed before its end: no reward");
        currentRewardedVideoFlow.reset();
    }
}

void TowerAdsRewardedVideo::GiveRewardFromWatchedVideo() {
    context.game.PrefsManager().SetHasWatchedRewardedVideoNow();
    isCurrentFlowClosedUnrewarded = false;
    if (!currentRewardedVideoFlow) {
        context.Log("Rewarded video flow null!!");
        context.ReportError("REWARDED_VIDEO_FLOW_NULL");
        return;
    }
    // The flow is copied and cleared before it is paid, so a second reward report finds no flow
    // and pays nothing.
    TowerRewardedVideoFlowData flow = *currentRewardedVideoFlow;
    currentRewardedVideoFlow.reset();
    GiveRewardNow(flow);
}

void TowerAdsRewardedVideo::GiveRewardNow(TowerRewardedVideoFlowData& flow) {
    const std::string type = TowerRewardedVideoTypeMethods::GetStringOfType(flow.rewardedVideoType);
    if (flow.hasGivenReward) {
        TowerDevelopmentCheckFailed(context.game.Platform().log,
                                    "GiveRewardNow - reward already given before!! " + type);
        return;
    }
    // Marked before the action runs, so a refused reward counts as given too and is not tried
    // again.
    flow.hasGivenReward = true;
    TowerActionOutcome outcome = TowerRunAction(TowerGiveVideoRewardAction{flow}, context.game);
    if (!outcome.IsDone()) {
        context.Log("(NonExcep) GiveRewardNow - reward of " + type + " dropped: " + outcome.refusal->textKey +
                    " (match " + std::to_string(flow.matchId) + ", building " +
                    std::to_string(flow.refBuildingId) + ")");
    }
    // The outcome is moved away here, so the log of a refusal has to come before it. Refused
    // rewards are recorded and counted like paid ones.
    lastReward = TowerVideoRewardOutcome{flow, std::move(outcome)};
    ++rewardCount;
}
