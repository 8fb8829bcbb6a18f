/*
 * Gives billboards of the open match an advert slot each and runs every slot through a cycle of
 * request, wait, show and start again. Following the billboards creates and releases slots, while
 * ticking moves a slot on when its time in a state is up. Answers from the network are matched to
 * a slot by request id, where 0 means no request. Each slot carries a revision that rises when its
 * advert arrives, is dropped at the end of a cycle or must be redrawn.
 */
#include "ads/TowerAdsNativeSlots.h"

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerAdsContext.h"
#include "ads/TowerAdvertPlainText.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {
using State = TowerNativeAdsLoadState;

// A billboard that is gone from the match, marked deleted or of another kind by now loses its
// slot.
bool IsStandingBillboard(const TowerCurrentMatch& match, int buildingId) {
    const TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    return b != nullptr && !b->Deleted() &&
           b->InnerType() == TowerBuildingInnerMechanicsType::INNER_BILLBOARD;
}
}  // namespace

TowerAdsNativeSlots::TowerAdsNativeSlots(TowerAdsContext& c) : context(c) {}

void TowerAdsNativeSlots::Update(const TowerCurrentMatch* match) {
    const float now = context.Now();
    // The last time starts at -99, so the first update follows the billboards at once. After a
    // match closes, its slots can remain for up to 3.5 s, until the next pass.
    if (now - lastFollowedBillboardsTime >= FOLLOW_BILLBOARDS_EVERY_SECONDS) {
        lastFollowedBillboardsTime = now;
        FollowBillboards(match);
    }
    for (std::size_t i = 0; i < nativeAdsForBillboards.size(); ++i) {
        if (nativeAdsForBillboards[i]) {
            TickSlot(*nativeAdsForBillboards[i], i, now);
        }
    }
}

// Slots are released before new ones are handed out, so a billboard built after another was
// removed can take over its place in the same pass.
void TowerAdsNativeSlots::FollowBillboards(const TowerCurrentMatch* match) {
    for (auto& slot : nativeAdsForBillboards) {
        if (slot && (match == nullptr || slot->matchId != match->matchId ||
                     !IsStandingBillboard(*match, slot->refBillboardId))) {
            // The advert is dropped first because the reset forgets the request id needed to
            // destroy it.
            DropAdvert(*slot);
            slot.reset();
        }
    }
    if (match == nullptr) {
        return;
    }
    for (const TowerBuildingBaseRaw* b :
         match->BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_BILLBOARD)) {
        // A billboard that already has a slot keeps it, with its timers running. One that finds
        // all slots taken is tried again on the next pass.
        if (!b->Deleted() && GetNativeOfBillboard(match->matchId, b->buildingId) == nullptr) {
            CreateNativeForBillboard(match->matchId, b->buildingId);
        }
    }
}

bool TowerAdsNativeSlots::CreateNativeForBillboard(int matchId, int refBillboardId) {
    for (auto& slot : nativeAdsForBillboards) {
        if (!slot) {
            slot.emplace();
            slot->matchId = matchId;
            slot->refBillboardId = refBillboardId;
            return true;
        }
    }
    return false;
}

// The pointer leads into the slot array itself, so it must not be kept beyond the pass that may
// release the slot.
const TowerNativeAdDataWithBillboardId* TowerAdsNativeSlots::GetNativeOfBillboard(int matchId,
                                                                                  int refBillboardId) const {
    for (const auto& slot : nativeAdsForBillboards) {
        if (slot && slot->matchId == matchId && slot->refBillboardId == refBillboardId) {
            return &*slot;
        }
    }
    return nullptr;
}

