#pragma once

#include <string_view>

class ITowerAdsPresentation;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;

// The banner across the top of the match screen, for the game's other towers: the local client's
// house banner drawn by the game, as high as the ads manager says the banner is. The top bar moves
// down under it, so the strip never hides the money and gems.
class TowerHouseBannerStrip {
  public:
    static constexpr std::string_view LAYOUT_NAME = "house_banner";
    static constexpr std::string_view TEMPLATE_NAME = "HouseBanner";
    static constexpr std::string_view TOP_BAR_NAME = "TopBar";

    // Adds the strip, hidden, above everything the canvas holds now (load its layout first). Raises
    // TowerError when the canvas lacks the template.
    TowerHouseBannerStrip(TowerUiCanvas& canvas, ITowerAdsPresentation& adverts,
                          const TowerTranslationManager& texts);

    // Every frame: tells the ads the screen's size, then shows the banner or not.
    void Update();
    // The strip's height in layout units (0 while no banner shows).
    float StripHeight() const { return stripHeight; }

  private:
    TowerUiCanvas& canvas;
    ITowerAdsPresentation& adverts;
    const TowerTranslationManager& texts;
    TowerUiElement& strip;
    // The top bar's own distance from the top, kept to add the strip to.
    float topBarOffsetY = 0.0f;
    float stripHeight = 0.0f;
};
