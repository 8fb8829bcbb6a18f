#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TowerColor.h"
#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"
#include "view/TowerBuildingLook.h"
#include "view/TowerWorkerSpriteAnim.h"
#include "view/TowerWorldBuildingDrawBase.h"
#include "view/TowerWorldFloorCountdownSign.h"

class TowerBuildingBaseRaw;
class TowerWorldBillboardInner;
struct TowerWorldViewContext;

// The view of one building, found by its id. Every frame the world looks the building up and hands
// it over; the view keeps nothing of it but the id and what it last drew. Its draw module follows the
// building's state, and it redraws when what its pictures depend on changed.
class TowerWorldBuilding {
  public:
    TowerWorldBuilding(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);
    ~TowerWorldBuilding();
    TowerWorldBuilding(const TowerWorldBuilding&) = delete;
    TowerWorldBuilding& operator=(const TowerWorldBuilding&) = delete;

    // Takes the view and everything on it out of the scene.
    void Destroy(TowerWorldViewContext& context);
    void UpdateDrawModule(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);
    void RebuildDrawModule(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);
    void RequestSpriteRefresh() { isPendingRefreshSprite = true; }
    // Asks for new figures now (after a catch-up, when there were none).
    void RebuildAllSilhouettesNow() { drawModule->RequestSilhouettesUpdate(); }

    // The world position of a point given as factors of the building's width and height.
    TowerVec2 GetWorldPositionByFactors(float factorX, float factorY) const;

    // --- What the draw modules put on the view ---
    // Background (and foreground, when the type has one) from the building's sprite codes.
    void ShowBuildingPictures(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building,
                              TowerColor backgroundColor);
    // Bare concrete over the whole piece.
    void ShowFloorPiecePictures(TowerWorldViewContext& context);
    void SetSpriteLayers(TowerWorldViewContext& context, const std::string& background,
                         const std::optional<std::string>& foreground);
    void SetBackgroundColor(TowerWorldViewContext& context, TowerColor color);
    void ShowScaffold(TowerWorldViewContext& context, bool isShown);
    void ShowCountdownSign(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);
    void RemoveWorkers(TowerWorldViewContext& context);
    void AddWorkers(TowerWorldViewContext& context, int count);

    int BuildingId() const { return buildingId; }
    TowerSceneHandle Handle() const { return handle; }
    TowerSceneHandle ForegroundHandle() const { return foreground; }
    float WorldX() const { return worldBuildingX; }
    float WorldY() const { return worldBuildingY; }
    float WorldZ() const { return worldBuildingZ; }
    float Width() const { return worldBuildingWidth; }
    float Height() const { return worldBuildingHeight; }
    const TowerWorldBuildingDrawBase& DrawModule() const { return *drawModule; }
    TowerWorldBuildingDrawBase& DrawModule() { return *drawModule; }
    int WorkerCount() const { return static_cast<int>(listSpriteBuildingWorkers.size()); }
    bool HasCountdownSign() const { return countdownSign.has_value(); }
    const std::string& BackgroundSprite() const { return backgroundSprite; }

  private:
    std::unique_ptr<TowerWorldBuildingDrawBase> BuildDrawModule(TowerWorldViewContext& context,
                                                                const TowerBuildingBaseRaw& building);
    TowerBuildingLook ComputeLook(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) const;
    void UpdateBillboardInner(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building);

    int buildingId = 0;
    TowerSceneHandle handle;
    TowerSceneHandle foreground;
    TowerSceneHandle scaffold;
    std::unique_ptr<TowerWorldBuildingDrawBase> drawModule;
    std::vector<TowerWorkerSpriteAnim> listSpriteBuildingWorkers;
    std::optional<TowerWorldFloorCountdownSign> countdownSign;
    std::unique_ptr<TowerWorldBillboardInner> linkBillboardInner;
    bool isPendingRefreshSprite = true;
    std::optional<TowerBuildingLook> lastLook;
    int lastPeopleInside = -1;
    std::string backgroundSprite;
    float worldBuildingWidth = 1.0f;
    float worldBuildingHeight = 1.0f;
    float worldBuildingX = 0.0f;
    float worldBuildingY = 0.0f;
    float worldBuildingZ = 0.0f;
};
