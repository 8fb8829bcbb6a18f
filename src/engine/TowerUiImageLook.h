#pragma once

#include <string>

#include "engine/TowerColor.h"
#include "engine/TowerFillMethod.h"
#include "engine/TowerSpriteLibrary.h"

// A sprite stretched over the element, optionally 9-sliced or partly filled.
struct TowerUiImageLook {
    std::string folder;
    std::string spriteName;
    TowerColor tint = TOWER_COLOR_WHITE;
    TowerFillMethod fillMethod = TowerFillMethod::NONE;
    float fillAmount = 1.0f;
    bool isSliced = false;
    // Looked up at the first draw after the name changed.
    TowerSpriteRef resolved;
    // The sprite library's generation it was resolved under; 0 before the first look-up.
    int resolvedGeneration = 0;

    void SetSprite(std::string newFolder, std::string newName) {
        folder = std::move(newFolder);
        spriteName = std::move(newName);
        resolvedGeneration = 0;
    }
};
