#pragma once

class TowerTranslationManager;
class TowerUiElement;

// Puts the player's words in place of the text keys of a part of a layout, for canvases whose screen
// sets no text resolver of its own.
class TowerLayoutKeyTexts {
  public:
    static void Resolve(TowerUiElement& element, const TowerTranslationManager& texts);
};
