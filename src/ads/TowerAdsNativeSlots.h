#pragma once

#include <array>
#include <optional>

#include "ads/TowerAdUnitIds.h"
#include "ads/TowerNativeAdDataWithBillboardId.h"

struct TowerAdsContext;
class TowerCurrentMatch;

// Native adverts drawn inside the billboards: one slot per billboard, five at most. Every 3.5 s the
// slots follow the open tower's billboards; each slot asks for an advert, shows it for 65 s and asks
// again (after 20 s without an answer, or 35 s after a failure).
class TowerAdsNativeSlots {
  public:
    static constexpr int SLOT_COUNT = TowerAdUnitIds::NATIVE_UNIT_COUNT;
    static constexpr float FOLLOW_BILLBOARDS_EVERY_SECONDS = 3.5f;
    static constexpr float SLOT_CHECK_EVERY_SECONDS = 1.45f;
    static constexpr float WAIT_LOAD_SECONDS = 20.0f;
    static constexpr float SHOW_LOADED_SECONDS = 65.0f;
    static constexpr float WAIT_AFTER_FAILURE_SECONDS = 35.0f;

    explicit TowerAdsNativeSlots(TowerAdsContext& context);

    // The frame's step: the slots follow the billboards of the open tower (none without one), and
    // each slot runs its timers.
    void Update(const TowerCurrentMatch* match);
    // A slot for the billboard: the first empty one; false when all five are taken.
    bool CreateNativeForBillboard(int matchId, int refBillboardId);
    const TowerNativeAdDataWithBillboardId* GetNativeOfBillboard(int matchId, int refBillboardId) const;
    void OnLoaded(int requestId, const TowerAdvertCreative& creative);
    void OnFailedToLoad(int requestId);
    // Every billboard draws its advert again (collecting native income does this).
    void RedrawAll();

  private:
    void FollowBillboards(const TowerCurrentMatch* match);
    void TickSlot(TowerNativeAdDataWithBillboardId& slot, std::size_t slotIndex, float now);
    void StartOver(TowerNativeAdDataWithBillboardId& slot, float now);
    void DropAdvert(TowerNativeAdDataWithBillboardId& slot);
    TowerNativeAdDataWithBillboardId* SlotOfRequest(int requestId);

    TowerAdsContext& context;
    std::array<std::optional<TowerNativeAdDataWithBillboardId>, SLOT_COUNT> nativeAdsForBillboards;
    float lastFollowedBillboardsTime = -99.0f;
    int lastUsedRequestId = 0;
};
