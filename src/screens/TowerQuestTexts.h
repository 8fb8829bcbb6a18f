#pragma once

#include <string>

class TowerTranslationManager;
struct TowerMatchQuestData;

// The texts the quest panels share.
struct TowerQuestTexts {
    // "Build 6 x Parking Spot" in the player's language.
    static std::string Goal(const TowerTranslationManager& texts, const TowerMatchQuestData& quest);
};
