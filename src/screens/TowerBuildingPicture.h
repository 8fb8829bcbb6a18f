#pragma once

class TowerBuildingTemplate;
class TowerUiElement;

// A building type's picture in a panel: the element's child "Picture" shows the type as its
// placement ghost does (an elevator's new car, a parking spot with a car), as large as the element
// allows without changing the building's shape.
struct TowerBuildingPicture {
    static void Show(TowerUiElement& frame, const TowerBuildingTemplate& buildingTemplate);
};
