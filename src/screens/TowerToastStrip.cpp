/*
 * Draws the toast the manager has on show, asking for it anew every frame and keeping no copy.
 * Update derives the strip's visibility, background, pictogram, button and text from that toast. A
 * tap on the button goes the other way: it takes the toast out of the manager and hands it to the
 * callback the screen has set.
 */
#include "screens/TowerToastStrip.h"

#include <optional>
#include <string>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerToastStateManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerPanelElements.h"

namespace {

TowerUiElement& MakeStrip(TowerUiCanvas& canvas) {
    const std::string name(TowerToastStrip::TEMPLATE_NAME);
    TowerUiElement* strip = canvas.Instantiate(name, canvas.Root(), name);
    if (strip == nullptr || !strip->image) {
        throw TowerError("layout template missing or not an image: " + name);
    }
    strip->isVisible = false;
    return *strip;
}

// Runs every frame, so the sprite is set only when its name differs. The folder is not compared,
// so each element must keep to one folder, as the strip does with "ui" and the icon with "icons".
void SetSpriteIfChanged(TowerUiElement& element, std::string_view folder, std::string_view sprite) {
    if (element.image && element.image->spriteName != sprite) {
        element.image->SetSprite(std::string(folder), std::string(sprite));
    }
}

}  // namespace

// Members are built in the order the class declares them: strip comes before icon and button,
// which are both looked up inside it.
TowerToastStrip::TowerToastStrip(TowerUiCanvas& canvas, TowerToastStateManager& toastStates,
                                 const TowerTranslationManager& translations)
    : toasts(toastStates),
      texts(translations),
      strip(MakeStrip(canvas)),
      icon(TowerPanelElements::Find(strip, "Icon")),
      button(TowerPanelElements::Find(strip, BUTTON_PATH)) {
    if (!button.button) {
        throw TowerError("layout element is not a button: " + button.Path());
    }
    button.button->onClick = [this] { HandleClickedToastActionButton(); };
}

void TowerToastStrip::Update() {
    const TowerToast* toast = toasts.GetShownToast();
    strip.isVisible = toast != nullptr;
    if (toast == nullptr) {
        return;
    }
    SetSpriteIfChanged(strip, "ui", toast->isError ? "ui_toast_error" : "ui_toast_info");
    SetSpriteIfChanged(icon, "icons", IconSpriteOf(*toast));
    // A screen with nothing to go to (the city) shows no button that would do nothing.
    button.isVisible = toast->HasActionButton() && onActionTapped;
    TowerPanelElements::SetText(strip, "Text", ShownText(*toast));
}

void TowerToastStrip::HandleClickedToastActionButton() {
    // The toast goes before its action runs: an action that raises a toast shows that one next.
    const std::optional<TowerToast> taken = toasts.TakeShownToastForAction();
    // Hidden at once, not at the next Update, which shows the strip again if another toast is then
    // up.
    strip.isVisible = false;
    if (taken && onActionTapped) {
        onActionTapped(*taken);
    }
}

std::string_view TowerToastStrip::IconSpriteOf(const TowerToast& toast) {
    switch (toast.actionType) {
        case TowerToastActionType::GO_TO_BUILDING_MENTIONED:
            return "icon_upgrade";
        case TowerToastActionType::GO_TO_FLOOR_MENTIONED:
            return "icon_floor_unreachable";
        case TowerToastActionType::NEW_QUEST_AVAILABLE:
            return "icon_quest";
        case TowerToastActionType::TOWER_UNLOCKED:
            return "icon_unlock";
        case TowerToastActionType::NO_ACTION:
            break;
    }
    // Reached by toasts without an action, where the error flag decides. An error toast with a
    // quest action keeps "icon_quest" and shows its error only by the background Update picks.
    return toast.isError ? "icon_mark_exclamation" : "icon_info";
}

std::string TowerToastStrip::ShownText(const TowerToast& toast) const {
    if (toast.actionType == TowerToastActionType::TOWER_UNLOCKED) {
        // A slot code that matches no tower falls through to the toast's own text.
        if (const auto slot = TowerTowerSlotMethods::TryGetTypeFromCode(toast.towerSlot)) {
            return texts.GetTowerUnlockedPhrase(texts.GetTowerName(*slot, 0, false));
        }
    }
    return toast.text;
}
