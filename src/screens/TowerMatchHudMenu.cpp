/*
 * Shows one button for each action that is set and, on a click, runs the shared first step before
 * that action; each change of an action rebinds all the buttons.
 */
#include "screens/TowerMatchHudMenu.h"

#include "engine/TowerUiElement.h"
#include "screens/TowerPanelElements.h"

TowerMatchHudMenu::TowerMatchHudMenu(TowerUiElement& root, std::function<void()> before)
    : menu(TowerPanelElements::Find(root, "HudMenu")), beforeEach(std::move(before)) {
    menu.isVisible = false;
    Rebind();
}

// Replaces the whole set, so quests, VIP or settings actions plugged in earlier are lost unless
// included; call it before the single setters.
void TowerMatchHudMenu::SetActions(Actions newActions) {
    actions = std::move(newActions);
    Rebind();
}

void TowerMatchHudMenu::SetOnQuests(std::function<void()> action) {
    actions.onQuests = std::move(action);
    Rebind();
}

void TowerMatchHudMenu::SetOnSettings(std::function<void()> action) {
    actions.onSettings = std::move(action);
    Rebind();
}

void TowerMatchHudMenu::SetOnVip(std::function<void()> action) {
    actions.onVip = std::move(action);
    Rebind();
}

void TowerMatchHudMenu::OpenSettings() const {
    if (actions.onSettings) {
        actions.onSettings();
    }
}

void TowerMatchHudMenu::Rebind() {
    Bind("ButtonBuild", actions.onBuild);
    Bind("ButtonExpand", actions.onExpand);
    Bind("ButtonQuests", actions.onQuests);
    Bind("ButtonVip", actions.onVip);
    Bind("ButtonSettings", actions.onSettings);
    Bind("ButtonShop", actions.onShop);
}

// The click handler holds its own copy of the action, so changing the actions field has no effect
// on a button until Rebind runs. The element found must have a button part.
void TowerMatchHudMenu::Bind(std::string_view path, const std::function<void()>& action) {
    TowerUiElement& button = TowerPanelElements::Find(menu, path);
    button.isVisible = static_cast<bool>(action);
    button.button->onClick = [this, action] {
        if (beforeEach) {
            beforeEach();
        }
        if (action) {
            action();
        }
    };
}

bool TowerMatchHudMenu::IsOpen() const {
    return menu.isVisible;
}

void TowerMatchHudMenu::SetOpen(bool isOpen) {
    menu.isVisible = isOpen;
}

// A top height of 100 puts the menu at 108.
void TowerMatchHudMenu::PlaceBelow(float topHeight) {
    menu.offset.y = topHeight + GAP_BELOW_TOP;
}
