// The simulator's adverts: the ads manager's state, the local client scripted as a network would
// behave, the rewarded videos started where the game offers them and watched, skipped or finished,
// and the interstitial points. Every change goes through the game's actions and the manager.

#include <charconv>
#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "ads/TowerAdStates.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerDismissWatchVideoOfferAction.h"
#include "core/TowerOpenWatchVideoOfferAction.h"
#include "core/TowerScreenAnalytics.h"
#include "core/TowerStartRewardedVideoAction.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Type = TowerRewardedVideoType;

// A text key wins over supplied text; the quotes show that the words were supplied literally.
std::string TextOf(const TowerAdvertText& text) {
    return text.textKey.empty() ? "\"" + text.suppliedText + "\"" : text.textKey;
}

// Reads like "after 3 s (the next load fails)". The failure note can follow any mode, since it is
// a separate flag on the rule.
std::string FillText(const TowerLocalAdFillRule& rule) {
    std::string text = rule.mode == TowerLocalAdFillMode::ALWAYS ? "always"
                       : rule.mode == TowerLocalAdFillMode::NEVER
                           ? "never"
                           : "after " + TowerSimNumberText(rule.seconds) + " s";
    return text + (rule.isFailingNextLoad ? " (the next load fails)" : "");
}

// Two types are told by what they do to a building. For the others the filled prize field decides:
// visitors first, then double income, and money with gems as the last resort, even when both are
// zero.
std::string PrizeText(const TowerRewardedVideoFlowData& flow) {
    switch (flow.rewardedVideoType) {
        case Type::WATCH_VIDEO_TO_UNLOCK_BUILDING:
            return "unlocks " + flow.buildingCodeToUnlock;
        case Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING:
            return "finishes building " + std::to_string(flow.refBuildingId) + " sooner";
        default:
            break;
    }
    if (flow.prizeAddPeople > 0) {
        return std::to_string(flow.prizeAddPeople) + " visitors";
    }
    if (flow.doubleIncomeMinutes > 0) {
        return "double income for " + std::to_string(flow.doubleIncomeMinutes) + " min";
    }
    return TowerSimNumberText(flow.prizeMoney) + " and " + std::to_string(flow.prizeGems) + " gems";
}

// Gives the type, the match, the building and the prize, as in "TYPE of match 3, building 12: 5
// visitors". A building id of zero or less means that the flow concerns no building and the part
// is left out.
std::string FlowText(const TowerRewardedVideoFlowData& flow) {
    return TowerRewardedVideoTypeMethods::GetStringOfType(flow.rewardedVideoType) + " of match " +
           std::to_string(flow.matchId) +
           (flow.refBuildingId > 0 ? ", building " + std::to_string(flow.refBuildingId) : "") + ": " +
           PrizeText(flow);
}

// A dropped reward names the refusal's text key, so an outcome that isn't done must carry its
// refusal.
std::string RewardText(const TowerVideoRewardOutcome& reward) {
    if (!reward.outcome.IsDone()) {
        return FlowText(reward.flow) + ", dropped (" + reward.outcome.refusal->textKey + ")";
    }
    return FlowText(reward.flow) + ", paid";
}

// The refusals of a video's start, as the screen's toasts tell them.
std::string VideoRefusalText(const TowerActionRefusal& refusal) {
    using R = TowerActionRefusalReason;
    switch (refusal.reason) {
        case R::VIDEO_TOO_SOON:
            return "please wait a few minutes: videos are at least 5 minutes apart";
        case R::NO_VIDEO_LOADED:
            return "video not available right now: none is loaded";
        case R::NO_NOTICE_SHOWN:
            return "no watch-video offer is shown";
        case R::BUILDING_GONE:
            return "the building is gone";
        case R::NOT_A_BILLBOARD:
            return "the building is not a billboard";
        case R::NOTHING_TO_FINISH:
            return "the building is neither being built nor upgraded";
        case R::UNKNOWN_BUILDING_TYPE:
            return "unknown building type";
        case R::ALREADY_UNLOCKED:
            return "the type is already unlocked";
        // This refusal's number is the type's price in gems.
        case R::VIDEO_UNLOCK_PRICE_TOO_HIGH:
            return "a video unlocks only types of at most 3 gems; this one costs " +
                   std::to_string(refusal.number);
        // Reasons without wording of their own still print their key, so a new reason is never
        // silent.
        default:
            return refusal.textKey;
    }
}

}  // namespace

