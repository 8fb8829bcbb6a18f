#pragma once

#include <string>

#include "ads/TowerAdvertCreative.h"

class TowerTranslationManager;

// The words an advert text shows: a house advert's key in the player's language, or the text a network
// supplied, which the ads manager has already made plain.
class TowerAdvertShownText {
  public:
    static std::string Of(const TowerAdvertText& text, const TowerTranslationManager& texts);
};
