/*
 * Shows a building type's sprite inside a panel frame, scaled to the largest size that fits while
 * keeping the type's tile proportions.
 */
#include "screens/TowerBuildingPicture.h"

#include <algorithm>

#include "data/TowerBuildingTemplate.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerPanelElements.h"
#include "view/TowerBuildingSpriteNames.h"

void TowerBuildingPicture::Show(TowerUiElement& frame, const TowerBuildingTemplate& buildingTemplate) {
    TowerUiElement& picture = TowerPanelElements::Find(frame, "Picture");
    picture.image->SetSprite("buildings", TowerBuildingSpriteNames::Ghost(buildingTemplate, 0));
    // Tiles are square: the type's size in tiles is its picture's shape.
    const float width = static_cast<float>(std::max(buildingTemplate.tilesWidth, 1));
    // Both sizes are clamped to at least 1 so the divisions below cannot divide by zero.
    const float height = static_cast<float>(std::max(buildingTemplate.tilesHeight, 1));
    // The tighter direction decides: a 4 by 1 type in a 200 by 100 frame gets min(50, 100) = 50
    // per tile, so 200 by 50.
    const float scale = std::min(frame.size.x / width, frame.size.y / height);
    picture.size = {width * scale, height * scale};
}