// States change just on these checks, 1.45 s or more apart, so the waits round up. With a request
// at 0 and checks exactly on time, the 20 s limit is noticed at the fourteenth check, 20.3 s, and
// the new request goes out at the next, 21.75 s.
void TowerAdsNativeSlots::TickSlot(TowerNativeAdDataWithBillboardId& slot, std::size_t slotIndex, float now) {
    if (now - slot.lastCheckedNativeAdsLoadTime < SLOT_CHECK_EVERY_SECONDS) {
        return;
    }
    slot.lastCheckedNativeAdsLoadTime = now;
    const float inState = now - slot.lastNativeAdsStateChangeTime;
    switch (slot.currentNativeAdsLoadState) {
        case State::NOT_STARTED:
            DropAdvert(slot);
            slot.currentNativeAdsLoadState = State::WAITING_LOAD_CALLBACK;
            slot.lastNativeAdsStateChangeTime = now;
            // Ids rise from 1 and are not reused for a later request, so an old answer cannot be
            // taken for a new one. The unit id goes by the slot's position, which stays below the
            // number of native units.
            slot.requestId = ++lastUsedRequestId;
            context.client.LoadNativeAd(slot.requestId, context.units.nativeUnitIds[slotIndex]);
            return;
        case State::WAITING_LOAD_CALLBACK:
            if (inState >= WAIT_LOAD_SECONDS) {
                StartOver(slot, now);
            }
            return;
        case State::LOADED_SUCCESS:
            if (inState >= SHOW_LOADED_SECONDS) {
                StartOver(slot, now);
            }
            return;
        case State::FAILED_LOAD_WAITING_MINUTE:
            if (inState >= WAIT_AFTER_FAILURE_SECONDS) {
                StartOver(slot, now);
            }
            return;
    }
}

void TowerAdsNativeSlots::StartOver(TowerNativeAdDataWithBillboardId& slot, float now) {
    DropAdvert(slot);
    slot.currentNativeAdsLoadState = State::NOT_STARTED;
    slot.lastNativeAdsStateChangeTime = now;
    ++slot.revision;
}

// Can be called on a slot without a request: the test for 0 keeps the client from being asked to
// destroy nothing.
void TowerAdsNativeSlots::DropAdvert(TowerNativeAdDataWithBillboardId& slot) {
    if (slot.requestId != 0) {
        context.client.DestroyNativeAd(slot.requestId);
    }
    slot.requestId = 0;
    slot.currentLoadedNativeAd.reset();
}

// A slot matches just while it waits. After a time-out its id is 0 or a newer one, so the late
// answer finds no slot.
TowerNativeAdDataWithBillboardId* TowerAdsNativeSlots::SlotOfRequest(int requestId) {
    for (auto& slot : nativeAdsForBillboards) {
        if (slot && requestId != 0 && slot->requestId == requestId &&
            slot->currentNativeAdsLoadState == State::WAITING_LOAD_CALLBACK) {
            return &*slot;
        }
    }
    return nullptr;
}

void TowerAdsNativeSlots::OnLoaded(int requestId, const TowerAdvertCreative& creative) {
    TowerNativeAdDataWithBillboardId* slot = SlotOfRequest(requestId);
    if (slot == nullptr) {
        // An answer to a request given up on: the advert is not wanted any more.
        context.client.DestroyNativeAd(requestId);
        return;
    }
    slot->currentNativeAdsLoadState = State::LOADED_SUCCESS;
    // The state's clock restarts here, so the 65 s of showing count from the answer and not from
    // the request.
    slot->lastNativeAdsStateChangeTime = context.Now();
    slot->currentLoadedNativeAd = TowerAdvertPlainText::FromSuppliedCreative(creative);
    ++slot->revision;
}

void TowerAdsNativeSlots::OnFailedToLoad(int requestId) {
    TowerNativeAdDataWithBillboardId* slot = SlotOfRequest(requestId);
    if (slot == nullptr) {
        return;
    }
    slot->currentNativeAdsLoadState = State::FAILED_LOAD_WAITING_MINUTE;
    slot->lastNativeAdsStateChangeTime = context.Now();
    slot->currentLoadedNativeAd.reset();
    // With the id cleared, the drop that follows the 35 s pause makes no destroy call for the
    // failed request.
    slot->requestId = 0;
}

// Raising the revision alone marks the adverts for redrawing; their states and timers carry on
// untouched.
void TowerAdsNativeSlots::RedrawAll() {
    for (auto& slot : nativeAdsForBillboards) {
        if (slot) {
            ++slot->revision;
        }
    }
}
