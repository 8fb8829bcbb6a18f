#pragma once

#include <string_view>

class ITowerAdsPresentation;
class TowerSoundManager;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;
struct TowerFullScreenAdvertNow;

// The game's own full-screen adverts, drawn over everything: the interstitial with its close button,
// and the rewarded video with its countdown and a skip button that pays nothing, then, once the
// countdown is over, the button that collects the reward. Adverts a network draws itself leave it
// hidden. Nothing under it takes a tap while it shows.
class TowerHouseAdvertOverlay {
  public:
    static constexpr std::string_view LAYOUT_NAME = "house_advert";
    static constexpr std::string_view TEMPLATE_NAME = "HouseAdvert";

    // Adds the overlay, hidden, above everything the canvas holds now (load its layout first). Raises
    // TowerError when the canvas lacks the template.
    TowerHouseAdvertOverlay(TowerUiCanvas& canvas, ITowerAdsPresentation& adverts,
                            const TowerTranslationManager& texts, TowerSoundManager& sound);

    // Every frame: what the adverts show now.
    void Update();
    bool IsShowing() const;

    // How the card reads for what shows: the countdown's words, which buttons show.
    static void Fill(TowerUiElement& overlay, const TowerFullScreenAdvertNow& advert,
                     const TowerTranslationManager& texts);

  private:
    ITowerAdsPresentation& adverts;
    const TowerTranslationManager& texts;
    TowerSoundManager& sound;
    TowerUiElement& overlay;
};
