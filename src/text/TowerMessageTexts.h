#pragma once

// The game's built-in messages in the three languages, one row per message (or per variant of a
// message, "GetOnOffString.On"). The rows hold the raw texts with their "{0}", "{1}" ... placeholders,
// the same ones in every language; TowerMessageBook fills them.

#include <span>
#include <string_view>

#include "text/TowerLocalizedText.h"

class TowerMessageTexts {
  public:
    // Every row, each id once.
    static std::span<const TowerLocalizedText> All();
    // Nothing when there is no row with that id.
    static const TowerLocalizedText* Find(std::string_view id);

  private:
    // The rows, by subject (one source file each).
    static std::span<const TowerLocalizedText> GeneralRows();
    static std::span<const TowerLocalizedText> TutorialRows();
    static std::span<const TowerLocalizedText> TowerRows();
    static std::span<const TowerLocalizedText> BuildingRows();
};