// Reports to people in lines and to scripts in JSON. The JSON covers the banner, the interstitial,
// the video and the kind of full-screen advert; the flow, last reward, billboards and client rules
// appear in the lines alone.
TowerSimResult TowerSimSession::Ads(const TowerSimCommand&) {
    TowerSimResult result;
    auto& j = result.json;
    const float now = clock.GetRealtimeSinceStartup();
    result.lines.push_back("ads at " + TowerSimNumberText(now) + " s" +
                           (ads.IsInitialized() ? "" : " (not started)") + ":");

    const TowerAdsBanner& banner = ads.Banner();
    const TowerBannerNow bannerNow = ads.GetBannerNow();
    j["banner"] = {{"state", TowerAdsBannerViewStateMethods::GetStringOfType(banner.State())},
                   {"isVisible", bannerNow.isVisible},
                   {"builds", banner.BuildCount()},
                   {"heightPixels", bannerNow.heightPixels}};
    std::string bannerLine = "  banner: " + TowerAdsBannerViewStateMethods::GetStringOfType(banner.State());
    // View id 0 means that no view exists, so there is no size or loading state to tell.
    if (banner.ViewId() != 0) {
        bannerLine += ", view " + std::to_string(banner.ViewId()) + " (" +
                      TowerBannerSizeMethods::GetStringOfType(banner.Size()) +
                      (banner.IsLoaded() ? ", loaded)" : ")");
    }
    bannerLine += ", built " + std::to_string(banner.BuildCount()) + " time(s)";
    // What the manager wants is printed apart from what is visible. "Should show" without a title
    // after it means that the banner is wanted but not on screen.
    bannerLine += ads.ShouldBannerBeVisibleNow() ? ", should show" : ", should not show";
    if (bannerNow.isVisible) {
        bannerLine += ": " + TextOf(bannerNow.creative.title) + ", strip " +
                      TowerSimNumberText(bannerNow.heightPixels) + " px";
    }
    result.lines.push_back(bannerLine);

    const TowerAdsInterstitials& interstitials = ads.Interstitials();
    const int slot = interstitials.SlotInterstitialId(TowerInterstitialPoint::MATCH_IDLE);
    // The same point is asked for in the Interstitial command, so both give the same earliest
    // time.
    const float nextAt = interstitials.NextShowAllowedAt(TowerInterstitialPoint::MATCH_IDLE);
    j["interstitial"] = {
        {"slot", slot}, {"lastShownAt", interstitials.LastShownTime()}, {"nextAllowedAt", nextAt}};
    result.lines.push_back(
        "  interstitial: " + (slot == 0 ? std::string("slot empty") : "slot " + std::to_string(slot)) +
        ", last shown at " + TowerSimNumberText(interstitials.LastShownTime()) +
        " s, the next may show from " + TowerSimNumberText(nextAt) + " s, " +
        std::to_string(interstitials.PendingDeleteCount()) + " awaiting disposal");

    const TowerAdsRewardedVideo& video = ads.RewardedVideo();
    const int minutes = game->PrefsManager().GetMinutesSinceLastWatchedRewardedVideo();
    j["video"] = {{"state", TowerRewardedVideoLoadStateMethods::GetStringOfType(video.State())},
                  {"nextLoadAttemptAt", video.NextLoadAttemptAt()},
                  {"minutesSinceLastVideo", minutes}};
    // From 99999 minutes up, the count is worded as no video watched yet; the JSON above carries
    // the raw number.
    result.lines.push_back(
        "  rewarded video: " + TowerRewardedVideoLoadStateMethods::GetStringOfType(video.State()) +
        ", next load attempt at " + TowerSimNumberText(video.NextLoadAttemptAt()) + " s, " +
        (minutes >= 99999 ? std::string("none watched yet")
                          : std::to_string(minutes) + " min since the last watched") +
        (game->HasElapsedMinimumTimeToShowRewardedVideo() ? "" : " (too soon for another)"));
    result.lines.push_back("  flow: " +
                           (video.CurrentFlow() ? FlowText(*video.CurrentFlow()) : std::string("none")));
    result.lines.push_back("  last reward: " +
                           (video.LastReward() ? RewardText(*video.LastReward()) : std::string("none")));

    std::string screen = "nothing";
    // The line ends with what can be done next: finish or skip for a video, close for an
    // interstitial. The seconds left are given only while the reward isn't earned.
    if (const std::optional<TowerFullScreenAdvertNow> full = ads.GetFullScreenAdvertNow()) {
        if (full->kind == TowerAdKind::REWARDED_VIDEO) {
            screen = "video " + TextOf(full->creative.title) + ", " +
                     (full->canFinish ? std::string("reward earned, finish")
                                      : std::to_string(full->videoSecondsLeft) + " s left, skip");
        } else {
            screen = "interstitial " + TextOf(full->creative.title) + ", close";
        }
        // The key is missing, not empty, when no advert fills the screen.
        j["fullScreen"] = TowerAdKindMethods::GetStringOfType(full->kind);
    }
    result.lines.push_back("  full screen: " + screen);

    // Billboards belong to a match, so without one the report goes straight on to the client.
    if (TowerCurrentMatch* m = game->CurrentMatch()) {
        for (const TowerBuildingBaseRaw* b :
             m->BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_BILLBOARD)) {
            // Two things can be absent here: the billboard's native slot, and the creative within
            // a slot that has none to show.
            const std::optional<TowerNativeAdvertNow> native = ads.GetNativeOfBillboard(b->buildingId);
            result.lines.push_back(
                "  billboard " + std::to_string(b->buildingId) + ": " +
                (native ? TowerNativeAdsLoadStateMethods::GetStringOfType(native->state) +
                              (native->creative ? " " + TextOf(native->creative->title) : std::string()) +
                              " (revision " + std::to_string(native->revision) + ")"
                        : std::string("no native slot")));
        }
    }
    std::string client = "  local client:";
    // The comma is left out after NATIVE, which reads properly as long as that kind comes last in
    // the array.
    for (const TowerAdKind kind : TowerAdKindMethods::enumTypesArray()) {
        client += " " + TowerAdKindMethods::GetStringOfType(kind) + " " + FillText(adClient.FillRule(kind)) +
                  (kind == TowerAdKind::NATIVE ? "" : ",");
    }
    result.lines.push_back(client + (adClient.isFailingDestroy ? "; destroying fails" : ""));
    return result;
}

