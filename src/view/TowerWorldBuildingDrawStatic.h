#pragma once

#include "view/TowerWorldBuildingDrawBase.h"

// A building as it stands, open: its background and foreground at its star level.
class TowerWorldBuildingDrawStatic : public TowerWorldBuildingDrawBase {
  public:
    using TowerWorldBuildingDrawBase::TowerWorldBuildingDrawBase;

    Kind GetKind() const override { return Kind::STATIC; }
    bool UpdateInner(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) override;
    void RefreshBuildingSprites(TowerWorldViewContext& context,
                                const TowerBuildingBaseRaw& building) override;
};
