/*
 * Shows and carries out what can be done with the building in the panel: selling it, changing an
 * elevator's floors, or switching and collecting a billboard's income. Fill remembers the
 * building's id and writes the current prices; the button handlers later use that id to look
 * things up afresh and run an action on the match. Refusals are shown to the player and leave the
 * panel open. A successful sale or floor change ends with onDone, while the billboard handlers
 * refill their own part and stay.
 */
#include "screens/TowerBuildingSettingsTab.h"

#include "core/TowerActionResult.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCollectBannerIncomeAction.h"
#include "core/TowerCollectNativeIncomeAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerSellElevatorAction.h"
#include "core/TowerSellElevatorFloorAction.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"
#include "text/TowerUtils.h"

namespace {
constexpr const char* CONFIRM_KEY = "ELEM_TextButtonSellConfirmClick";
constexpr const char* SELL_KEY = "ELEM_TextButtonSellFirstClick";

// Replaces the handler of the button at this path, so one button has one action at a time.
void Bind(TowerUiElement& body, std::string_view path, std::function<void()> action) {
    TowerPanelElements::Find(body, path).button->onClick = std::move(action);
}
}  // namespace

// The handlers are bound once and capture this, so the tab has to stay at the same address for as
// long as its buttons can be pressed. They carry no building: the id set by the latest Fill
// decides what a press acts on.
TowerBuildingSettingsTab::TowerBuildingSettingsTab(const TowerMatchUiContext& uiContext,
                                                   TowerUiElement& tabBody, std::function<void()> done)
    : context(uiContext), body(tabBody), onDone(std::move(done)) {
    Bind(body, "Sell/ButtonSell", [this] { HandleClickedSell(); });
    Bind(body, "ElevatorWhole/ButtonSell", [this] { HandleClickedSellWholeElevator(); });
    Bind(body, "ElevatorTop/ButtonAdd", [this] { HandleClickedAddElevatorFloor(true); });
    Bind(body, "ElevatorBottom/ButtonAdd", [this] { HandleClickedAddElevatorFloor(false); });
    Bind(body, "ElevatorTop/Remove/ButtonRemove", [this] { HandleClickedRemoveElevatorFloor(true); });
    Bind(body, "ElevatorBottom/Remove/ButtonRemove", [this] { HandleClickedRemoveElevatorFloor(false); });
    Bind(body, "Banner/ButtonOn", [this] { HandleClickedBannerSwitch(); });
    Bind(body, "Banner/ButtonOff", [this] { HandleClickedBannerSwitch(); });
    Bind(body, "CollectBanner/ButtonCollect", [this] { HandleClickedCollectBanner(); });
    Bind(body, "CollectNative/ButtonCollect", [this] { HandleClickedCollectNative(); });
}

// Looks the elevator up again from the stored id at each call, so no pointer is held between a
// refresh and a later press. The result is null when the building is gone or belongs to no
// elevator, and callers have to handle that.
TowerBuildingElevatorBlockRaw* TowerBuildingSettingsTab::Block() const {
    const TowerBuildingBaseRaw* building = context.match.GetBuildingById(buildingId);
    return building == nullptr ? nullptr : context.match.GetElevatorBlockById(building->ElevatorBlockId());
}

// Flags and labels are reset together, because a label left at the confirming text would promise a
// sale that the next press does not yet make. Fill leaves both alone, so a started confirmation
// survives the half-second refreshes.
void TowerBuildingSettingsTab::ResetConfirmations() {
    isSellConfirming = false;
    isSellWholeConfirming = false;
    SetConfirming(TowerPanelElements::Find(body, "Sell/ButtonSell"), false, SELL_KEY);
    SetConfirming(TowerPanelElements::Find(body, "ElevatorWhole/ButtonSell"), false, SELL_KEY);
}

// Changes the label alone; the caller keeps the matching flag in step. firstKey is the text for
// the state before the first press.
void TowerBuildingSettingsTab::SetConfirming(TowerUiElement& button, bool isConfirming,
                                             const char* firstKey) {
    TowerPanelElements::SetText(button, "Label", context.Texts().Get(isConfirming ? CONFIRM_KEY : firstKey));
}

