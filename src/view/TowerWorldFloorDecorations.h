#pragma once

#include <vector>

#include "view/TowerWorldFloorExtras.h"

class TowerCurrentMatch;
struct TowerWorldViewContext;

// The extras beside every built floor, made once per floor as floors are unlocked, and the floor
// numbers shown or hidden as the player's setting says.
class TowerWorldFloorDecorations {
  public:
    static constexpr float FLOOR_NUMBER_X = 9.166667f;
    static constexpr float ENTRANCE_X = 8.747f;
    static constexpr float ENTRANCE_RAISE = 0.22f;
    static constexpr float LEFT_STAIRS_X = 9.5f;

    explicit TowerWorldFloorDecorations(int totalFloors)
        : floorsGraphicExtras(static_cast<std::size_t>(totalFloors)) {}

    // Adds the extras of unlocked floors that have none yet.
    void Update(TowerWorldViewContext& context);
    void SetFloorNumbersShown(TowerWorldViewContext& context, bool isShown);
    bool AreFloorNumbersShown() const { return isShowingFloorNumbers; }
    const TowerWorldFloorExtras* ExtrasOfFloor(int floorIndex) const;

  private:
    void CreateExtras(TowerWorldViewContext& context, int floorIndex);

    std::vector<TowerWorldFloorExtras> floorsGraphicExtras;
    bool isShowingFloorNumbers = false;
};
