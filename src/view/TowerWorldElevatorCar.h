#pragma once

#include <vector>

#include "engine/TowerSceneHandle.h"

class TowerBuildingElevatorBlockRaw;
class TowerElevatorCarRaw;
struct TowerWorldViewContext;

// The view of one elevator car, found by its block's id and its index in the block. Cars stop at
// whole floors once per simulated second; the view glides between them at the block's speed (twice
// that while more than a floor away) and shows its passengers as figures.
class TowerWorldElevatorCar {
  public:
    static constexpr float SNAP_DISTANCE = 0.001f;
    static constexpr float GLIDE_FLOORS = 2.0f;
    // While catching up the figures are rebuilt only once in a while.
    static constexpr int CATCH_UP_FIGURES_EVERY_SECONDS = 200;
    static constexpr int CATCH_UP_FIGURES_AT_SECOND = 3;

    TowerWorldElevatorCar(TowerWorldViewContext& context, const TowerBuildingElevatorBlockRaw& block,
                          const TowerElevatorCarRaw& car);
    void Destroy(TowerWorldViewContext& context);
    void Update(TowerWorldViewContext& context, const TowerBuildingElevatorBlockRaw& block,
                const TowerElevatorCarRaw& car);

    int ElevatorBlockId() const { return elevatorBlockId; }
    int CarIndex() const { return carIndex; }
    TowerSceneHandle Handle() const { return handle; }
    float WorldX() const { return worldPosX; }
    float WorldY() const { return worldPosY; }
    int FigureCount() const { return static_cast<int>(listSillhouetteElems.size()); }
    int ShownPassengers() const { return shownPassengers; }

  private:
    void Redraw(TowerWorldViewContext& context, const TowerBuildingElevatorBlockRaw& block,
                const TowerElevatorCarRaw& car);

    int elevatorBlockId = 0;
    int carIndex = 0;
    TowerSceneHandle handle;
    std::vector<TowerSceneHandle> listSillhouetteElems;
    float worldPosX = 0.0f;
    float worldPosY = 0.0f;
    float worldPosZ = 0.0f;
    int shownPassengers = -1;
    int shownStarLevel = -1;
    bool hasPosition = false;
};
