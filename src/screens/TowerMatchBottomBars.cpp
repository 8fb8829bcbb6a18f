/*
 * Drives four bars that share one place at the bottom of the screen and of which at most one is
 * visible. Show hides all four, reads the selected building from the match, fills the matching bar
 * and records its type in shown. The two timed refreshes test shown first, so a call meant for
 * another bar does nothing, and they close the bar once the selection no longer gives a building.
 * A construction bar whose time has run out calls Show again to become the information bar. Button
 * presses read the selection afresh instead of keeping a building pointer from the time the bar
 * opened.
 */
#include "screens/TowerMatchBottomBars.h"
#include "engine/TowerUiElement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "screens/TowerBuildingRoundIcon.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerRatingHearts.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"
#include "text/TowerUtils.h"

namespace {

// The PeopleNow row must hold children P0 to P4 to match this count; a larger crowd is written as
// a number.
constexpr int PEOPLE_ICONS = 5;

// The row must hold one child with an image, H0 and up, for every index below
// TowerRatingHearts::COUNT.
void SetHearts(TowerUiElement& row, float ratingFactor) {
    const auto hearts = TowerRatingHearts::Of(ratingFactor);
    for (int i = 0; i < TowerRatingHearts::COUNT; ++i) {
        TowerPanelElements::Find(row, "H" + std::to_string(i))
            .image->SetSprite("icons", TowerRatingHearts::SpriteName(hearts[static_cast<std::size_t>(i)]));
    }
}

// Cuts instead of rounding, so an average never looks higher than it is: 2.999 becomes 299.9, is
// cut to 299 and prints as 2.99, where the format alone would print 3.00.
std::string TwoDecimalsCut(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::trunc(static_cast<double>(value) * 100.0) / 100.0);
    return text;
}

}  // namespace

// The four bars are looked up once and kept as references, so their elements must outlive this
// object. The button handlers capture this, so the object must stay at its address for as long as
// the buttons can be pressed.
TowerMatchBottomBars::TowerMatchBottomBars(const TowerMatchUiContext& uiContext, Actions barActions)
    : context(uiContext),
      actions(std::move(barActions)),
      info(TowerPanelElements::Find(uiContext.Root(), "BottomBar/InfoBar")),
      deleteBar(TowerPanelElements::Find(uiContext.Root(), "BottomBar/DeleteBar")),
      construction(TowerPanelElements::Find(uiContext.Root(), "BottomBar/ConstructionBar")),
      parking(TowerPanelElements::Find(uiContext.Root(), "BottomBar/ParkingBar")) {
    for (TowerUiElement* bar : {&info, &deleteBar, &construction, &parking}) {
        TowerPanelElements::Find(*bar, "ButtonClose").button->onClick = [this] {
            context.services.sound.PlaySoundButton();
            // Hiding the bar alone would leave the building selected in the match, so closing
            // drops the selection too.
            ClearSelection();
        };
    }
    // The information bar has its own handler because its presses are counted for the double tap
    // lesson; the construction and parking bars open the panel directly.
    TowerPanelElements::Find(info, "ButtonInfo").button->onClick = [this] { HandleClickedInfoOfInfoBar(); };
    TowerPanelElements::Find(construction, "ButtonInfo").button->onClick = [this] { HandleClickedInfo(); };
    TowerPanelElements::Find(parking, "ButtonOpenPanel").button->onClick = [this] { HandleClickedInfo(); };
    TowerPanelElements::Find(deleteBar, "ButtonDelete").button->onClick = [this] { HandleClickedDelete(); };
    HideAll();
}

// Looks the building up by id on every call, so no pointer outlives a change in the match. Returns
// null when the building is gone or marked deleted, and every caller has to handle that. For an
// elevator floor it gives the base building of its block; without a block or a base the tapped
// building itself is used.
TowerBuildingBaseRaw* TowerMatchBottomBars::Selected() const {
    TowerBuildingBaseRaw* building =
        context.match.GetBuildingById(context.match.Presentation().selectedBuildingShowInfoId);
    if (building == nullptr || building->Deleted()) {
        return nullptr;
    }
    // An elevator's floors are one elevator.
    if (const TowerBuildingElevatorBlockRaw* block =
            context.match.GetElevatorBlockById(building->ElevatorBlockId())) {
        if (TowerBuildingBaseRaw* base = block->BaseBuilding()) {
            return base;
        }
    }
    return building;
}

