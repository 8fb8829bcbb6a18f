/*
 * Fills the panel about one building type and runs its two ways to unlock it at once. Show stores
 * the type's code, fills the texts and leaves the unlock buttons to RefreshUnlockButtons, which
 * can be called again later because it reads the stored code. Both click handlers work from that
 * same code, which outlives the closing of the panel. They close the panel first and then ask the
 * match afresh, since gems, price or video may have changed since the buttons were drawn.
 */
#include "screens/TowerPanelAboutBuilding.h"

#include <algorithm>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerUnlockBuildingTypeAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerUiElement.h"
#include "platform/TowerDevelopmentChecks.h"
#include "screens/TowerBuildingPicture.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/ITowerBuildingUnlockVideoOffer.h"
#include "services/TowerSoundManager.h"
#include "text/TowerNumberText.h"
#include "text/TowerUtf8Text.h"
#include "text/TowerUtils.h"

namespace {

// Types whose price and time depend on where and how far they are built.
bool HasPriceOnlyWhereBuilt(std::string_view code) {
    // These types show a dash for price and time, because no single figure holds before a place is
    // chosen.
    return code == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
           code == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE || code == TowerConstants::BUILD_CAR_RAMP;
}

}  // namespace

// The click handlers capture this object, so it has to stay at the same address for as long as the
// panel can be clicked. The gem shop hook may be empty and the video offer may be null; both are
// checked where they are used.
TowerPanelAboutBuilding::TowerPanelAboutBuilding(TowerMatchPanelContext& panelContext,
                                                 std::function<void()> gemShop,
                                                 ITowerBuildingUnlockVideoOffer* video)
    : context(panelContext),
      panel(panelContext.modal.AddPanel(PANEL_NAME)),
      openGemShop(std::move(gemShop)),
      unlockVideo(video) {
    TowerMatchPanelContext::OnClick(panel, "ButtonClose", [this] { context.modal.CloseAll(); });
    TowerMatchPanelContext::OnClick(panel, GEMS_BUTTON_PATH,
                                    [this] { HandleClickUnlockBuildingViaGemPurchase(); });
    TowerMatchPanelContext::OnClick(panel, VIDEO_BUTTON_PATH,
                                    [this] { HandleClickUnlockBuildingViaWatchVideo(); });
}

bool TowerPanelAboutBuilding::Show(const std::string& buildingType, bool isUnlockEvent) {
    using E = TowerPanelElements;
    const TowerCurrentMatch* match = context.Match();
    // Refused before anything changes, so a panel already open keeps its content and its stored
    // type.
    if (match == nullptr || !match->config.HasBuildingTemplate(buildingType)) {
        return false;
    }
    const TowerBuildingTemplate& buildingTemplate = match->config.GetBuildingTemplate(buildingType);
    // Stored before RefreshUnlockButtons runs below, because that method takes the type from here
    // and not from a parameter.
    lastShowingPanelAboutBuildingTemplate = buildingType;
    context.modal.Show(PANEL_NAME);

    const bool isUnlocked = match->IsBuildingTypeUnlocked(buildingType);
    // Exactly one of the two sections shows, and the panel height follows the same choice.
    E::SetVisible(panel, "Information", isUnlocked);
    E::SetVisible(panel, "Locked", !isUnlocked);
    panel.size.y = isUnlocked ? HEIGHT_UNLOCKED : HEIGHT_LOCKED;
    E::SetVisible(panel, "UnlockedNow", isUnlockEvent);
    // Hidden up front because RefreshUnlockButtons returns early for an unlocked type and would
    // leave the button as the previous type had it.
    E::SetVisible(panel, VIDEO_BUTTON_PATH, false);

    const TowerTranslationManager& texts = context.Texts();
    const TowerBuildingInnerMechanicsType inner = buildingTemplate.innerMechanicsType;
    E::SetText(panel, "Information/Title",
               TowerUtf8Text::ToUpper(texts.GetBuildingInnerMechanicsName(inner)));
    E::SetText(panel, "Information/Body", texts.GetBuildingInnerMechanicsDescription(inner));
    E::SetText(panel, "Locked/HowToUnlock", HowToUnlockText(*match, buildingType));
    FillDetails(*match, buildingTemplate);
    RefreshUnlockButtons();
    return true;
}

