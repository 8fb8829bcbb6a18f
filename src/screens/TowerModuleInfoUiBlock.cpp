/*
 * Fills one row of a module list with the next upgrade of a building's module and starts that
 * upgrade when a button is pressed. InitializeBlock stores the building's id and the module index,
 * then writes the texts and picks the buttons; the press handlers use those two stored values, so
 * it must run before a press can mean anything. Each press runs a fresh action against the match,
 * which either refuses with a reason or starts the work and tells the onStarted listener.
 */
#include "screens/TowerModuleInfoUiBlock.h"

#include <string>

#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerUpgradeFloorModulesAction.h"
#include "core/TowerUpgradeModuleAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerModuleTemplate.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"
#include "text/TowerUtils.h"

namespace {

std::string LevelTitle(const TowerTranslationManager& texts, const TowerModuleTemplate& module, int level) {
    return TowerUtf8Text::ToUpper(module.moduleName + " " + texts.GetModuleLevelTitle() + " " +
                                  std::to_string(level + 2));
}

// nextLevel must be a valid index into moduleLevels; InitializeBlock ensures it by returning early
// when no next level exists. The accumulated percent goes in twice, as a number and as text, so 15
// is also passed as "+15%".
std::string EffectText(const TowerTranslationManager& texts, const TowerBuildingBaseRaw& building,
                       const TowerModuleTemplate& module, int nextLevel) {
    const TowerModuleLevelTemplate& level = module.moduleLevels[static_cast<std::size_t>(nextLevel)];
    return texts.GetModuleEffectPhrase(module.moduleBonusType, level.paramBonusValue, nextLevel > 0,
                                       nextLevel,
                                       "+" + std::to_string(level.totalAccumulatedBonusPercent) + "%",
                                       level.totalAccumulatedBonusPercent, building.InnerType());
}

}  // namespace

TowerModuleInfoUiBlock::TowerModuleInfoUiBlock(const TowerMatchUiContext& uiContext,
                                               TowerUiElement& rowElement, std::function<void(bool)> started)
    : context(uiContext), row(rowElement), onStarted(std::move(started)) {
    // The handlers are bound once and read the stored id and index at the press, so the same row
    // can be filled again for another building or module without binding anew. They hold this
    // object's address, so it must stay alive while the row can be pressed.
    TowerPanelElements::Find(row, "Next/ButtonBuild").button->onClick = [this] {
        HandleModuleUpgradeAttempt();
    };
    TowerPanelElements::Find(row, "Next/ButtonSingle").button->onClick = [this] {
        HandleModuleUpgradeAttempt();
    };
    TowerPanelElements::Find(row, "Next/ButtonAll").button->onClick = [this] {
        HandleModuleUpgradeAttemptWholeFloor();
    };
}

