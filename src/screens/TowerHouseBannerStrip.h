#pragma once

#include <string_view>

class ITowerAdsPresentation;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;

// The banner for the game's other towers: the local client's house banner, drawn by the game as high
// as the ads manager says the banner is, in the place the match screen leaves for it under its top bar
// (its banner strip). A screen without such a place has it across its top.
class TowerHouseBannerStrip {
  public:
    static constexpr std::string_view LAYOUT_NAME = "house_banner";
    static constexpr std::string_view TEMPLATE_NAME = "HouseBanner";
    static constexpr std::string_view PLACE_NAME = "BannerStrip";

    // Adds the banner, hidden, into the screen's banner strip, or above everything the canvas holds now
    // (load its layout first). Raises TowerError when the canvas lacks the template.
    TowerHouseBannerStrip(TowerUiCanvas& canvas, ITowerAdsPresentation& adverts,
                          const TowerTranslationManager& texts);

    // Every frame: tells the ads the screen's size, then shows the banner or not.
    void Update();
    // The game draws a house banner now (the screen opens its banner strip for it).
    bool IsDrawingBanner() const { return isDrawingBanner; }

  private:
    TowerUiCanvas& canvas;
    ITowerAdsPresentation& adverts;
    const TowerTranslationManager& texts;
    TowerUiElement& strip;
    bool isDrawingBanner = false;
};
