/*
 * Turns a tower slot, a restart count and an affordability flag into the texts of a locked tower's
 * panel. Fill looks up the slot before this one for the unlock hint, then this slot's own price,
 * and writes both by element name. The caller decides whether the price is affordable; here that
 * only picks its colour. Nothing is remembered between calls, so a later Fill replaces what an
 * earlier one wrote.
 */
#include "screens/TowerCityTowerLockedPanel.h"

#include <string>

#include "core/TowerTranslationManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "data/TowerTowerSlotInfoRaw.h"
#include "engine/TowerColor.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"

namespace {
constexpr TowerColor PRICE_AFFORDABLE_COLOR{0xFF, 0xFF, 0xFF, 0xFF};
constexpr TowerColor PRICE_TOO_HIGH_COLOR{0xFF, 0xE0, 0x82, 0xFF};
}  // namespace

void TowerCityTowerLockedPanel::Fill(TowerTowerSlot slot, int numRestarts, bool canAfford) {
    using E = TowerPanelElements;
    E::SetText(panel, "Title", texts.GetTowerIsLockedTitle(slot, numRestarts));
    // The tower before this one unlocks it when it reaches its floor; shown counted from the ground.
    std::string howTo;
    if (slot != TowerTowerSlot::TOWER_01) {
        const auto previous = static_cast<TowerTowerSlot>(static_cast<int>(slot) - 1);
        if (const auto& previousInfo = config.GetTowerSlotInfo(previous)) {
            const TowerTowerDefsRaw& previousTower = config.GetTowerDef(previousInfo->towerTemplateId);
            // Both values are floor indices, so the ground floor's index is taken off: unlock
            // index 14 with the ground floor at index 4 is passed on as 10.
            howTo = texts.GetTowerLockedHowToUnlock(
                previousInfo->floorIndexToUnlockNextTower - previousTower.indexOfGroundFloor, previous);
        }
    }
    E::SetVisible(panel, "HowToUnlock", !howTo.empty());
    E::SetText(panel, "HowToUnlock", howTo);
    const auto& slotInfo = config.GetTowerSlotInfo(slot);
    // A slot without info shows a price of 0.
    const int price = slotInfo ? slotInfo->unlockPriceGems : 0;
    E::SetText(panel, std::string(UNLOCK_BUTTON_PATH) + "/Text", TowerGemCountText::Of(price));
    E::Find(panel, std::string(UNLOCK_BUTTON_PATH) + "/Text").text->color =
        canAfford ? PRICE_AFFORDABLE_COLOR : PRICE_TOO_HIGH_COLOR;
}