void TowerModuleInfoUiBlock::InitializeBlock(TowerBuildingBaseRaw& building, int moduleTypeIndex,
                                             bool isWholeFloorMode) {
    const TowerBuildingTemplate& type = building.Template();
    buildingId = building.buildingId;
    showingModuleIndex = moduleTypeIndex;
    // A row whose index lies outside the type's modules is hidden, so a caller may have more rows
    // than the type has modules. This test must precede the lookups below, which index the arrays
    // unchecked.
    if (moduleTypeIndex < 0 || moduleTypeIndex >= static_cast<int>(type.moduleTemplates.size())) {
        row.isVisible = false;
        return;
    }
    row.isVisible = true;
    const TowerModuleTemplate& module = *type.moduleTemplates[static_cast<std::size_t>(moduleTypeIndex)];
    const int level = building.moduleLevelIndexArray[static_cast<std::size_t>(moduleTypeIndex)];
    // Levels are indexes into moduleLevels: with three entries, index 1 still has a next one (2 <
    // 3), while index 2 has none and shows the Max part.
    const bool hasNext = level + 1 < static_cast<int>(module.moduleLevels.size());
    const TowerTranslationManager& texts = context.Texts();
    TowerUiElement& next = TowerPanelElements::Find(row, "Next");
    next.isVisible = hasNext;
    TowerPanelElements::SetVisible(row, "Max", !hasNext);
    if (!hasNext) {
        TowerPanelElements::SetText(row, "Max/Title", LevelTitle(texts, module, level));
        return;
    }
    TowerPanelElements::SetText(next, "ButtonBuild/Label", TowerUtf8Text::ToUpper(texts.GetBuildButton()));
    int count = 0;
    // Only a building with elevator block id 0 that is not an elevator itself is counted for the
    // whole floor; otherwise count stays 0 and the row offers the single upgrade.
    if (isWholeFloorMode && building.ElevatorBlockId() == 0 &&
        building.InnerType() != TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
        count = context.match.GetCountOfPossibleUpgradesOnFloor(building.positionCoords.floorIndex,
                                                                building.TypeCode(), moduleTypeIndex, level);
    }
    // A count of 0 or 1 shows the plain build button; a count of 4 replaces it with two buttons,
    // "x4" and "x1".
    const bool isWhole = count > 1;
    TowerPanelElements::SetVisible(next, "ButtonBuild", !isWhole);
    TowerPanelElements::SetVisible(next, "ButtonAll", isWhole);
    TowerPanelElements::SetVisible(next, "ButtonSingle", isWhole);
    TowerPanelElements::SetText(next, "ButtonAll/Label", "x" + std::to_string(count));
    TowerPanelElements::SetText(next, "ButtonSingle/Label", "x1");
    TowerPanelElements::SetText(next, "Title", LevelTitle(texts, module, level));
    // The effect is that of the entry after the current one: at index 0 the text describes entry
    // 1.
    TowerPanelElements::SetText(next, "Effect", EffectText(texts, building, module, level + 1));
    // Price and time are asked for the current level index and for one module; the floor's count
    // is not part of either.
    TowerPanelElements::SetText(
        next, "Price",
        TowerUtils::GetItemPriceFormattedWithDollarSign(
            context.match.GetConstructionPriceUpgrade(building.TypeCode(), moduleTypeIndex, level)));
    TowerPanelElements::SetText(next, "Time",
                                TowerUtils::GetTimeFormatted(context.match.GetConstructionTimeUpgrade(
                                    building.TypeCode(), moduleTypeIndex, level)));
    // What the press would say, told before it.
    const TowerActionCheck refusal =
        TowerUpgradeModuleAction{buildingId, moduleTypeIndex}.Check(context.match);
    // The text is cleared when there is no refusal, so a row filled again keeps no old reason.
    TowerPanelElements::SetVisible(next, "Reason", refusal.has_value());
    TowerPanelElements::SetText(next, "Reason", refusal ? texts.GetRefusalText(*refusal) : std::string());
}

// Serves both ButtonBuild and ButtonSingle. The refusal is read only when the outcome is not done,
// and a refused press returns before the construction sound and the listener.
void TowerModuleInfoUiBlock::HandleModuleUpgradeAttempt() {
    context.services.sound.PlaySoundButton();
    // Asked again at the press: the panel's texts may be up to half a second old.
    const TowerActionOutcome outcome =
        TowerRunAction(TowerUpgradeModuleAction{buildingId, showingModuleIndex}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundConstructionRandom();
    // False tells the listener that one module was started; the whole-floor handler passes true.
    if (onStarted) {
        onStarted(false);
    }
}

// The action gets only the building and the module index, not the count on the label, so what it
// upgrades is settled from the match at the press rather than from the last refresh.
void TowerModuleInfoUiBlock::HandleModuleUpgradeAttemptWholeFloor() {
    context.services.sound.PlaySoundButton();
    const TowerActionOutcome outcome =
        TowerRunAction(TowerUpgradeFloorModulesAction{buildingId, showingModuleIndex}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundConstructionRandom();
    if (onStarted) {
        onStarted(true);
    }
}
