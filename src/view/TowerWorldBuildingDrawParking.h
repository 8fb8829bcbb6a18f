#pragma once

#include "engine/TowerColor.h"
#include "view/TowerWorldBuildingDrawBase.h"

// A parking spot: empty, holding its driver's car, or unreachable (no ramp leads there), when it
// blinks red one simulated second in seven.
class TowerWorldBuildingDrawParking final : public TowerWorldBuildingDrawBase {
  public:
    static constexpr int BLINK_PERIOD_SECONDS = 7;
    static constexpr int BLINK_AT_SECOND = 3;
    static constexpr TowerColor BLINK_COLOR{255, 0, 0, 255};

    using TowerWorldBuildingDrawBase::TowerWorldBuildingDrawBase;

    Kind GetKind() const override { return Kind::PARKING; }
    bool UpdateInner(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) override;
    // The picture and the blink's colour of this second: a refresh in the blinking second keeps it.
    void RefreshBuildingSprites(TowerWorldViewContext& context,
                                const TowerBuildingBaseRaw& building) override;
    static TowerColor BlinkColor(const TowerBuildingBaseRaw& building, int simulationSecond);
};
