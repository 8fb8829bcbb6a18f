#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/TowerBuildingLook.h"

class TowerBuildingTemplate;

// The names of a building's pictures: "{base}_bkg_L{star}", parking spots by their car or their
// reachability, elevator shafts barred on floors they skip, the lobby's two alternating pieces, the
// empty tile for tile pieces, and the foregrounds drawn over the people inside.
class TowerBuildingSpriteNames {
  public:
    static constexpr int STAR_LEVELS = 4;
    static constexpr int CAR_VARIANTS = 10;
    static constexpr int LOBBY_VARIANTS = 2;
    static constexpr const char* EMPTY_TILE = "worldbuilding_tile_empty_bkg_L0";

    static std::string Background(const TowerBuildingTemplate& buildingTemplate,
                                  const TowerBuildingLook& look);
    // Nothing for a building drawn without a foreground.
    static std::optional<std::string> Foreground(const TowerBuildingTemplate& buildingTemplate,
                                                 int starLevel);
    // The picture of a type at its first star level (the placement ghost shows it).
    static std::string GetBaseBuildingSpriteCode(const TowerBuildingTemplate& buildingTemplate);
    // What the placement ghost of a type shows: an elevator its whole new car and shafts, a parking
    // spot one of its parked cars.
    static std::string Ghost(const TowerBuildingTemplate& buildingTemplate, int carVariant);
    // An elevator car: the elevator's own picture at its star level.
    static std::string ElevatorCar(const TowerBuildingTemplate& elevatorTemplate, int starLevel);
    // The name, or when the atlas lacks it the same name at the next lower star level ("_L3" to
    // "_L2" ... "_L0"): higher levels of a picture are optional. The name itself when none exists.
    static std::string WithLowerLevelFallback(const std::string& name,
                                              const std::function<bool(const std::string&)>& exists);
    // Every picture a building of the type may ask for, its ghost too when the player places it.
    static std::vector<std::string> AllPictures(const TowerBuildingTemplate& buildingTemplate);
};
