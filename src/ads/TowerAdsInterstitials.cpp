/*
 * Keeps an interstitial loaded ahead in the slot of each point, shows it when the spacing allows,
 * and destroys it some time later. A slot holds the network client's id, with 0 meaning empty.
 * Loading fills an empty slot; showing moves the id to the pending list and empties the slot; a
 * failed load destroys the id and empties the slot too. Each step runs on its own timer against
 * the same real-time clock.
 */
#include "ads/TowerAdsInterstitials.h"

#include <algorithm>
#include <string>

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerAdsContext.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerGameManager.h"

// Made at second 4, the last show counts as 4 - 270 = -266, so the idle point opens at -266 + 1500
// = 1234.
TowerAdsInterstitials::TowerAdsInterstitials(TowerAdsContext& c, float createdAtSeconds)
    : context(c), lastShownInterstitialTime(createdAtSeconds - FIRST_SHOWN_BEFORE_CREATION_SECONDS) {}

void TowerAdsInterstitials::LoadIfNeeded() {
    const float now = context.Now();
    if (now - lastLoadedInterstitialTime < LOAD_EVERY_SECONDS) {
        return;
    }
    // The try is stamped even when no slot is empty, so a slot freed just afterwards waits up to
    // 23.21 s for its load.
    lastLoadedInterstitialTime = now;
    const auto empty = std::find(loadedInterstitials.begin(), loadedInterstitials.end(), 0);
    if (empty == loadedInterstitials.end()) {
        return;
    }
    *empty = context.client.CreateInterstitial(context.units.interstitialUnitId);
    context.client.LoadInterstitial(*empty);
}

float TowerAdsInterstitials::NextShowAllowedAt(TowerInterstitialPoint point) const {
    const float wait =
        point == TowerInterstitialPoint::MATCH_IDLE
            ? std::max(TIME_SECONDS_PER_INTERSTITIAL_MINIMUM, TIME_SECONDS_PER_INTERSTITIAL_IDLE_IN_GAME)
            : TIME_SECONDS_PER_INTERSTITIAL_MINIMUM;
    return lastShownInterstitialTime + wait;
}

int TowerAdsInterstitials::SlotInterstitialId(TowerInterstitialPoint point) const {
    return loadedInterstitials[static_cast<std::size_t>(point)];
}

bool TowerAdsInterstitials::ShowAtPoint(TowerInterstitialPoint point) {
    const float now = context.Now();
    if (now < NextShowAllowedAt(point)) {
        return false;
    }
    int& slot = loadedInterstitials[static_cast<std::size_t>(point)];
    // A refusal here changes neither the slot nor the spacing, so the point can be tried again as
    // soon as the load is complete.
    if (slot == 0 || !context.client.IsInterstitialLoaded(slot)) {
        return false;
    }
    context.game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::SHOW_INTERSTITIAL_MATCH_IDLE);
    lastShownInterstitialTime = now;
    // The id must reach the pending list before the slot is zeroed below, or nothing would be left
    // to destroy it by. One deadline serves the whole list: a show at second 2000 makes it due at
    // 2300, before the 450 s spacing lets another show move it.
    pendingDeleteInterstitials.push_back(slot);
    nextDeleteInterstitialTime = now + DISPOSE_AFTER_SECONDS;
    context.client.ShowInterstitial(slot);
    slot = 0;
    return true;
}

void TowerAdsInterstitials::DisposeOfOldOnes() {
    if (pendingDeleteInterstitials.empty() || context.Now() < nextDeleteInterstitialTime) {
        return;
    }
    for (const int interstitial : pendingDeleteInterstitials) {
        // An id whose destruction fails is reported once and then dropped with the rest, not tried
        // again.
        if (!context.client.DestroyInterstitial(interstitial)) {
            context.ReportError("ERROR_DELETING_OLD_INTERSTITIAL");
        }
    }
    pendingDeleteInterstitials.clear();
}

void TowerAdsInterstitials::OnFailedToLoad(int interstitialId) {
    hasCalledOnInterstitialFailedToLoad = true;
    for (int& slot : loadedInterstitials) {
        if (slot == interstitialId && slot != 0) {
            // A failed advert left in its slot would keep the loader, which fills only empty slots,
            // from ever asking for another.
            context.Log("(NonExcep) interstitial failed to load: its slot is free for the next load");
            if (!context.client.DestroyInterstitial(slot)) {
                context.ReportError("ERROR_DELETING_OLD_INTERSTITIAL");
            }
            slot = 0;
        }
    }
}
