/*
 * Writes a saved tower's figures into the summary panel's text elements and decides which parts of
 * the restart block show. Fill sets every part anew, so one panel serves all towers; the restart
 * label can also be changed alone, between the two taps.
 */
#include "screens/TowerCityTowerInfoPanel.h"

#include <cmath>
#include <string>

#include "core/TowerTranslationManager.h"
#include "data/TowerCityTowerInfoData.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerNumberText.h"
#include "text/TowerUtils.h"

namespace {

std::string Integer(long long value) {
    return TowerNumberText::IntegerText(value);
}

// A rating factor (0 to 1) as a whole percentage; "-" before the tower's first complete day.
std::string RatingText(const std::optional<double>& rating) {
    if (!rating) {
        return "-";
    }
    // Rounded to the nearest whole: 0.834 becomes 83.4 and shows as "83%".
    return Integer(std::lround(*rating * 100.0)) + "%";
}

}  // namespace

void TowerCityTowerInfoPanel::Fill(TowerTowerSlot slot, const TowerCityTowerInfoData& info, int numRestarts,
                                   bool isRestartAvailable) {
    using E = TowerPanelElements;
    E::SetText(panel, "Title", texts.GetTowerName(slot, numRestarts, true));
    E::SetText(panel, "Stats/Floors/Value",
               Integer(info.totalUnlockedFloors) + " / " + Integer(info.maxFloors));
    // The days that will be caught up when the tower opens follow the days played.
    E::SetText(panel, "Stats/Days/Value",
               Integer(info.daysPlayed) + (info.daysToProcess > 0 ? " +" + Integer(info.daysToProcess) : ""));
    E::SetText(panel, "Stats/Visitors/Value", Integer(info.numChars));
    E::SetText(panel, "Stats/Buildings/Value", Integer(info.numBuildings));
    E::SetText(panel, "Stats/Income/Value",
               TowerUtils::GetItemPriceFormattedWithDollarSign(info.averageRevenue));
    E::SetText(panel, "Stats/Money/Value",
               TowerUtils::GetItemPriceFormattedWithDollarSign(info.currentMoney));
    E::SetText(panel, "Stats/Rating/Value", RatingText(info.averageRating));
    E::SetText(panel, "Stats/Restarts/Value", Integer(numRestarts));
    // Without restarts the line is hidden and emptied, and no bonus text is asked for.
    E::SetVisible(panel, "RestartBonus", numRestarts > 0);
    E::SetText(panel, "RestartBonus", numRestarts > 0 ? texts.GetTowerRestartBonus(numRestarts) : "");
    // The button and the explanation exclude each other.
    E::SetVisible(panel, RESTART_BUTTON_PATH, isRestartAvailable);
    E::SetVisible(panel, "RestartBlock/TextRestartNotAvailable", !isRestartAvailable);
    E::SetText(panel, "RestartBlock/TextRestartNotAvailable", texts.GetPhraseTowerRestartNotAvailable());
    // The panel may still carry the confirmation label from an earlier tower, so the first label
    // is put back.
    SetRestartButtonState(true);
}

// Changes the label only; which tap comes next is remembered by the city screen.
void TowerCityTowerInfoPanel::SetRestartButtonState(bool isFirstClick) {
    TowerPanelElements::SetText(panel, std::string(RESTART_BUTTON_PATH) + "/Text",
                                texts.GetTowerRestartButton(isFirstClick));
}

// Returned as changeable, since the city screen shakes the block by moving its offset.
TowerUiElement& TowerCityTowerInfoPanel::RestartBlock() const {
    return TowerPanelElements::Find(panel, RESTART_BLOCK_PATH);
}
