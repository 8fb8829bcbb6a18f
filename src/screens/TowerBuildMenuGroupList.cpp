/*
 * Collects the building types of one group that the player may still build, then moves the locked
 * ones to the end.
 */
#include "screens/TowerBuildMenuGroupList.h"

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"

std::vector<std::string> TowerBuildMenuGroupList::Of(const TowerCurrentMatch& match,
                                                     TowerBuildingGroupType group) {
    std::vector<std::string> types;
    for (const TowerBuildingTemplate& type : match.config.GetBuildingTemplatesList()) {
        if (type.buildingGroup != group || !type.isBuildableByPlayer) {
            continue;
        }
        if (type.maxBuildingCount == 1 && match.GetBuildingCount(type.buildingType, false) > 0) {
            continue;
        }
        types.push_back(type.buildingType);
    }
    // A plain partition could shuffle the configuration's order; here locked A, open B, locked C,
    // open D become B, D, A, C.
    std::stable_partition(types.begin(), types.end(),
                          [&match](const std::string& code) { return match.IsBuildingTypeUnlocked(code); });
    return types;
}
