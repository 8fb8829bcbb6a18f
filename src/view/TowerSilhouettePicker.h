#pragma once

#include <span>
#include <vector>

#include "data/TowerBuildingSillhouetteTemplateRaw.h"

class TowerRandom;

// Which figures of people a building (or an elevator car) shows for how full it is: with P people of
// capacity K over L places, about P / K of the places, at least one for anybody inside, never more
// places than there are people, each place once, and one of that place's pictures at random.
class TowerSilhouettePicker {
  public:
    // The templates of one building type and star level, in slot order. The chosen figures come back in
    // slot order. A capacity of 0 or less counts as full, so a building that holds people always shows
    // some; more people than places fills every place.
    static std::vector<const TowerBuildingSillhouetteTemplateRaw*> Pick(
        std::span<const TowerBuildingSillhouetteTemplateRaw> templates, int peopleInside, int capacity,
        TowerRandom& cosmeticRandom);
    // How many places show a figure.
    static int CountOfFigures(int peopleInside, int capacity, int places);
};