// Fills the part that locked and unlocked types share. Both the revenue figures and the
// description are written each time, and only the visibility depends on the type, so nothing from
// the type shown before remains.
void TowerPanelAboutBuilding::FillDetails(const TowerCurrentMatch& match,
                                          const TowerBuildingTemplate& buildingTemplate) {
    using E = TowerPanelElements;
    const std::string& code = buildingTemplate.buildingType;
    E::SetText(panel, "Title", buildingTemplate.buildingName);
    TowerBuildingPicture::Show(E::Find(panel, "Icon"), buildingTemplate);
    // A type that earns nothing per visitor shows its description in place of capacity and income.
    const bool hasRevenue = buildingTemplate.baseRevenuePerPersonPerSimHour > 0;
    E::SetVisible(panel, "Details/Revenue", hasRevenue);
    E::SetVisible(panel, "Details/Description", !hasRevenue);
    E::SetText(panel, "Details/Description", buildingTemplate.buildingDescription);
    E::SetText(panel, "Details/Revenue/Capacity/Value",
               TowerNumberText::IntegerText(buildingTemplate.maxPeopleInsideBuildingBase));
    E::SetText(panel, "Details/Revenue/Income/Value",
               TowerUtils::GetItemPriceFormattedWithDollarSign(
                   buildingTemplate.GetTemplateBaseRevenuePerPersonPerMinute()) +
                   "/min");
    // The match is asked for a price and a time only when the type has one that holds everywhere.
    const bool isPriceKnown = !HasPriceOnlyWhereBuilt(code);
    E::SetText(panel, "Details/PriceAndTime/Price/Value",
               isPriceKnown ? TowerUtils::GetItemPriceFormattedWithDollarSign(
                                  match.GetConstructionPriceNewBuildingOfTemplate(code))
                            : "-");
    E::SetText(panel, "Details/PriceAndTime/Time/Value",
               isPriceKnown
                   ? TowerUtils::GetTimeFormatted(match.GetConstructionTimeNewBuildingOfTemplate(code))
                   : "-");
}

// Turns the type's unlock rule into a phrase. A floor rule names the full number of floors
// required, while a building rule names only how many are still missing.
std::string TowerPanelAboutBuilding::HowToUnlockText(const TowerCurrentMatch& match,
                                                     std::string_view buildingType) const {
    const TowerBuildingUnlockControlRaw* rule = match.GetTowerDef().GetBuildingUnlockControl(buildingType);
    if (rule == nullptr) {
        return {};
    }
    const TowerTranslationManager& texts = context.Texts();
    switch (rule->unlockType) {
        case TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS:
            return texts.GetToUnlockByFloorsPhrase(rule->unlockParamInt);
        // With 5 buildings required and 3 counted the phrase asks for 2 more; with 6 counted the
        // difference of -1 becomes 0.
        case TowerBuildingUnlockType::NUM_BUILDINGS_OF_CODE: {
            // What is still missing; never below 0 once enough stand and the recount is still to come.
            const int missing =
                std::max(rule->unlockParamInt - match.GetBuildingCount(rule->unlockParamString, true), 0);
            return texts.GetToUnlockByBuildingsPhrase(missing,
                                                      texts.GetBuildingName(rule->unlockParamString));
        }
    }
    // Each case above returns, so this is reached only by an unlock type that has no case here. A
    // new type needs its own case, or the panel shows an empty phrase.
    TowerDevelopmentCheckFailed(
        context.services.game.Platform().log,
        "ERROR - unimplemented unlock type: " + std::to_string(static_cast<int>(rule->unlockType)));
    return {};
}