// Sets how the local client answers load requests for one advert kind or for all of them. The
// command must bring at least the kind and the fill word, which are read straight away.
TowerSimResult TowerSimSession::AdsClient(const TowerSimCommand& command) {
    const std::string& kindName = command.args[0];
    const std::string& fill = command.args[1];
    const float seconds = command.args.size() > 2 ? static_cast<float>(command.IntArg(2)) : 0.0f;
    // Only "after" needs the third argument. Refusing here, before any rule is touched, keeps a
    // missing delay from passing as 0 seconds.
    if (fill == "after" && command.args.size() < 3) {
        return Refuse("'after' needs the SECONDS after the request");
    }
    std::vector<TowerAdKind> kinds;
    if (kindName == "all") {
        kinds = TowerAdKindMethods::enumTypesArray();
    } else {
        // Whatever isn't one of the three names compared here is taken as NATIVE.
        kinds.push_back(kindName == "banner"         ? TowerAdKind::BANNER
                        : kindName == "interstitial" ? TowerAdKind::INTERSTITIAL
                        : kindName == "video"        ? TowerAdKind::REWARDED_VIDEO
                                                     : TowerAdKind::NATIVE);
    }
    for (const TowerAdKind kind : kinds) {
        if (fill == "always") {
            adClient.SetFill(kind, TowerLocalAdFillMode::ALWAYS);
        } else if (fill == "never") {
            adClient.SetFill(kind, TowerLocalAdFillMode::NEVER);
        } else if (fill == "after") {
            adClient.SetFill(kind, TowerLocalAdFillMode::AFTER_SECONDS, seconds);
        } else if (fill == "fail-next") {
            // A failing next load has its own call and passes no fill mode.
            adClient.FailNextLoad(kind);
        }
    }
    // Destroying is a single switch for the whole client, so the kind makes no difference and the
    // loop above does nothing for this word. No fill word here turns it off again.
    if (fill == "fail-destroy") {
        adClient.isFailingDestroy = true;
    }
    TowerSimResult result;
    result.lines.push_back("local ad client: " + kindName + " " + fill +
                           (fill == "after" ? " " + TowerSimNumberText(seconds) + " s" : ""));
    return result;
}