void TowerBuildingSettingsTab::Fill(TowerBuildingBaseRaw& building) {
    // Has to be set before a button can be pressed, since the handlers find their building through
    // it.
    buildingId = building.buildingId;
    TowerBuildingElevatorBlockRaw* block = context.match.GetElevatorBlockById(building.ElevatorBlockId());
    const bool isBillboard = building.InnerType() == TowerBuildingInnerMechanicsType::INNER_BILLBOARD;
    // Belonging to an elevator block, not the inner type, is what makes the building an elevator
    // here.
    const bool isElevator = block != nullptr;
    TowerPanelElements::SetVisible(body, "Sell", !isElevator);
    // The special parts are hidden first and shown again by FillElevator or FillBillboard, so
    // nothing remains from a building of another kind shown before.
    for (const char* path : {"ElevatorTop", "ElevatorBottom", "ElevatorWhole"}) {
        TowerPanelElements::SetVisible(body, path, false);
    }
    for (const char* path : {"Banner", "CollectBanner", "CollectNative"}) {
        TowerPanelElements::SetVisible(body, path, false);
    }
    if (!isElevator) {
        TowerPanelElements::SetText(
            body, "Sell/Price",
            TowerUtils::GetItemPriceFormattedWithDollarSign(context.match.GetBuildingSellPrice(building)));
    } else {
        FillElevator(*block);
    }
    // Separate from the branch above: a billboard gets its income parts in addition to the
    // ordinary sale.
    if (isBillboard) {
        FillBillboard();
    }
}

void TowerBuildingSettingsTab::FillElevator(TowerBuildingElevatorBlockRaw& block) {
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    // Without a base building there is no type to price. Fill has already hidden the elevator
    // parts, so returning here leaves them hidden.
    if (base == nullptr) {
        return;
    }
    const int floors = block.GetCountOfFloors();
    // With 4 floors both ends offer a removal and the whole sale is hidden; with 3 the removals
    // disappear and the whole sale takes their place. The two ways of selling are therefore not
    // offered together.
    const bool isRemovable = floors > ELEVATOR_FLOORS_SOLD_WHOLE;
    const std::string addLabel = TowerUtf8Text::ToUpper(context.Texts().GetBuildButton());
    for (const bool isTop : {true, false}) {
        TowerUiElement& part = TowerPanelElements::Find(body, isTop ? "ElevatorTop" : "ElevatorBottom");
        part.isVisible = true;
        // The part shrinks when its removal row is hidden, so no gap is left in its place.
        part.size.y = isRemovable ? ELEVATOR_BLOCK_WITH_REMOVAL : ELEVATOR_BLOCK_WITHOUT_REMOVAL;
        // Price and time depend on the type, the present number of floors and the elevator's size,
        // not on the end, so top and bottom show the same figures.
        TowerPanelElements::SetText(
            part, "Price",
            TowerUtils::GetItemPriceFormattedWithDollarSign(
                context.match.GetElevatorFloorBuildPrice(base->TypeCode(), floors, block.isLargeElevator)));
        TowerPanelElements::SetText(
            part, "Time",
            TowerUtils::GetTimeFormatted(context.match.GetElevatorFloorBuildTimeSeconds(
                base->TypeCode(), floors, block.isLargeElevator)));
        TowerUiElement& add = TowerPanelElements::Find(part, "ButtonAdd");
        TowerPanelElements::SetText(add, "Label", addLabel);
        // The check decides whether the floor may come; the press asks it again.
        add.button->isEnabled =
            !TowerExtendElevatorAction{block.elevatorBlockId, isTop}.Check(context.match).has_value();
        TowerPanelElements::SetVisible(part, "Remove", isRemovable);
        if (isRemovable) {
            // The shaft is fetched just to learn whether this end exists; the price comes from the
            // block and the end. A missing shaft shows "-".
            TowerBuildingBaseRaw* end =
                isTop ? block.GetTopFloorShaft(false) : block.GetBottomFloorShaft(false);
            TowerPanelElements::SetText(
                part, "Remove/Price",
                end ? TowerUtils::GetItemPriceFormattedWithDollarSign(
                          context.match.GetElevatorFloorSellOrCancelPrice(block, isTop))
                    : "-");
        }
    }
    TowerUiElement& whole = TowerPanelElements::Find(body, "ElevatorWhole");
    whole.isVisible = !isRemovable;
    if (!isRemovable) {
        TowerPanelElements::SetText(
            whole, "Price",
            TowerUtils::GetItemPriceFormattedWithDollarSign(context.match.GetWholeElevatorSellPrice(block)));
    }
}

