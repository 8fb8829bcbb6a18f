#pragma once

#include <functional>

#include "core/TowerShopGemPackType.h"
#include "screens/TowerScreenServices.h"

class TowerUiElement;

// One offer of the gem shop, on its element ("ShopPack_<pack>"): the pack's gems, its price or its
// video button, and what pressing it does. Every press asks again whether it may go ahead: nothing
// shown when the shop opened is trusted.
class TowerButtonGemShopScript {
  public:
    // closeAllPanels closes the screen's panels; onGemsChanged is told after gems were added.
    TowerButtonGemShopScript(TowerUiElement& element, TowerScreenServices services, bool isCurrentScreenMatch,
                             std::function<void()> closeAllPanels, std::function<void()> onGemsChanged);

    // Shows the pack and binds its buttons.
    void InitializeElem(TowerShopGemPackType refPackType);
    // The labels that change while the shop is open: the video's readiness, the pack's price.
    void Refresh();
    void HandleClickedBuyForSoftCurrency();
    void HandleClickedBuyWatchingVideo();

    TowerShopGemPackType gemPackType = TowerShopGemPackType::PACK_SMALL_VIDEO;
    bool isCurrentScreenMatch = false;

  private:
    TowerUiElement& element;
    TowerScreenServices services;
    std::function<void()> closeAllPanels;
    std::function<void()> onGemsChanged;
};
