/*
 * Keeps a stack of hidden panels under one container element and makes at most one of them visible
 * through Show. Visibility on the elements is the only record of what is open: ShownEntry reads it
 * back, and the back key and the background tap act on the entry it finds. The list of entries
 * supplies the names and each panel's options. Show and both ways of dismissing go through
 * CloseAll, so the closed listener hears of them all.
 */
#include "screens/TowerModalPanelContainer.h"

#include <algorithm>

#include "base/TowerError.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerPanelElements.h"

namespace {

TowerUiElement& MakeContainer(TowerUiCanvas& canvas) {
    const std::string name(TowerModalPanelContainer::TEMPLATE_NAME);
    TowerUiElement* container = canvas.Instantiate(name, canvas.Root(), name);
    if (container == nullptr) {
        throw TowerError("layout template missing: " + name);
    }
    container->isVisible = false;
    return *container;
}

}  // namespace

TowerModalPanelContainer::TowerModalPanelContainer(TowerUiCanvas& uiCanvas)
    : canvas(uiCanvas), container(MakeContainer(uiCanvas)) {
    TowerUiElement& background = TowerPanelElements::Find(container, BACKGROUND_NAME);
    // The button part is optional on an element, so it is checked here, before the handler is
    // attached through it.
    if (!background.button) {
        throw TowerError("the modal background is not a button: " + background.Path());
    }
    background.button->onClick = [this] { HandleBackgroundTap(); };
}

TowerUiElement& TowerModalPanelContainer::AddPanel(std::string_view templateName,
                                                   TowerModalPanelOptions options) {
    TowerUiElement* panel = canvas.Instantiate(templateName, container, std::string(templateName));
    if (panel == nullptr) {
        throw TowerError("layout template missing: " + std::string(templateName));
    }
    panel->isVisible = false;
    // Recorded only after the template was made, so a throw leaves no entry whose element is
    // missing.
    panels.push_back({std::string(templateName), std::move(options)});
    return *panel;
}

TowerUiElement& TowerModalPanelContainer::Panel(std::string_view panelName) const {
    return TowerPanelElements::Find(container, panelName);
}

bool TowerModalPanelContainer::Show(std::string_view panelName) {
    const bool isKnown = std::any_of(panels.begin(), panels.end(),
                                     [panelName](const Entry& entry) { return entry.name == panelName; });
    if (!isKnown) {
        return false;
    }
    // This also runs the closed listener, even when one panel replaces another or nothing was
    // open; the listener runs before the new panel becomes visible.
    CloseAll();
    Panel(panelName).isVisible = true;
    container.isVisible = true;
    return true;
}

void TowerModalPanelContainer::CloseAll() {
    for (const Entry& entry : panels) {
        Panel(entry.name).isVisible = false;
    }
    container.isVisible = false;
    // Called last, so a listener that asks IsShowing gets false.
    if (onClosed) {
        onClosed();
    }
}

bool TowerModalPanelContainer::IsShowing() const {
    return container.isVisible;
}

bool TowerModalPanelContainer::IsPanelShowing(std::string_view panelName) const {
    const Entry* shown = ShownEntry();
    return shown != nullptr && shown->name == panelName;
}

std::string TowerModalPanelContainer::ShownPanel() const {
    const Entry* shown = ShownEntry();
    return shown != nullptr ? shown->name : std::string();
}

const TowerModalPanelContainer::Entry* TowerModalPanelContainer::ShownEntry() const {
    // A panel's own flag counts only while the container is visible.
    if (!container.isVisible) {
        return nullptr;
    }
    for (const Entry& entry : panels) {
        if (Panel(entry.name).isVisible) {
            return &entry;
        }
    }
    return nullptr;
}

bool TowerModalPanelContainer::HandleBackKey() {
    if (!IsShowing()) {
        return false;
    }
    const Entry* shown = ShownEntry();
    if (shown != nullptr && shown->options.onBack) {
        // A copy: the action may add or show panels.
        const auto onBack = shown->options.onBack;
        onBack();
    } else {
        CloseAll();
    }
    return true;
}

void TowerModalPanelContainer::HandleBackgroundTap() {
    // The options are read before CloseAll, since afterwards no entry counts as shown.
    const Entry* shown = ShownEntry();
    if (shown == nullptr || shown->options.isClosedByBackgroundTap) {
        CloseAll();
    }
}
