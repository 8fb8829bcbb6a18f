#pragma once

#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "data/TowerModuleLevelTemplate.h"

// A building module and its generated upgrade levels.
struct TowerModuleTemplate {
    std::string moduleCode;
    TowerModuleBonusType moduleBonusType = TowerModuleBonusType::MODBONUS_INCOME;
    std::string moduleName;                              // filled by the translation manager
    std::vector<TowerModuleLevelTemplate> moduleLevels;  // level 1 first
    bool isBonusMultiplication = false;                  // income bonuses multiply, the others add
};
