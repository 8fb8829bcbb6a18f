#pragma once

#include <string>

// One picture of people placed on a building of a given star level.
struct TowerBuildingSillhouetteTemplateRaw {
    std::string buildingCode;
    int buildingStarLevel = 0;
    int sillhouetteSlotIndex = 0;  // 0-based
    int spriteNum = 0;
    float spriteFactorX = 0.0f;
    float spriteFactorY = 0.0f;
    float spriteScale = 0.0f;
    bool isBkg = false;
};
