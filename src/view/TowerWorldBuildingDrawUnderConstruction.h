#pragma once

#include "engine/TowerColor.h"
#include "view/TowerWorldBuildingDrawBase.h"

// A building site: a building going up or being upgraded (tinted, behind scaffolding, with workers),
// or a piece of a floor being built (bare concrete, scaffolding, workers, and in the floor's middle
// the countdown sign).
class TowerWorldBuildingDrawUnderConstruction final : public TowerWorldBuildingDrawBase {
  public:
    static constexpr TowerColor SITE_TINT{255, 200, 200, 255};
    // One tile piece (of a floor being built, or of the tower rising at the match's start) in this
    // many has a worker on it.
    static constexpr int FLOOR_PIECES_PER_WORKER = 4;

    using TowerWorldBuildingDrawBase::TowerWorldBuildingDrawBase;

    Kind GetKind() const override { return Kind::UNDER_CONSTRUCTION; }
    bool UpdateInner(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) override;
    void RefreshBuildingSprites(TowerWorldViewContext& context,
                                const TowerBuildingBaseRaw& building) override;
    // How many workers a site gets: half its width up to its width (at least one on a building), and
    // one tile piece in four.
    static int WorkersFor(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building, int width);
};
