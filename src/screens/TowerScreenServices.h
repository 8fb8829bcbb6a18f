#pragma once

class ITowerAdsPresentation;
class ITowerGemShopVideoOffer;
class TowerGameManager;
class TowerMatchSaves;
class TowerSoundManager;
class TowerToastStateManager;
class TowerTutorialManager;

// What the screens reach of the game besides the engine: the game manager (and through it the open
// match and the preferences), the saves (leaving a tower saves at once), the sound, the toasts the
// screens show (raised through the game's toast port) and the gem shop's video offer; the adverts the
// match screen draws and the tutorial it presents, when the game has them.
struct TowerScreenServices {
    TowerGameManager& game;
    TowerMatchSaves& saves;
    TowerSoundManager& sound;
    TowerToastStateManager& toasts;
    ITowerGemShopVideoOffer& gemShopVideo;
    ITowerAdsPresentation* adverts = nullptr;
    TowerTutorialManager* tutorial = nullptr;
};
