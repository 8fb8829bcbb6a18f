#pragma once

#include <functional>
#include <string>
#include <vector>

class TowerBuildingBaseRaw;
class TowerBuildingTemplate;

// The names of a building's pictures: "{base}_bkg_L{star}", parking spots by their car or their
// reachability, the lobby's two alternating pieces, the empty tile for tile pieces.
class TowerBuildingSpriteNames {
  public:
    enum class ParkingLook { EMPTY, FULL, UNREACHABLE };
    static constexpr int STAR_LEVELS = 4;
    static constexpr int CAR_VARIANTS = 10;
    static constexpr int LOBBY_VARIANTS = 2;

    static std::string Background(const TowerBuildingTemplate& buildingTemplate, int starLevel,
                                  ParkingLook parking, int carVariant, int lobbyVariant);
    // The picture the building shows now.
    static std::string BackgroundOf(const TowerBuildingBaseRaw& building);
    // The name, or when the atlas lacks it the same name at the next lower star level ("_L3" to
    // "_L2" ... "_L0"): higher levels of a picture are optional. The name itself when none exists.
    static std::string WithLowerLevelFallback(const std::string& name,
                                              const std::function<bool(const std::string&)>& exists);
    // Every picture a building of the type may ask for.
    static std::vector<std::string> AllBackgrounds(const TowerBuildingTemplate& buildingTemplate);
};
