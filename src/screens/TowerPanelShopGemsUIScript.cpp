/*
 * Runs the gem shop's panel, which has two faces sharing one frame: the offers and the notice of
 * how many gems are missing. Either way in reports the shop as shown, opens the panel, rebuilds
 * the offers and leaves one face visible. Each offer is an element made from a template plus a
 * script that drives it; the scripts are owned here and refreshed by Update while the panel shows.
 * Offers are built only on the match screen.
 */
#include "screens/TowerPanelShopGemsUIScript.h"

#include <string>

#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerButtonGemShopScript.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerTextTemplate.h"

namespace {
constexpr std::string_view OFFERS_PATH = "Offers";
constexpr std::string_view MISSING_GEMS_PATH = "MissingGems";
}  // namespace

TowerPanelShopGemsUIScript::TowerPanelShopGemsUIScript(TowerUiCanvas& uiCanvas,
                                                       TowerModalPanelContainer& modal,
                                                       TowerScreenServices screenServices,
                                                       bool isOnMatchScreen,
                                                       std::function<void()> gemsChanged)
    : canvas(uiCanvas),
      panels(modal),
      services(screenServices),
      isCurrentScreenMatch(isOnMatchScreen),
      onGemsChanged(std::move(gemsChanged)),
      panel(modal.AddPanel(PANEL_NAME)) {
    // Each face has its own way to close, and both lead to the same handler so that they sound and
    // behave alike.
    TowerPanelElements::Find(panel, "ButtonClose").button->onClick = [this] { HandleClickCloseAllPanels(); };
    TowerPanelElements::Find(panel, "MissingGems/ButtonOk").button->onClick = [this] {
        HandleClickCloseAllPanels();
    };
}

// Defined here, where the included header gives the full type of the scripts; destroying them
// through unique_ptr needs it.
TowerPanelShopGemsUIScript::~TowerPanelShopGemsUIScript() = default;

void TowerPanelShopGemsUIScript::ShowPanelShopPremiumCurrency() {
    SendShowShopEvent();
    panels.Show(PANEL_NAME);
    // Both faces are set each time, as the panel may have been left showing the other one.
    TowerPanelElements::SetVisible(panel, MISSING_GEMS_PATH, false);
    TowerPanelElements::SetVisible(panel, OFFERS_PATH, true);
    RebuildElements();
}

// The caller passes the shortfall, not the price: the number goes into the text as given.
void TowerPanelShopGemsUIScript::ShowPanelMissingGems(int missingGems) {
    SendShowShopEvent();
    panels.Show(PANEL_NAME);
    // The offers are rebuilt although they are about to be hidden, which also replaces those of an
    // earlier opening.
    RebuildElements();
    TowerPanelElements::SetVisible(panel, OFFERS_PATH, false);
    TowerPanelElements::SetVisible(panel, MISSING_GEMS_PATH, true);
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerPanelElements::SetText(panel, "MissingGems/Title", texts.GetNotEnoughGems());
    TowerPanelElements::SetText(
        panel, "MissingGems/Missing",
        TowerTextTemplate::Fill(texts.Get("ELEM_TextShopGemsMissing"), {std::to_string(missingGems)}));
}

void TowerPanelShopGemsUIScript::Update() {
    // The scripts outlive the closing of the panel, so without this check they would go on
    // refreshing while hidden.
    if (!panels.IsPanelShowing(PANEL_NAME)) {
        return;
    }
    for (const auto& element : elements) {
        element->Refresh();
    }
}

void TowerPanelShopGemsUIScript::RebuildElements() {
    TowerUiElement& offers = TowerPanelElements::Find(panel, OFFERS_PATH);
    // The scripts were built around the child elements, so they go first; the other order would
    // leave them, for a moment, referring to elements already removed.
    elements.clear();
    offers.ClearChildren();
    // On the city screen no tower is open: nothing to pay with and nowhere to watch.
    if (isCurrentScreenMatch) {
        for (const TowerShopGemPackType pack : TowerShopGemPackTypeMethods::enumTypesArray()) {
            InstantiateShopPremiumCurrencyElem(pack);
        }
    }
}

void TowerPanelShopGemsUIScript::InstantiateShopPremiumCurrencyElem(TowerShopGemPackType refPackType) {
    TowerUiElement& offers = TowerPanelElements::Find(panel, OFFERS_PATH);
    // The pack's own string makes the name, so each pack's element can be told apart in the tree.
    const std::string name = "ShopPack_" + TowerShopGemPackTypeMethods::GetStringOfType(refPackType);
    TowerUiElement* element = canvas.Instantiate(PACK_TEMPLATE_NAME, offers, name);
    // A missing template stops here with its name in the error, before the null pointer is
    // dereferenced for the script.
    if (element == nullptr) {
        throw TowerError("layout template missing: " + std::string(PACK_TEMPLATE_NAME));
    }
    // The script is handed the means to close the panels and to report changed gems, so it needs
    // to know neither the container nor the screen.
    auto script = std::make_unique<TowerButtonGemShopScript>(
        *element, services, isCurrentScreenMatch, [this] { panels.CloseAll(); }, onGemsChanged);
    script->InitializeElem(refPackType);
    // Moving the script into the list keeps it alive after this method returns and puts it within
    // reach of Update.
    elements.push_back(std::move(script));
}

void TowerPanelShopGemsUIScript::HandleClickCloseAllPanels() {
    // The match screen closes its panels silently; elsewhere closing sounds like any button.
    if (!isCurrentScreenMatch) {
        services.sound.PlaySoundButton();
    }
    panels.CloseAll();
}

bool TowerPanelShopGemsUIScript::IsShowing() const {
    return panels.IsPanelShowing(PANEL_NAME);
}

// Shared by both ways in, so the missing gems notice counts as a view of the shop too.
void TowerPanelShopGemsUIScript::SendShowShopEvent() {
    services.game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::SHOW_PREMIUM_CURRENCY_SHOP);
}
