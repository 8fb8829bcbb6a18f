/*
 * Shows one modal panel for any notice: Show stores the content, writes it into the panel's
 * elements and then has the container open the panel. The three buttons are bound once, in the
 * constructor, to handlers that read the stored content at the moment of the tap, so a new notice
 * needs no new binding. Because the same elements served the notice before, Show sets each
 * condition's outcome both ways instead of relying on a fresh panel.
 */
#include "screens/TowerToastNoticePanel.h"

#include <utility>

#include "base/TowerError.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"

namespace {

void BindButton(const TowerUiElement& panel, std::string_view path, std::function<void()> onClick) {
    TowerUiElement& element = TowerPanelElements::Find(panel, path);
    if (!element.button) {
        throw TowerError("layout element is not a button: " + element.Path());
    }
    element.button->onClick = std::move(onClick);
}

// An empty name hides the element and leaves its last sprite in it; an element without an image is
// only shown or hidden.
void SetSprite(const TowerUiElement& panel, std::string_view path, const std::string& sprite) {
    TowerUiElement& element = TowerPanelElements::Find(panel, path);
    element.isVisible = !sprite.empty();
    if (element.image && !sprite.empty()) {
        element.image->SetSprite("icons", sprite);
    }
}

}  // namespace

TowerToastNoticePanel::TowerToastNoticePanel(TowerModalPanelContainer& modal)
    : panels(modal), panel(modal.AddPanel(PANEL_NAME)) {
    // The callbacks capture this, so the object has to stay alive for as long as the buttons can
    // be tapped.
    BindButton(panel, "ButtonClose", [this] { panels.CloseAll(); });
    BindButton(panel, "ButtonPrimary", [this] { HandlePrimary(); });
    BindButton(panel, "ButtonSecondary", [this] { HandleSecondary(); });
}

void TowerToastNoticePanel::Show(TowerToastNoticeContent content) {
    shown = std::move(content);
    TowerPanelElements::SetText(panel, "Title", shown.title);
    // The background has a default name, so it is tied to the picture here: no picture, no empty
    // circle.
    SetSprite(panel, "Picture", shown.picture.empty() ? "" : shown.pictureBackground);
    SetSprite(panel, "Picture/Icon", shown.picture);
    // A building's own picture is the screen's to draw (ShowBuildingPicture).
    TowerPanelElements::SetVisible(panel, "BuildingIcon", false);
    TowerPanelElements::SetText(panel, "Body", shown.body);
    // A prize with nothing in it shows no prize block.
    const bool hasPrize = !shown.prizeTitle.empty() && (!shown.moneyText.empty() || !shown.gemsText.empty());
    TowerPanelElements::SetVisible(panel, "Prize", hasPrize);
    TowerPanelElements::SetText(panel, "Prize/Title", shown.prizeTitle);
    const bool hasMoney = hasPrize && !shown.moneyText.empty();
    const bool hasGems = hasPrize && !shown.gemsText.empty();
    TowerPanelElements::SetVisible(panel, "Prize/Money", hasMoney);
    TowerPanelElements::SetVisible(panel, "Prize/Gems", hasGems);
    TowerPanelElements::SetText(panel, "Prize/Money/Text", shown.moneyText);
    SetSprite(panel, "Prize/Money/Icon", shown.moneyIcon);
    TowerPanelElements::SetText(panel, "Prize/Gems/Text", shown.gemsText);
    // Both lines side by side; one alone in the middle.
    const bool isPair = hasMoney && hasGems;
    // A pair sits at -95 and 95. The zero matters too: it clears the shift an earlier pair left
    // behind.
    TowerPanelElements::Find(panel, "Prize/Money").offset.x = isPair ? -PRIZE_LINE_OFFSET : 0.0f;
    TowerPanelElements::Find(panel, "Prize/Gems").offset.x = isPair ? PRIZE_LINE_OFFSET : 0.0f;
    const bool hasSecondary = !shown.secondaryText.empty();
    TowerPanelElements::SetText(panel, "ButtonPrimary/Text", shown.primaryText);
    TowerPanelElements::SetVisible(panel, "ButtonSecondary", hasSecondary);
    TowerPanelElements::SetText(panel, "ButtonSecondary/Text", shown.secondaryText);
    // With two buttons the main one moves to 115, on the right, and the second stays at -115; the
    // second never shows alone, so its place is fixed.
    TowerPanelElements::Find(panel, "ButtonPrimary").offset.x = hasSecondary ? BUTTON_PAIR_OFFSET : 0.0f;
    TowerPanelElements::Find(panel, "ButtonSecondary").offset.x = -BUTTON_PAIR_OFFSET;
    panels.Show(PANEL_NAME);
}

TowerUiElement& TowerToastNoticePanel::ShowBuildingPicture() {
    // Show hides the building's icon again, so this has to be called after each Show that needs
    // it.
    TowerPanelElements::SetVisible(panel, "Picture", false);
    TowerUiElement& icon = TowerPanelElements::Find(panel, "BuildingIcon");
    icon.isVisible = true;
    return icon;
}

bool TowerToastNoticePanel::IsShowing() const {
    return panels.IsPanelShowing(PANEL_NAME);
}

void TowerToastNoticePanel::HandlePrimary() {
    // A copy: the action may open the panel again with new content.
    const std::function<void()> action = shown.onPrimary;
    // Closing comes before the action; the other way round, a panel the action opens would be
    // closed at once.
    panels.CloseAll();
    if (action) {
        action();
    }
}

void TowerToastNoticePanel::HandleSecondary() {
    const std::function<void()> action = shown.onSecondary;
    panels.CloseAll();
    if (action) {
        action();
    }
}