// The common end of every route that starts a video. It runs the action and turns the outcome into
// a result, with `what` leading the message so the user sees which request it answers.
TowerSimResult TowerSimSession::StartVideo(TowerCurrentMatch& m, const TowerStartRewardedVideoAction& action,
                                           const std::string& what) {
    const TowerActionOutcome outcome = TowerRunAction(action, m);
    if (!outcome.IsDone()) {
        return Refuse(what + ": " + VideoRefusalText(*outcome.refusal));
    }
    // Done doesn't yet mean shown: the action can pass its checks and still report a count of 0
    // when no video came up.
    if (outcome.result.count == 0) {
        return Refuse(what + ": the video could not show after all");
    }
    TowerSimResult result;
    // Relies on the manager holding a current flow once a video shows, which is why the count is
    // tested first.
    result.lines.push_back(what + ": the video shows (" + FlowText(*ads.RewardedVideo().CurrentFlow()) + ")");
    result.json["type"] = TowerRewardedVideoTypeMethods::GetStringOfType(action.rewardedVideoType);
    return result;
}

// Splits into two halves: skip and finish act on a video that already shows, while the other words
// start one. The starting words only fill in the action and leave its running to StartVideo.
TowerSimResult TowerSimSession::Video(const TowerSimCommand& command) {
    const std::string& what = command.args[0];
    const std::string argument = command.ArgOr(1, "");
    const bool needsArgument = what == "billboard" || what == "accelerate" || what == "unlock";
    // One comparison catches both mistakes: "video unlock" lacks its argument (true == true), and
    // "video gems 5" has one too many (false == false).
    if (needsArgument == argument.empty()) {
        return Refuse(needsArgument ? "'video " + what + "' needs the building it is for"
                                    : "'video " + what + "' takes nothing more");
    }
    // Handled before a match is required, so a showing video can be ended without one.
    if (what == "skip" || what == "finish") {
        const bool isSkip = what == "skip";
        // This copy is taken before the video ends, so the messages below can still tell the
        // seconds that were left.
        const std::optional<TowerFullScreenAdvertNow> full = ads.GetFullScreenAdvertNow();
        if (!full || full->kind != TowerAdKind::REWARDED_VIDEO) {
            return Refuse("no video shows");
        }
        // Just one of the two calls is made, and its false means that the video is in the wrong
        // state: already earned for a skip, not yet earned for a finish.
        if (!(isSkip ? ads.SkipVideo() : ads.FinishVideo())) {
            return Refuse(isSkip ? "the reward is earned: finish the video instead"
                                 : "the video has " + std::to_string(full->videoSecondsLeft) + " s left");
        }
        TowerSimResult result;
        result.lines.push_back(isSkip ? "video skipped with " + std::to_string(full->videoSecondsLeft) +
                                            " s left: no reward"
                                      : "video finished");
        return result;
    }
    TowerSimResult result;
    // Without a match, the result goes back as RequireMatch left it.
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    TowerScreenAnalytics screenEvents(game->AnalyticsEventManager());
    TowerStartRewardedVideoAction action;
    if (what == "offer" || what == "reject") {
        // The icon tapped opens the offer's panel; then one of its two buttons.
        if (TowerOpenWatchVideoOfferAction{}.Check(*m)) {
            // Returning before the panel event means that an offer which isn't there reports
            // nothing to analytics.
            return Refuse("no watch-video offer is shown");
        }
        // Events and actions follow the order of a player's taps: the panel is shown, the offer
        // opens, then one button is clicked. Moving them would change the order in which analytics
        // receives them.
        screenEvents.WatchVideoOfferPanelShown();
        TowerOpenWatchVideoOfferAction{}.Execute(*m);
        if (what == "reject") {
            screenEvents.WatchVideoOfferClickedToReject();
            TowerRunAction(TowerDismissWatchVideoOfferAction{}, *m);
            result.lines.push_back("the watch-video offer is rejected");
            return result;
        }
        screenEvents.WatchVideoOfferClickedToWatch();
        action.rewardedVideoType = Type::TOAST_PANEL_REWARDED_VIDEO;
        return StartVideo(*m, action, "watch-video offer");
    }
    if (what == "gems") {
        // Reported before the video is tried, so the shop counts as shown even if the start is
        // refused.
        screenEvents.GemShopShown();
        action.rewardedVideoType = Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS;
        return StartVideo(*m, action, "gem shop");
    }
    if (what == "unlock") {
        action.rewardedVideoType = Type::WATCH_VIDEO_TO_UNLOCK_BUILDING;
        // A building code is text, so this route must return before the number parsing below,
        // which would refuse it.
        action.buildingCode = argument;
        return StartVideo(*m, action, "unlock " + argument);
    }
    // Billboard and accelerate arrive here with an id. An unknown word without an argument does
    // too, and is refused because empty text doesn't parse as a number.
    long long id = 0;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
    // Parsing stops at the first character that isn't a digit, so "12x" yields 12 but ends early
    // and is refused. The wider type lets 3000000000 parse and then fail the range test, instead
    // of being cut down by the cast.
    if (ec != std::errc{} || end != argument.data() + argument.size() || id <= 0 || id > INT32_MAX) {
        return Refuse("'video " + what + "' needs a building id, got '" + argument + "'");
    }
    action.buildingId = static_cast<int>(id);
    action.rewardedVideoType =
        what == "billboard" ? Type::BILLBOARD_REWARDED_VIDEO : Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING;
    return StartVideo(*m, action, what + " " + argument);
}