// The video stands in for a gem price, so a price of 0 or less offers none, and neither does one
// above the limit. The null test comes first because the last condition calls through the pointer.
bool TowerPanelAboutBuilding::IsVideoOffered(const TowerCurrentMatch& match) const {
    const int price = match.GetGemsPriceUnlockBuildingPrice(lastShowingPanelAboutBuildingTemplate);
    return unlockVideo != nullptr && price > 0 &&
           price <= TowerConstants::MAXIMUM_GEM_PRICE_TO_ALLOW_WATCH_VIDEO && unlockVideo->IsVideoReady();
}

void TowerPanelAboutBuilding::RefreshUnlockButtons() {
    using E = TowerPanelElements;
    TowerCurrentMatch* match = context.Match();
    // With no match, no type shown yet or a type unlocked meanwhile, the buttons stay as they are.
    if (match == nullptr || lastShowingPanelAboutBuildingTemplate.empty() ||
        match->IsBuildingTypeUnlocked(lastShowingPanelAboutBuildingTemplate)) {
        return;
    }
    const int price = match->GetGemsPriceUnlockBuildingPrice(lastShowingPanelAboutBuildingTemplate);
    const bool showsVideo = IsVideoOffered(*match);
    E::SetVisible(panel, VIDEO_BUTTON_PATH, showsVideo);
    TowerUiElement& gems = E::Find(panel, GEMS_BUTTON_PATH);
    // The offset is set in both cases, so the gem button returns to 0 when the video goes away
    // between two refreshes.
    gems.offset.x = showsVideo ? GEMS_BUTTON_X_BESIDE_VIDEO : 0.0f;
    E::SetText(gems, "Text", TowerGemCountText::Of(price));
    // Having exactly the price is enough: the mark shows at 49 gems for a price of 50, not at 50.
    // It is only a hint, and the button still takes the press.
    E::SetVisible(gems, "NotEnough", context.services.game.PrefsManager().GetPremiumCurrency() < price);
}

// Closes the panel whatever the outcome, then lets the unlock action decide. Success is answered
// by a sound, a lack of gems by a toast and the shop, and other refusals by their own text.
void TowerPanelAboutBuilding::HandleClickUnlockBuildingViaGemPurchase() {
    context.services.sound.PlaySoundButton();
    context.modal.CloseAll();
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    // Asked again now, with the gems and the price of this moment.
    const TowerActionOutcome outcome =
        TowerRunAction(TowerUnlockBuildingTypeAction{lastShowingPanelAboutBuildingTemplate}, *match);
    if (outcome.IsDone()) {
        context.services.sound.PlaySoundCollectIncome();
        return;
    }
    // Read only after the IsDone check, since this relies on an outcome that is not done carrying
    // its refusal.
    const TowerActionRefusal& refusal = *outcome.refusal;
    if (refusal.reason == TowerActionRefusalReason::NOT_ENOUGH_GEMS) {
        context.ShowErrorToast(context.Texts().GetNotEnoughGems());
        // Calling an empty std::function would throw, so without a shop hook the toast alone
        // answers.
        if (openGemShop) {
            openGemShop();
        }
        return;
    }
    context.ShowErrorToast(context.Texts().GetRefusalText(refusal));
}

void TowerPanelAboutBuilding::HandleClickUnlockBuildingViaWatchVideo() {
    context.services.sound.PlaySoundButton();
    context.modal.CloseAll();
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    const int price = match->GetGemsPriceUnlockBuildingPrice(lastShowingPanelAboutBuildingTemplate);
    // A price over the limit is reported as a programming error, apart from a missing video, which
    // is an ordinary event the player is told about.
    if (price > TowerConstants::MAXIMUM_GEM_PRICE_TO_ALLOW_WATCH_VIDEO) {
        TowerDevelopmentCheckFailed(
            context.services.game.Platform().log,
            "ERROR - watching video to unlock but gem price not allowed: " + std::to_string(price));
        return;
    }
    // The video may have gone since the panel opened.
    if (!IsVideoOffered(*match) ||
        !unlockVideo->StartVideoToUnlockBuilding(lastShowingPanelAboutBuildingTemplate)) {
        // Reached when no video is offered or when starting it fails. The offer is tested first,
        // so a null unlockVideo is never called.
        context.ShowErrorToast(context.Texts().GetVideoNotAvailableRightNow());
    }
}