// Types without a bar of their own fall back to the information bar, which is why Show turns the
// debug type away before asking here.
TowerUiElement& TowerMatchBottomBars::Bar(TowerBottomBarType type) const {
    switch (type) {
        case TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS:
            return deleteBar;
        case TowerBottomBarType::BOTTOMBAR_UNDER_CONSTRUCTION:
            return construction;
        case TowerBottomBarType::BOTTOMBAR_PARKING_UNREACHABLE:
            return parking;
        default:
            return info;
    }
}

// Opens the bar for the current selection. With no usable building, or with the debug type, all
// bars stay hidden and IsAnyShown gives false.
void TowerMatchBottomBars::Show(TowerBottomBarType type) {
    // Runs before the selection is read, so the bar shows whatever building is selected once the
    // callback has finished.
    if (actions.onBeforeShow) {
        actions.onBeforeShow();
    }
    HideAll();
    const TowerBuildingBaseRaw* building = Selected();
    if (building == nullptr || type == TowerBottomBarType::BOTTOMBAR_DEBUG_SILLHOUETTES) {
        return;
    }
    TowerUiElement& bar = Bar(type);
    // The parking bar keeps the texts and picture of its layout.
    if (type != TowerBottomBarType::BOTTOMBAR_PARKING_UNREACHABLE) {
        FillHeader(bar, *building);
    }
    bar.isVisible = true;
    // Has to be set before the refreshes below, since both compare it with their own type and
    // would otherwise leave the new bar unfilled.
    shown = type;
    // The sale price is written once, on opening; neither timed refresh touches this bar.
    if (type == TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS) {
        TowerPanelElements::SetText(
            deleteBar, "Price",
            TowerUtils::GetItemPriceFormattedWithDollarSign(context.match.GetBuildingSellPrice(*building)));
    }
    // At most one of these two fills a bar, and for the delete and parking bars both return at
    // once. They spare the player a wait for the next tick before seeing values. The second may
    // replace a finished construction bar by calling Show again, so nothing that relies on type
    // should follow it.
    RefreshEverySecond();
    RefreshEveryHalfSecond();
}

// Leaves the match's selection alone; ClearSelection is the one that drops it as well.
void TowerMatchBottomBars::HideAll() {
    for (TowerUiElement* bar : {&info, &deleteBar, &construction, &parking}) {
        bar->isVisible = false;
    }
    shown.reset();
}

bool TowerMatchBottomBars::IsAnyShown() const {
    return shown.has_value();
}

void TowerMatchBottomBars::FillHeader(TowerUiElement& bar, const TowerBuildingBaseRaw& building) const {
    TowerPanelElements::SetText(bar, "Title", TowerUtf8Text::ToUpper(building.Template().buildingName));
    TowerBuildingRoundIcon::Set(TowerPanelElements::Find(bar, "Icon"), context.engine.Sprites(),
                                building.Template(), &building, 0);
}

void TowerMatchBottomBars::RefreshEverySecond() {
    if (shown != TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO) {
        return;
    }
    const TowerBuildingBaseRaw* building = Selected();
    if (building == nullptr) {
        HideAll();
        return;
    }
    RefreshInfoBar(*building);
}

void TowerMatchBottomBars::RefreshEveryHalfSecond() {
    if (shown != TowerBottomBarType::BOTTOMBAR_UNDER_CONSTRUCTION) {
        return;
    }
    const TowerBuildingBaseRaw* building = Selected();
    if (building == nullptr) {
        HideAll();
        return;
    }
    RefreshConstructionBar(*building);
}