// Called by Fill and also straight after a switch or a collection, so the player sees the result
// without waiting for the next refresh.
void TowerBuildingSettingsTab::FillBillboard() {
    const TowerTranslationManager& texts = context.Texts();
    const TowerMatchAdIncome& income = context.match.AdIncome();
    const bool isOn = context.match.Presentation().isBannerToggleEnabled;
    const std::string perDay = " " + texts.Get("ELEM_TextPerDay");
    TowerUiElement& banner = TowerPanelElements::Find(body, "Banner");
    banner.isVisible = true;
    TowerPanelElements::SetText(banner, "State", texts.GetOnOffString(isOn));
    TowerPanelElements::SetText(
        banner, "Money",
        TowerUtils::GetItemPriceFormattedWithDollarSign(income.GetBaseUnmodifiedBannerMoneyValuePerDay() *
                                                        income.GetBillboardTotalIncomeModifier(false)) +
            perDay);
    TowerPanelElements::SetText(
        banner, "Gems", TowerGemCountText::Of(TowerMatchAdIncome::GetBaseUnmodifiedBannerGemValuePerDay()));
    // The two buttons share one handler that flips the state; showing one of them at a time is
    // what makes them read as separate on and off actions.
    TowerPanelElements::SetVisible(banner, "ButtonOn", !isOn);
    TowerPanelElements::SetVisible(banner, "ButtonOff", isOn);
    TowerUiElement& collectBanner = TowerPanelElements::Find(body, "CollectBanner");
    // Visibility follows the match's threshold check, while the amounts are written either way, so
    // they are already right when the part appears.
    collectBanner.isVisible = income.IsBannerAccumIncomeAbove20Percent();
    TowerPanelElements::SetText(
        collectBanner, "Money",
        TowerUtils::GetItemPriceFormattedWithDollarSign(income.GetCurrentBannerAccumIncome()));
    TowerPanelElements::SetText(collectBanner, "Gems",
                                TowerGemCountText::Of(income.GetCurrentBannerAccumGemsInt()));
    TowerUiElement& collectNative = TowerPanelElements::Find(body, "CollectNative");
    // The native income has its own threshold and amounts, so either collection can show without
    // the other.
    collectNative.isVisible = income.IsBillboardNativeAccumIncomeAbove20Percent();
    TowerPanelElements::SetText(
        collectNative, "Money",
        TowerUtils::GetItemPriceFormattedWithDollarSign(income.GetCurrentNativeAccumIncome()));
    TowerPanelElements::SetText(collectNative, "Gems",
                                TowerGemCountText::Of(income.GetCurrentNativeAccumGemsInt()));
}

