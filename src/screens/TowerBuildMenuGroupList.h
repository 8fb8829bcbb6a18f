#pragma once

#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"

class TowerCurrentMatch;

// The building types the build menu offers for a group: the group's types the player builds, in the
// configuration's order, without a one-of-a-kind type the tower already has, and with the types still
// locked in this tower after the unlocked ones (each part keeping its order).
struct TowerBuildMenuGroupList {
    static std::vector<std::string> Of(const TowerCurrentMatch& match, TowerBuildingGroupType group);
};