// Fills either the billboard part or the columns part; the stars are shared by both. A star level
// of 2 fills S0 and S1 and leaves S2 empty.
void TowerMatchBottomBars::RefreshInfoBar(const TowerBuildingBaseRaw& building) {
    for (int i = 0; i < 3; ++i) {
        TowerPanelElements::Find(info, "Stars/S" + std::to_string(i))
            .image->SetSprite("icons",
                              i < building.currentBuildingStarLevel ? "icon_star_filled" : "icon_star_empty");
    }
    const bool isBillboard = building.InnerType() == TowerBuildingInnerMechanicsType::INNER_BILLBOARD;
    TowerPanelElements::SetVisible(info, "Billboard", isBillboard);
    TowerPanelElements::SetVisible(info, "Columns", !isBillboard);
    if (isBillboard) {
        RefreshBillboard(info);
        return;
    }
    TowerUiElement& columns = TowerPanelElements::Find(info, "Columns");
    // Earnings of a full house, not of the people inside now: a rate of 2.5 per person with room
    // for 4 shows 10 per minute even while the building is empty.
    const double revenue =
        building.GetCurrentRevenuePerPersonPerRealMinute() * building.currentMaxPeopleInsideBuilding;
    TowerPanelElements::SetText(columns, "Revenue",
                                TowerUtils::GetItemPriceFormattedWithDollarSign(revenue) + " / min");
    int peopleNow = static_cast<int>(building.charsInsideNow.size());
    // A held parking spot counts as full, even when no one is listed inside it.
    if (building.InnerType() == TowerBuildingInnerMechanicsType::INNER_PARKING &&
        context.match.IsParkingSpotHeld(building)) {
        peopleNow = building.currentMaxPeopleInsideBuilding;
    }
    // Up to five people are drawn as icons, so 3 gives three filled and two empty. From six on the
    // icons make way for the count, such as "x 7".
    const bool isCounted = peopleNow > PEOPLE_ICONS;
    TowerUiElement& row = TowerPanelElements::Find(columns, "PeopleNow");
    for (int i = 0; i < PEOPLE_ICONS; ++i) {
        TowerUiElement& icon = TowerPanelElements::Find(row, "P" + std::to_string(i));
        icon.isVisible = !isCounted;
        icon.image->SetSprite("icons", i < peopleNow ? "icon_person_filled" : "icon_person_empty");
    }
    TowerPanelElements::SetVisible(row, "Count", isCounted);
    TowerPanelElements::SetText(row, "Count", "x " + std::to_string(peopleNow));
    TowerPanelElements::SetText(
        columns, "PeopleAvg",
        "x " + TwoDecimalsCut(context.match.GetReportAverage12hBuildingPeopleInsideCount(building)));
    SetHearts(TowerPanelElements::Find(columns, "HeartsNow"), building.lastRatingFactor);
    SetHearts(TowerPanelElements::Find(columns, "HeartsAvg"),
              context.match.GetReportAverage12hBuildingRatingFactor(building));
}

// Both advert sources show daily money as base value times income modifier; the flag passed to the
// modifier is false for the banner and true for the native advert. The gem values are shown
// without a modifier and without the per day ending.
void TowerMatchBottomBars::RefreshBillboard(TowerUiElement& bar) {
    const TowerMatchAdIncome& income = context.match.AdIncome();
    const TowerTranslationManager& texts = context.Texts();
    TowerUiElement& billboard = TowerPanelElements::Find(bar, "Billboard");
    const std::string perDay = " " + texts.Get("ELEM_TextPerDay");
    TowerPanelElements::SetText(billboard, "BannerName", texts.GetRevenueSourceBannerName());
    TowerPanelElements::SetText(
        billboard, "BannerMoney",
        TowerUtils::GetItemPriceFormattedWithDollarSign(income.GetBaseUnmodifiedBannerMoneyValuePerDay() *
                                                        income.GetBillboardTotalIncomeModifier(false)) +
            perDay);
    TowerPanelElements::SetText(
        billboard, "BannerGems",
        TowerGemCountText::Of(TowerMatchAdIncome::GetBaseUnmodifiedBannerGemValuePerDay()));
    TowerPanelElements::SetText(billboard, "NativeName", texts.GetRevenueSourceBillboardName());
    TowerPanelElements::SetText(billboard, "NativeMoney",
                                TowerUtils::GetItemPriceFormattedWithDollarSign(
                                    income.GetBaseUnmodifiedBillboardNativeMoneyValuePerDay() *
                                    income.GetBillboardTotalIncomeModifier(true)) +
                                    perDay);
    TowerPanelElements::SetText(
        billboard, "NativeGems",
        TowerGemCountText::Of(TowerMatchAdIncome::GetBaseUnmodifiedBillboardNativeGemValuePerDay()));
}

