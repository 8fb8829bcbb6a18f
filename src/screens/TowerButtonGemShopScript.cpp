/*
 * Drives one gem pack in the shop, offered either for watching a video or for the tower's money.
 * InitializeElem fixes the pack type, sets up the texts and buttons, and calls Refresh, which can
 * then be repeated to update availability and price. A press goes through the video service or
 * through an action on the current match, and failures reach the player as a sound or a toast.
 */
#include "screens/TowerButtonGemShopScript.h"

#include <string>

#include "core/TowerActionResult.h"
#include "core/TowerBuyGemPackAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerColor.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"
#include "services/ITowerGemShopVideoOffer.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtils.h"

namespace {
constexpr TowerColor PRICE_AFFORDABLE_COLOR{0xFF, 0xFF, 0xFF, 0xFF};
constexpr TowerColor PRICE_TOO_HIGH_COLOR{0xFF, 0xE0, 0x82, 0xFF};
}  // namespace

// Stores the references and callbacks without touching the element; it is set up by
// InitializeElem. closeAllPanels is called without a test and has to be set, while onGemsChanged
// may be empty.
TowerButtonGemShopScript::TowerButtonGemShopScript(TowerUiElement& shopElement,
                                                   TowerScreenServices screenServices, bool isOnMatchScreen,
                                                   std::function<void()> closeAll,
                                                   std::function<void()> gemsChanged)
    : isCurrentScreenMatch(isOnMatchScreen),
      element(shopElement),
      services(screenServices),
      closeAllPanels(std::move(closeAll)),
      onGemsChanged(std::move(gemsChanged)) {}

// Has to run before Refresh means anything, since the stored type selects the branch there. The
// type also decides which of the two buttons is visible.
void TowerButtonGemShopScript::InitializeElem(TowerShopGemPackType refPackType) {
    gemPackType = refPackType;
    const bool isVideo = refPackType == TowerShopGemPackType::PACK_SMALL_VIDEO;
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerPanelElements::SetText(
        element, "Title", TowerGemCountText::Of(TowerShopGemPackTypeMethods::GetAmountOfGems(refPackType)));
    TowerPanelElements::SetText(
        element, "Caption",
        texts.Get(isVideo ? "ELEM_TextShopWatchVideoForGems" : "ELEM_TextShopBuyWithTowerMoney"));
    TowerPanelElements::Find(element, "Picture")
        .image->SetSprite("icons", isVideo ? "gem_pack_video" : "gem_pack_100");
    TowerPanelElements::SetVisible(element, "ButtonWatch", isVideo);
    TowerPanelElements::SetVisible(element, "ButtonBuy", !isVideo);
    // Both buttons get their handler whatever the type; the hidden one simply cannot be pressed.
    // The handlers capture this, so the script must not move or die while the element is in use.
    TowerPanelElements::Find(element, "ButtonWatch").button->onClick = [this] {
        HandleClickedBuyWatchingVideo();
    };
    TowerPanelElements::Find(element, "ButtonBuy").button->onClick = [this] {
        HandleClickedBuyForSoftCurrency();
    };
    Refresh();
}

void TowerButtonGemShopScript::Refresh() {
    TowerGameManager& game = services.game;
    if (gemPackType == TowerShopGemPackType::PACK_SMALL_VIDEO) {
        const bool isReady = services.gemShopVideo.IsVideoReady();
        TowerPanelElements::SetText(element, "ButtonWatch/Text",
                                    isReady
                                        ? game.TranslationManager().GetWatch()
                                        : game.TranslationManager().Get("ELEM_TextShopVideoNotAvailable"));
        // Greyed without a video, but still pressable: the press says why there is none.
        TowerUiElement& button = TowerPanelElements::Find(element, "ButtonWatch");
        const std::string sprite = isReady ? "ui_button_primary" : "ui_button_neutral";
        // The sprites are set again just when the state has changed. The button's normal and
        // pressed looks are changed along with the image, or a press would bring back the old
        // colour; for a ready video the pressed one is "ui_button_primary_pressed".
        if (button.image && button.image->spriteName != sprite) {
            button.image->SetSprite("ui", sprite);
            button.button->normal.folder = "ui";
            button.button->normal.spriteName = sprite;
            button.button->pressed.folder = "ui";
            button.button->pressed.spriteName = sprite + "_pressed";
        }
        return;
    }
    // Read again at each refresh, because the pack's price is not fixed when the element is set
    // up.
    TowerPanelElements::SetText(
        element, "ButtonBuy/Text",
        TowerUtils::GetItemPriceFormattedWithDollarSign(game.GetSmallGemPackSoftCurrencyPrice()));
    // The price warms when the tower cannot pay it; the press still tells why.
    TowerCurrentMatch* match = game.CurrentMatch();
    // Check returns a refusal or nothing, so whatever the reason for refusing, the price takes the
    // warning colour. Having no match counts as being unable to pay.
    const bool canPay = match != nullptr && !TowerBuyGemPackAction{}.Check(*match);
    TowerPanelElements::Find(element, "ButtonBuy/Text").text->color =
        canPay ? PRICE_AFFORDABLE_COLOR : PRICE_TOO_HIGH_COLOR;
}

void TowerButtonGemShopScript::HandleClickedBuyForSoftCurrency() {
    TowerGameManager& game = services.game;
    TowerCurrentMatch* match = game.CurrentMatch();
    // Without a match there is no money to spend, so the press gives the error sound and no toast.
    if (match == nullptr) {
        services.sound.PlaySoundError();
        return;
    }
    // The price is the one of this moment, checked and paid by the action.
    const TowerActionOutcome outcome = TowerRunAction(TowerBuyGemPackAction{}, *match);
    if (!outcome.IsDone()) {
        services.sound.PlaySoundError();
        game.Ports().toasts.ShowErrorToast(game.TranslationManager().GetRefusalText(*outcome.refusal));
        return;
    }
    services.sound.PlaySoundButton();
    // The panels close after a successful purchase, and the gem callback follows once the gems
    // have been paid for. A refusal returns earlier and leaves the shop open for another try.
    closeAllPanels();
    if (onGemsChanged) {
        onGemsChanged();
    }
}

// The panels close before the video is requested, so they are closed even when it cannot start;
// the toast then explains why nothing plays. No gems are added here and onGemsChanged is not
// called: the amount is handed to the video service.
void TowerButtonGemShopScript::HandleClickedBuyWatchingVideo() {
    TowerGameManager& game = services.game;
    closeAllPanels();
    services.sound.PlaySoundButton();
    // Taken from the same source as the title, so the amount requested matches the one shown.
    const int gems = TowerShopGemPackTypeMethods::GetAmountOfGems(TowerShopGemPackType::PACK_SMALL_VIDEO);
    if (!services.gemShopVideo.StartVideoForGems(gems)) {
        game.Ports().toasts.ShowErrorToast(game.TranslationManager().GetVideoNotAvailableRightNow());
    }
}
