/*
 * Shows the work under way on one building and lets the player cancel it or shorten it with gems.
 * Fill rewrites the tab from the building and stores its id, which the two button handlers then
 * use to act on the match, so it has to run before a press can mean anything. Cancelling takes two
 * presses, remembered by a flag that ResetConfirmations clears together with the button's label.
 * Once an action succeeds, the callback given at construction tells the owner.
 */
#include "screens/TowerBuildingConstructionTab.h"

#include <algorithm>
#include <cmath>

#include "base/TowerConstants.h"
#include "core/TowerActionResult.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerFinishWithGemsAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerModuleTemplate.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerPanelShopGemsUIScript.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"
#include "text/TowerUtils.h"

TowerBuildingConstructionTab::TowerBuildingConstructionTab(const TowerMatchUiContext& uiContext,
                                                           TowerUiElement& tabBody,
                                                           TowerPanelShopGemsUIScript& gemShop,
                                                           std::function<void()> done)
    : context(uiContext), body(tabBody), shop(gemShop), onDone(std::move(done)) {
    // The handlers capture this object, so it has to stay at its address for as long as the
    // buttons can be pressed.
    TowerPanelElements::Find(body, "Cancel/ButtonCancel").button->onClick = [this] { HandleClickedCancel(); };
    TowerPanelElements::Find(body, "FinishGems/ButtonFinish").button->onClick = [this] {
        HandleClickedFinishWithGems();
    };
}

void TowerBuildingConstructionTab::ResetConfirmations() {
    isCancelConfirming = false;
    TowerPanelElements::SetText(body, "Cancel/ButtonCancel/Label",
                                context.Texts().Get("ELEM_TextButtonCancel"));
}

void TowerBuildingConstructionTab::Fill(TowerBuildingBaseRaw& building) {
    buildingId = building.buildingId;
    const TowerTranslationManager& texts = context.Texts();
    // Construction of the building itself comes first: the module's time is read only when no base
    // construction time is left.
    const bool isBuilding = building.baseConstructionTimeLeftSecs > 0.0f;
    const float left =
        isBuilding ? building.baseConstructionTimeLeftSecs : building.moduleBeingUpgradedTimeLeftSecs;
    std::string title = texts.GetBuildingUnderConstruction();
    const int module = building.moduleBeingUpgradedIndex;
    const auto& modules = building.Template().moduleTemplates;
    if (!isBuilding && module >= 0 && module < static_cast<int>(modules.size())) {
        // A stored level index of 0 reads as level 2: one step because levels are shown from 1,
        // one for the level being built.
        title = modules[static_cast<std::size_t>(module)]->moduleName + " " + texts.GetModuleLevelTitle() +
                " " + std::to_string(building.moduleLevelIndexArray[static_cast<std::size_t>(module)] + 2);
    }
    TowerPanelElements::SetText(body, "Progress/Title", TowerUtf8Text::ToUpper(title));
    const float total = building.totalConstructionTimeSecs;
    // With 200 seconds in total and 50 left the bar stands at 0.75. A total of zero counts as
    // finished, which also avoids dividing by it, and the clamp keeps the fill within its track.
    const float progress = total > 0.0f ? std::clamp(1.0f - left / total, 0.0f, 1.0f) : 1.0f;
    TowerUiElement& track = TowerPanelElements::Find(body, "Progress/ProgressTrack");
    TowerPanelElements::Find(track, "Fill").size.x = progress * track.size.x;
    TowerPanelElements::SetText(body, "Progress/Time", TowerUtils::GetTimeFormatted(std::max(left, 0.0f)));

    const double refundShare = context.match.GetCurrentConstructionRefundValue(building, true);
    // The cast drops the fraction, so a share of 0.999 gives 99 and still reads as a partial
    // refund.
    const int percent = static_cast<int>(refundShare * 100.0);
    TowerPanelElements::SetText(
        body, "Cancel/Title",
        TowerUtf8Text::ToUpper(percent >= 100 ? texts.GetFullRefundTitle()
                                              : texts.GetPartialRefundPhrase(percent)));
    TowerPanelElements::SetText(body, "Cancel/Value",
                                TowerUtils::GetItemPriceFormattedWithDollarSign(
                                    context.match.GetCurrentConstructionRefundValue(building, false)));
    TowerPanelElements::SetVisible(
        body, "Cancel", !TowerCancelConstructionAction{buildingId}.Check(context.match).has_value());

    const int price = TowerCurrentMatch::GetFinishNowGemsPrice(left);
    const int owned = context.services.game.PrefsManager().GetPremiumCurrency();
    TowerUiElement& finish = TowerPanelElements::Find(body, "FinishGems");
    finish.isVisible = price > 0;
    std::string label = texts.GetFinishNow();
    int shownGems = price;
    // With a price of 10 and 4 gems owned, the label tells how much time 4 gems take off and the
    // count shows 4. With no gems the label and the button name the shop, while the count still
    // shows the full price of 10.
    if (owned < price) {
        if (owned <= 0) {
            label = texts.GetGemsShop();
        } else {
            label = texts.GetReduceTimeTitle() + " " +
                    TowerUtils::GetTimeFormatted(static_cast<float>(owned) *
                                                 TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS);
            shownGems = owned;
        }
    }
    TowerPanelElements::SetText(finish, "Title", label);
    TowerPanelElements::SetText(finish, "Gems", TowerGemCountText::Of(shownGems));
    TowerPanelElements::SetText(finish, "ButtonFinish/Label",
                                owned <= 0 ? texts.GetGemsShop() : texts.GetFinishNow());
}

void TowerBuildingConstructionTab::HandleClickedCancel() {
    // Checked again because the match may have moved on since the last Fill. A refused press
    // returns before the flag is set, so it does not count as the first of the two.
    const TowerActionCheck refusal = TowerCancelConstructionAction{buildingId}.Check(context.match);
    if (refusal) {
        context.ShowRefusal(context.Texts().GetRefusalText(*refusal));
        return;
    }
    context.services.sound.PlaySoundButton();
    if (!isCancelConfirming) {
        isCancelConfirming = true;
        TowerPanelElements::SetText(body, "Cancel/ButtonCancel/Label",
                                    context.Texts().Get("ELEM_TextButtonCancelConfirm"));
        return;
    }
    // Done before the action runs, so the button asks for two presses again even if the action is
    // refused.
    ResetConfirmations();
    // The refund is the one of this moment, as the action computes it.
    const TowerActionOutcome outcome =
        TowerRunAction(TowerCancelConstructionAction{buildingId}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    onDone();
}

void TowerBuildingConstructionTab::HandleClickedFinishWithGems() {
    // There is no check beforehand: the action's own refusal decides, and a lack of gems leads to
    // the shop instead of a refusal message.
    const TowerActionOutcome outcome = TowerRunAction(TowerFinishWithGemsAction{buildingId}, context.match);
    if (!outcome.IsDone()) {
        const TowerActionRefusal& refusal = *outcome.refusal;
        if (refusal.reason == TowerActionRefusalReason::NOT_ENOUGH_GEMS) {
            // No gems at all: where gems come from.
            shop.ShowPanelShopPremiumCurrency();
            return;
        }
        context.ShowRefusal(context.Texts().GetRefusalText(refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    onDone();
}