// Shows the time left of the first construction or, once that is at zero, of the module being
// upgraded.
void TowerMatchBottomBars::RefreshConstructionBar(const TowerBuildingBaseRaw& building) {
    float left = building.baseConstructionTimeLeftSecs;
    if (left <= 0.0f) {
        left = building.moduleBeingUpgradedTimeLeftSecs;
    }
    if (left <= 0.0f) {
        // Finished meanwhile: the bar becomes the information bar.
        Show(TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO);
        return;
    }
    const float total = building.totalConstructionTimeSecs > 0.0f ? building.totalConstructionTimeSecs
                                                                  : PARTIAL_TOTAL_SECONDS;
    const float progress = std::clamp(1.0f - left / total, 0.0f, 1.0f);
    TowerUiElement& track = TowerPanelElements::Find(construction, "ProgressTrack");
    // The fill is sized from its track, so a track 200 wide at 0.75 gives a fill of 150.
    TowerPanelElements::Find(track, "Fill").size.x = progress * track.size.x;
    TowerPanelElements::SetText(construction, "Time",
                                left >= LARGEST_UNIT_FROM_SECONDS
                                    ? TowerUtils::GetTimeFormattedOnlyLargestUnit(left)
                                    : TowerUtils::GetTimeFormatted(left));
}

void TowerMatchBottomBars::ClearSelection() {
    context.match.Presentation().selectedBuildingShowInfoId = 0;
    HideAll();
}

// For an elevator floor the panel gets the id of the base building, as Selected has already made
// that swap.
void TowerMatchBottomBars::HandleClickedInfo() {
    context.services.sound.PlaySoundButton();
    const TowerBuildingBaseRaw* building = Selected();
    if (building == nullptr) {
        HideAll();
        return;
    }
    if (actions.onOpenPanel) {
        actions.onOpenPanel(building->buildingId, 0);
    }
}

// Counts the press before judging it, so from a count of zero presses one to six open the panel
// and the seventh gives the lesson. After one double tap, or with no lesson callback set, the
// panel opens every time.
void TowerMatchBottomBars::HandleClickedInfoOfInfoBar() {
    TowerPrefsManager& prefs = context.services.game.PrefsManager();
    prefs.IncrementClicksOfBottomBarInfo();
    const bool isPanelDue =
        prefs.HasDoubleClickedForBuildingInfo() ||
        prefs.GetNumOfClicksOfBottomBarInfo() < HELP_PANEL_NUM_CLICKS_TO_EXPLAIN_DOUBLE_CLICK;
    if (isPanelDue || !onExplainDoubleTap) {
        // Plays the button sound itself, so the sound below belongs to the lesson alone.
        HandleClickedInfo();
        return;
    }
    context.services.sound.PlaySoundButton();
    // Starts the count again, so the next lesson is another seven presses away.
    prefs.ResetClicksOfBottomBarInfo();
    onExplainDoubleTap();
}

void TowerMatchBottomBars::HandleClickedDelete() {
    const TowerBuildingBaseRaw* building = Selected();
    if (building == nullptr) {
        HideAll();
        return;
    }
    // Asked again now: the stairs may be in use or gone since the bar opened.
    const TowerActionOutcome outcome =
        TowerRunAction(TowerSellBuildingAction{building->buildingId}, context.match);
    if (!outcome.IsDone()) {
        // A refused sale leaves the bar and the selection as they are, so the player can try
        // again. An outcome that is not done must carry a refusal, as it is read here without a
        // check.
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    context.services.sound.PlaySoundCollectIncome();
    // The sold building must not stay selected; its pointer from above is not used after the sale.
    ClearSelection();
}
