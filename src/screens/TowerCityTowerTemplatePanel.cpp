/*
 * Writes a tower's figures and its bonus into named elements of a panel. Fill takes the sizes
 * straight from the tower's definition, works out the template bonus for the given restart count,
 * and picks the bonus title and text by whether the tower was restarted. It keeps no state, so it
 * must be called again when the restarts change.
 */
#include "screens/TowerCityTowerTemplatePanel.h"

#include <string>

#include "core/TowerTowerBonus.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerNumberText.h"

void TowerCityTowerTemplatePanel::Fill(TowerTowerSlot slot, const TowerTowerDefsRaw& towerDef,
                                       int numRestarts) {
    using E = TowerPanelElements;
    const auto integer = [](long long value) { return TowerNumberText::IntegerText(value); };
    constexpr int SECONDS_PER_MINUTE = 60;
    E::SetText(panel, "Title", texts.GetTowerName(slot, numRestarts, true));
    E::SetText(panel, "Rows/Basements/Value", integer(towerDef.numUndergroundFloors));
    E::SetText(panel, "Rows/Floors/Value", integer(towerDef.totalFloors));
    E::SetText(panel, "Rows/Width/Value", integer(towerDef.numTilesPerFloor));
    E::SetText(panel, "Rows/Restarts/Value", integer(numRestarts));
    // The fraction of a minute is dropped: 150 seconds reads as 2min, and 59 as 0min.
    E::SetText(panel, "Rows/VisitTime/Value",
               integer(towerDef.timeInsideTowerPerChar / SECONDS_PER_MINUTE) + "min");
    const std::string towerBonus = texts.GetTowerBonusModifier(
        towerDef.templateBonusType, TowerTowerBonus::TemplateBonusPercent(towerDef, numRestarts));
    // Both branches write both elements, so a panel filled again for another tower keeps no bonus
    // text of the last one.
    if (numRestarts <= 0) {
        E::SetText(panel, "BonusTitle", texts.Get("ELEM_TextCityTemplateBonusTitle"));
        E::SetText(panel, "BonusText", towerBonus);
    } else {
        E::SetText(panel, "BonusTitle", texts.Get("ELEM_TextCityTemplateBonusTitleRestarted"));
        E::SetText(panel, "BonusText", towerBonus + "\n" + texts.GetTowerRestartBonus(numRestarts));
    }
}
