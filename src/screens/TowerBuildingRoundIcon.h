#pragma once

class TowerBuildingBaseRaw;
class TowerBuildingTemplate;
class TowerSpriteLibrary;
class TowerUiElement;

// The round picture of a building in the build menu, the bars and the panel: a building as it looks
// now, or a type at its first level (a parking spot with a parked car). The picture keeps its shape:
// as tall as the circle, centred, so a wide room shows its middle.
struct TowerBuildingRoundIcon {
    static constexpr const char* FOLDER = "buildings";

    // icon: an element holding an image named "Picture" that it clips.
    static void Set(TowerUiElement& icon, TowerSpriteLibrary& sprites, const TowerBuildingTemplate& type,
                    const TowerBuildingBaseRaw* building, int carVariant);
};