// With no argument, offers the manager a point where an interstitial may show; with one, whatever
// it says, closes the interstitial that is up.
TowerSimResult TowerSimSession::Interstitial(const TowerSimCommand& command) {
    TowerSimResult result;
    if (!command.args.empty()) {
        if (!ads.CloseInterstitial()) {
            return Refuse("no interstitial shows");
        }
        result.lines.push_back("the interstitial is closed");
        return result;
    }
    if (ads.OnPointThatCanShowInterstitialMidGame()) {
        result.lines.push_back("an interstitial shows");
        result.json["shown"] = true;
        return result;
    }
    const TowerAdsInterstitials& interstitials = ads.Interstitials();
    const float nextAt = interstitials.NextShowAllowedAt(TowerInterstitialPoint::MATCH_IDLE);
    // Not showing is an ordinary answer, not a refusal, so scripts can read it from "shown".
    result.json["shown"] = false;
    // The reason is worked out from the clock: at 40 s with the next allowed at 90 s it is the
    // wait, and once that time has come it is put down to nothing being loaded.
    result.lines.push_back(clock.GetRealtimeSinceStartup() < nextAt
                               ? "no interstitial: the next may show from " + TowerSimNumberText(nextAt) +
                                     " s"
                               : "no interstitial: none is loaded");
    return result;
}

// Compares the video rewards and the tutorial with what was last noticed and adds a notice for
// each difference. The remembered values are updated along with the notice, so calling this again
// without a change adds nothing.
void TowerSimSession::NoticeTutorialAndVideo() {
    const TowerAdsRewardedVideo& video = ads.RewardedVideo();
    // Counting rewards, not comparing them, lets two identical ones in a row both be noticed. If
    // several arrive between two calls, only the last is told.
    if (video.RewardCount() != noticedVideoRewards && video.LastReward()) {
        noticedVideoRewards = video.RewardCount();
        frameNotices.push_back("video reward: " + RewardText(*video.LastReward()));
    }
    // With no step remembered the comparison is unequal, so the first step of an enabled tutorial
    // is announced as well.
    if (tutorial.IsTutorialEnabled() && noticedTutorialStep != tutorial.CurrentStep()) {
        noticedTutorialStep = tutorial.CurrentStep();
        const TowerTutorialStepType step = tutorial.CurrentStep();
        const std::string& waits = tutorial.Guide().waitsFor;
        frameNotices.push_back("tutorial: step " + std::to_string(static_cast<int>(step)) + " " +
                               TowerTutorialStepTypeMethods::GetStringOfType(step) +
                               (waits.empty() ? "" : ", waits for " + waits));
    } else if (!tutorial.IsTutorialEnabled() && noticedTutorialStep) {
        // Forgetting the step makes the ending a single notice, and lets a tutorial that is
        // enabled again announce its step even if it is the same one.
        noticedTutorialStep.reset();
        // A disabled tutorial counts as finished only on its final step; stopping on any other is
        // told as unfinished.
        frameNotices.push_back(tutorial.CurrentStep() == TowerTutorialStepType::STEP_99_TUTORIAL_FINISHED
                                   ? "tutorial: finished"
                                   : "tutorial: ended unfinished");
    }
}
