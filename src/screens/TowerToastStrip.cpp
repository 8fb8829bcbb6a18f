#include "screens/TowerToastStrip.h"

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

}  // namespace

TowerToastStrip::TowerToastStrip(TowerUiCanvas& canvas, TowerToastStateManager& toastStates,
                                 const TowerTranslationManager& translations)
    : toasts(toastStates), texts(translations), strip(MakeStrip(canvas)) {}

void TowerToastStrip::Update() {
    const TowerToast* toast = toasts.GetShownToast();
    strip.isVisible = toast != nullptr;
    if (toast == nullptr) {
        return;
    }
    const std::string sprite = toast->isError ? "ui_toast_error" : "ui_toast_info";
    if (strip.image->spriteName != sprite) {
        strip.image->SetSprite("ui", sprite);
    }
    TowerPanelElements::SetText(strip, "Text", ShownText(*toast));
}

std::string TowerToastStrip::ShownText(const TowerToast& toast) const {
    if (toast.actionType == TowerToastActionType::TOWER_UNLOCKED) {
        if (const auto slot = TowerTowerSlotMethods::TryGetTypeFromCode(toast.towerSlot)) {
            return texts.GetTowerUnlockedPhrase(texts.GetTowerName(*slot, 0, false));
        }
    }
    return toast.text;
}
