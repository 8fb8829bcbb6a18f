#pragma once

#include <string>

// A rewarded video that unlocks a building type in the open tower once watched to its end. The
// rewarded-video flow plugs in here; the building-information panel knows nothing of adverts.
class ITowerBuildingUnlockVideoOffer {
  public:
    virtual ~ITowerBuildingUnlockVideoOffer() = default;
    // A video is loaded, the minimum time since the last one has passed, and a flow can show it.
    virtual bool IsVideoReady() = 0;
    // Shows a video that unlocks the type when watched; false when none could start, and then
    // nothing changes.
    virtual bool StartVideoToUnlockBuilding(const std::string& buildingType) = 0;
};
