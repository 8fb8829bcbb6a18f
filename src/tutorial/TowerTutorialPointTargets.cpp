#include "tutorial/TowerTutorialPointTargets.h"

#include <string>

#include "base/TowerSharedEnumMethods.h"

std::string TowerTutorialPointTargets::GroupButton(TowerBuildingGroupType group) {
    return "BuildingGroupBar/" + TowerBuildingGroupTypeMethods::GetStringOfType(group);
}
