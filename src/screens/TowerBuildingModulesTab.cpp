/*
 * Fills a fixed set of module rows and runs the switch between upgrading one module and the whole
 * floor's. The rows are created once in the constructor and reused by each Fill, which hands them
 * the building, their index and the mode. The mode lives in the match's presentation state, not in
 * this tab, so it carries over from one building to the next.
 */
#include "screens/TowerBuildingModulesTab.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "engine/TowerEngine.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerModuleInfoUiBlock.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"

TowerBuildingModulesTab::TowerBuildingModulesTab(const TowerMatchUiContext& uiContext,
                                                 TowerUiElement& tabBody,
                                                 std::function<void(bool)> onUpgradeStarted)
    : context(uiContext), body(tabBody) {
    TowerUiElement& list = TowerPanelElements::Find(body, "Rows");
    for (int i = 0; i < TowerConstants::MAX_MODULES_PER_BUILDING; ++i) {
        TowerUiElement* row =
            context.engine.Canvas().Instantiate(ROW_TEMPLATE, list, "Module" + std::to_string(i));
        // Stops here rather than leave fewer rows than there are module indexes, since Row does
        // not check its index.
        if (row == nullptr) {
            throw TowerError(std::string("layout template missing: ") + ROW_TEMPLATE);
        }
        rows.push_back(std::make_unique<TowerModuleInfoUiBlock>(context, *row, onUpgradeStarted));
    }
    TowerPanelElements::Find(body, "ButtonWholeFloor").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        // This is a reference, so the flip changes the match's state itself; Fill then reads it
        // back.
        bool& isWholeFloor = context.match.Presentation().isWholeFloorModuleUpgradeModeActive;
        isWholeFloor = !isWholeFloor;
        if (TowerBuildingBaseRaw* building = context.match.GetBuildingById(buildingId)) {
            Fill(*building);
        }
    };
}

// Defined here, where the row type is complete: the header only declares it, and unique_ptr needs
// the full type to delete a row.
TowerBuildingModulesTab::~TowerBuildingModulesTab() = default;

void TowerBuildingModulesTab::Fill(TowerBuildingBaseRaw& building) {
    buildingId = building.buildingId;
    const bool isWholeFloor = context.match.Presentation().isWholeFloorModuleUpgradeModeActive;
    TowerPanelElements::Find(body, "ButtonWholeFloor/Switch")
        .image->SetSprite("ui", isWholeFloor ? "ui_toggle_on" : "ui_toggle_off");
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        rows[static_cast<std::size_t>(i)]->InitializeBlock(building, i, isWholeFloor);
    }
}
