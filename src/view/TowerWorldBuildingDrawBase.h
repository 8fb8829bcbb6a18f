#pragma once

#include <vector>

#include "engine/TowerSceneHandle.h"

class TowerBuildingBaseRaw;
class TowerWorldBuilding;
struct TowerWorldViewContext;

// How a building's view draws it now: a plain building, stairs or an escalator, a parking spot, or a
// building site. The view replaces its module whenever the building starts or stops being built or
// upgraded. Every module also keeps the figures of the people inside.
class TowerWorldBuildingDrawBase {
  public:
    enum class Kind { STATIC, STAIRS, PARKING, UNDER_CONSTRUCTION };

    static constexpr float SILHOUETTE_REBUILD_EVERY_SECONDS = 1.5f;

    explicit TowerWorldBuildingDrawBase(TowerWorldBuilding& buildingView) : view(buildingView) {}
    virtual ~TowerWorldBuildingDrawBase() = default;
    TowerWorldBuildingDrawBase(const TowerWorldBuildingDrawBase&) = delete;
    TowerWorldBuildingDrawBase& operator=(const TowerWorldBuildingDrawBase&) = delete;

    virtual Kind GetKind() const = 0;
    // Every frame. True when the building now calls for another module.
    virtual bool UpdateInner(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) = 0;
    // Puts the module's pictures on the view.
    virtual void RefreshBuildingSprites(TowerWorldViewContext& context,
                                        const TowerBuildingBaseRaw& building) = 0;

    // Rebuilds the figures when asked, at most every 1.5 real seconds; none while catching up.
    void UpdateRebuildSilhouettesIfNeeded(TowerWorldViewContext& context,
                                          const TowerBuildingBaseRaw& building);
    void RequestSilhouettesUpdate() { isPendingSilhouettesUpdate = true; }
    void DeleteAllSillhouettesNow(TowerWorldViewContext& context);
    int SilhouetteCount() const { return static_cast<int>(listSillhouetteElems.size()); }
    const std::vector<TowerSceneHandle>& Silhouettes() const { return listSillhouetteElems; }

  protected:
    // Whether the building is a site now: being built, upgraded, or shown rising at the match's start.
    static bool IsSite(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);

    TowerWorldBuilding& view;

  private:
    std::vector<TowerSceneHandle> listSillhouetteElems;
    bool isPendingSilhouettesUpdate = true;
    float lastRebuildSilhouetteTime = -99.0f;
};