// Needs two presses. The first one changes the flag and the label, the second one sells. The check
// runs ahead of both, so a sale that would be refused is reported at once and does not ask for a
// confirmation first.
void TowerBuildingSettingsTab::HandleClickedSell() {
    const TowerActionCheck refusal = TowerSellBuildingAction{buildingId}.Check(context.match);
    if (refusal) {
        context.ShowRefusal(context.Texts().GetRefusalText(*refusal));
        return;
    }
    TowerUiElement& button = TowerPanelElements::Find(body, "Sell/ButtonSell");
    if (!isSellConfirming) {
        context.services.sound.PlaySoundButton();
        isSellConfirming = true;
        SetConfirming(button, true, SELL_KEY);
        return;
    }
    // Cleared before the action runs: if the sale is refused now, the button is back at its first
    // press and another try needs confirming again.
    isSellConfirming = false;
    SetConfirming(button, false, SELL_KEY);
    // Asked again at the confirming press: it may have changed in between.
    const TowerActionOutcome outcome = TowerRunAction(TowerSellBuildingAction{buildingId}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    // Called last, as the building has been sold and the panel has nothing left to show.
    onDone();
}

// The same two presses as for a single building, with a flag of its own, so confirming one sale
// never confirms the other.
void TowerBuildingSettingsTab::HandleClickedSellWholeElevator() {
    const TowerBuildingElevatorBlockRaw* block = Block();
    // A missing elevator becomes id 0 and still goes through the check, which avoids reading a
    // null block here.
    const int blockId = block != nullptr ? block->elevatorBlockId : 0;
    const TowerActionCheck refusal = TowerSellElevatorAction{blockId}.Check(context.match);
    if (refusal) {
        context.ShowRefusal(context.Texts().GetRefusalText(*refusal));
        return;
    }
    TowerUiElement& button = TowerPanelElements::Find(body, "ElevatorWhole/ButtonSell");
    if (!isSellWholeConfirming) {
        context.services.sound.PlaySoundButton();
        isSellWholeConfirming = true;
        SetConfirming(button, true, SELL_KEY);
        return;
    }
    // As with the single sale, the confirmation is used up whether or not the action succeeds.
    isSellWholeConfirming = false;
    SetConfirming(button, false, SELL_KEY);
    const TowerActionOutcome outcome = TowerRunAction(TowerSellElevatorAction{blockId}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    onDone();
}

// Runs at the first press, without a confirmation. The button's enabled state dates from the last
// Fill and may be out of date, so the outcome of the action decides. The button sound comes first
// and is heard even when the floor is refused.
void TowerBuildingSettingsTab::HandleClickedAddElevatorFloor(bool isTop) {
    context.services.sound.PlaySoundButton();
    const TowerBuildingElevatorBlockRaw* block = Block();
    const TowerActionOutcome outcome = TowerRunAction(
        TowerExtendElevatorAction{block != nullptr ? block->elevatorBlockId : 0, isTop}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    onDone();
}

// Acts at one press, like adding a floor. The end shaft is looked up now, not taken from the last
// Fill, because its construction may have finished since the label was written.
void TowerBuildingSettingsTab::HandleClickedRemoveElevatorFloor(bool isTop) {
    context.services.sound.PlaySoundButton();
    TowerBuildingElevatorBlockRaw* block = Block();
    TowerBuildingBaseRaw* end =
        block == nullptr ? nullptr
                         : (isTop ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false));
    TowerActionOutcome outcome;
    // A floor still being built is called off for its refund; a finished one is sold.
    if (end != nullptr && end->IsUnderBaseConstruction()) {
        // Cancelling addresses the shaft by its own building id, whereas the sale below addresses
        // the elevator and an end. A missing shaft also takes the sale branch, so its result
        // decides what the player is told.
        outcome = TowerRunAction(TowerCancelConstructionAction{end->buildingId}, context.match);
    } else {
        outcome =
            TowerRunAction(TowerSellElevatorFloorAction{block != nullptr ? block->elevatorBlockId : 0, isTop},
                           context.match);
    }
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    onDone();
}

void TowerBuildingSettingsTab::HandleClickedBannerSwitch() {
    context.services.sound.PlaySoundButton();
    // A reference into the match's own state: flipping it changes the match directly, and the tab
    // keeps no copy that could disagree.
    bool& isOn = context.match.Presentation().isBannerToggleEnabled;
    isOn = !isOn;
    FillBillboard();
}

// Plays no button sound: a successful collection has the income sound instead, and a refusal goes
// through ShowRefusal. The panel stays open because the billboard is still there.
void TowerBuildingSettingsTab::HandleClickedCollectBanner() {
    const TowerActionOutcome outcome = TowerRunAction(TowerCollectBannerIncomeAction{}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    FillBillboard();
}

void TowerBuildingSettingsTab::HandleClickedCollectNative() {
    const TowerActionOutcome outcome = TowerRunAction(TowerCollectNativeIncomeAction{}, context.match);
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    // Shows the amounts and the part's visibility as they stand after the collection.
    FillBillboard();
}
