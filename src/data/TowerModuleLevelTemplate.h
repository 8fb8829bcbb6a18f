#pragma once

#include <string>

// One upgrade level of a module; level 1 is the first upgrade above the base level 0.
struct TowerModuleLevelTemplate {
    std::string moduleCode;
    int moduleLevelSeqNum = 0;  // 1-based
    double constructionPrice = 0.0;
    float constructionTimeSeconds = 0.0f;
    int paramBonusValue = 0;  // percent
    // Bonus of all levels up to and including this one.
    float totalAccumulatedBonusFactor = 1.0f;
    int totalAccumulatedBonusPercent = 0;
};
