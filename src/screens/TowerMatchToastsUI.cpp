/*
 * Turns notices of the running match into toasts, a column of icons and notice panels, and carries
 * out what the player chooses there. Each frame Update moves pending notices out of the match and
 * hands the icon manager a freshly built list of entries. A tapped icon usually runs a match
 * action, whose outcome either fills a notice panel or is shown as a refusal; the icons are then
 * rebuilt so that they follow the changed match. Panel buttons call back later, when the match may
 * have gone, so their handlers look it up again.
 */
#include "screens/TowerMatchToastsUI.h"

#include <array>
#include <string>
#include <string_view>

#include "core/TowerActionResult.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCollectBannerIncomeAction.h"
#include "core/TowerCollectFreeGiftAction.h"
#include "core/TowerCollectGreatWorkPrizeAction.h"
#include "core/TowerCollectNativeIncomeAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerDismissWatchVideoOfferAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchAdIncome.h"
#include "core/TowerMatchNotifications.h"
#include "core/TowerOpenMissingBuildingNoticeAction.h"
#include "core/TowerOpenWatchVideoOfferAction.h"
#include "core/TowerQuestManager.h"
#include "core/TowerToastStateManager.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerWatchVideoOfferAction.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerUiCanvas.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerPlatform.h"
#include "screens/ITowerMatchPanels.h"
#include "screens/TowerBuildingInfoTab.h"
#include "screens/TowerBuildingRoundIcon.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerToastIconManager.h"
#include "screens/TowerToastIconShake.h"
#include "screens/TowerToastNoticePanel.h"
#include "screens/TowerToastStrip.h"
#include "services/TowerSoundManager.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"
#include "view/TowerMatchControllerWorld.h"

namespace {

// Puts a whole number of minutes into the translated template, so the position of the number and
// its unit is up to the language.
std::string Minutes(const TowerTranslationManager& texts, int minutes) {
    return TowerTextTemplate::Fill(texts.Get("ELEM_TextToastIconMinutes"), {std::to_string(minutes)});
}

}  // namespace

TowerMatchToastsUI::TowerMatchToastsUI(TowerEngine& towerEngine, TowerScreenServices screenServices,
                                       TowerMatchControllerWorld& matchWorld,
                                       TowerMatchScreenHooks& screenHooks, TowerModalPanelContainer& modal,
                                       TowerToastStrip& toastStrip, std::function<void()> leave)
    : engine(towerEngine),
      services(screenServices),
      world(matchWorld),
      hooks(screenHooks),
      leaveToCity(std::move(leave)),
      panels(modal) {
    const TowerTranslationManager& texts = services.game.TranslationManager();
    // The icon manager and the toast strip below call back through this object, so it has to stay
    // alive for as long as either can report a tap.
    icons = std::make_unique<TowerToastIconManager>(
        engine.Canvas(), texts, [this](const TowerToastIconEntry& entry) { HandleClickedIcon(entry); });
    toastStrip.SetOnAction([this](const TowerToast& toast) { HandleClickedToastAction(toast); });
    noticePanel = std::make_unique<TowerToastNoticePanel>(panels);
    // The shake gets the current time as its starting point, on the same clock that Update passes
    // to it later.
    questShake = std::make_unique<TowerToastIconShake>(Now());
}

TowerMatchToastsUI::~TowerMatchToastsUI() = default;

// The one time source for the icons, the shake and the spacing of toasts. These are frame clock
// seconds, not the match's played time.
float TowerMatchToastsUI::Now() const {
    return static_cast<float>(engine.FrameClock().TimeSeconds());
}

void TowerMatchToastsUI::Update() {
    TowerCurrentMatch* match = services.game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    // Both notices are taken before the icons are handled, so a building unlocked this frame is
    // already in the list built below. They are taken even while the match is not live.
    RaiseUpgradeFinishedToastIfDue(*match);
    TakeUnlockedBuildingNotice(*match);
    // Under the catch-up card nothing can be opened (the card closes every panel), and the menu opens
    // over the column.
    icons->SetShown(match->isMatchLive && !match->IsPendingSimulationBlockingCommands() &&
                    !hooks.IsHudMenuOpen());
    if (match->isMatchLive) {
        // The list is passed as a function, which leaves it to the manager when to build it. The
        // captured match pointer is meant for this call only.
        icons->Update(Now(), [this, match] { return PendingIcons(*match, unlockedBuildingType); });
        ShakeQuestIconIfWanted(*match);
    }
}

// Collects the entries in a fixed order: the match's own notices, the unlocked building, banner
// income, billboard income. Nothing in the match is collected or answered here, so it can be
// called as often as needed.
std::vector<TowerToastIconEntry> TowerMatchToastsUI::PendingIcons(TowerCurrentMatch& match,
                                                                  const std::string& unlockedBuildingType) {
    std::vector<TowerToastIconEntry> entries;
    for (const TowerNotificationIcon& icon : match.NotificationChecks().GetShownIcons()) {
        entries.push_back(TowerToastIconEntry::Notice(icon));
    }
    // This notice is kept by the screen and not by the match's checks, so an entry is made up for
    // it. An empty type means there is none.
    if (!unlockedBuildingType.empty()) {
        TowerNotificationIcon unlocked;
        unlocked.iconType = TowerToastIconType::TOASTICON_UNLOCKED_BUILDING;
        unlocked.buildingCode = unlockedBuildingType;
        entries.push_back(TowerToastIconEntry::Notice(unlocked));
    }
    // Advertising income shows once collecting it would be accepted.
    const TowerMatchAdIncome& ads = match.AdIncome();
    // Check returns the reason for a refusal, so an empty result means that collecting is allowed.
    // Using the action's own test keeps the icon and the later collection under the same rule.
    if (!TowerCollectBannerIncomeAction{}.Check(match)) {
        entries.push_back(TowerToastIconEntry::AdIncome(TowerToastIconEntry::Source::BANNER_INCOME,
                                                        ads.GetCurrentBannerAccumIncome(),
                                                        ads.GetCurrentBannerAccumGemsInt()));
    }
    if (!TowerCollectNativeIncomeAction{}.Check(match)) {
        entries.push_back(TowerToastIconEntry::AdIncome(TowerToastIconEntry::Source::BILLBOARD_INCOME,
                                                        ads.GetCurrentNativeAccumIncome(),
                                                        ads.GetCurrentNativeAccumGemsInt()));
    }
    return entries;
}

// Used after a tap or a button has changed the match, so the column is rebuilt at once from the
// new state.
void TowerMatchToastsUI::RefreshIconsNow() {
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        icons->Refresh(Now(), PendingIcons(*match, unlockedBuildingType));
    }
}

// Reads the refusal without testing it, so call this only with an outcome whose IsDone() is false.
void TowerMatchToastsUI::ShowRefusal(const TowerActionOutcome& outcome) {
    services.sound.PlaySoundError();
    services.game.Ports().toasts.ShowErrorToast(
        services.game.TranslationManager().GetRefusalText(*outcome.refusal));
}

// --- The toast's button ---

void TowerMatchToastsUI::HandleClickedToastAction(const TowerToast& toast) {
    TowerCurrentMatch* match = services.game.CurrentMatch();
    // A toast can still be on screen when its match is gone; its button then does nothing and
    // makes no sound.
    if (match == nullptr) {
        return;
    }
    services.sound.PlaySoundButton();
    switch (toast.actionType) {
        case TowerToastActionType::GO_TO_BUILDING_MENTIONED:
            // The building is looked up now: sold or demolished since the toast came, nothing happens.
            if (const TowerBuildingBaseRaw* building =
                    TowerToastStateManager::FindMentionedBuilding(*match, toast)) {
                // Its panel opens on its modules: an upgrade is what the toast told of.
                world.AnimateCenterOnMentionedBuilding(building->buildingId,
                                                       static_cast<int>(TowerBuildingInfoTab::TAB_MODULE));
            }
            break;
        case TowerToastActionType::GO_TO_FLOOR_MENTIONED: {
            const TowerTowerDefsRaw& tower = match->GetTowerDef();
            // The floor index comes from the toast, so it is checked against this tower first.
            // With 20 floors, 0 to 19 pass, while -1 and 20 are ignored.
            if (toast.refFloorIndex >= 0 && toast.refFloorIndex < tower.totalFloors) {
                // Aims at the middle tile of the floor by integer division: 15 tiles per floor
                // give tile 7.
                world.AnimateCenterOnLocation({toast.refFloorIndex, tower.numTilesPerFloor / 2});
            }
            break;
        }
        case TowerToastActionType::NEW_QUEST_AVAILABLE:
            // Noted even when no panels are attached, so the quest icon stops asking for attention
            // either way.
            NoteQuestOpened();
            if (matchPanels != nullptr) {
                matchPanels->ShowPanelQuestProgress(true);
            }
            break;
        case TowerToastActionType::TOWER_UNLOCKED:
            if (leaveToCity) {
                leaveToCity();
            }
            break;
        case TowerToastActionType::NO_ACTION:
            break;
    }
}

// --- The icons ---

void TowerMatchToastsUI::HandleClickedIcon(const TowerToastIconEntry& entry) {
    // The handlers called below dereference CurrentMatch() without a test of their own and rely on
    // this check.
    if (services.game.CurrentMatch() == nullptr) {
        return;
    }
    switch (entry.source) {
        case TowerToastIconEntry::Source::BANNER_INCOME:
        case TowerToastIconEntry::Source::BILLBOARD_INCOME:
            services.sound.PlaySoundButton();
            // Only shows the amounts and collects nothing yet, so it returns before the refresh at
            // the end. CollectAdIncome refreshes the icons once the button is pressed.
            ShowAdIncomePanel(entry);
            return;
        case TowerToastIconEntry::Source::MATCH_NOTICE:
            break;
    }
    using T = TowerToastIconType;
    const T type = entry.notice.iconType;
    // The praise sounds its coins only.
    if (type != T::TOASTICON_GREAT_WORK) {
        services.sound.PlaySoundButton();
    }
    // Only the type selects the handler. The entry's other fields are read just by the cases that
    // need them: the floor index, the building code and the minutes of double income.
    switch (type) {
        case T::TOASTICON_QUEST:
            NoteQuestOpened();
            if (matchPanels != nullptr) {
                matchPanels->ShowQuestPanel();
            }
            break;
        case T::TOASTICON_WATCH_VIDEO:
            ShowWatchVideoPanel();
            break;
        case T::TOASTICON_FREE_GIFT:
            CollectFreeGift();
            break;
        case T::TOASTICON_GREAT_WORK:
            CollectGreatWorkPrize();
            break;
        case T::TOASTICON_NEW_MISSING_BUILDING:
            ShowMissingBuildingPanel();
            break;
        case T::TOASTICON_DOUBLE_INCOME_ACTIVE:
            ShowDoubleIncomePanel(entry.notice);
            break;
        case T::TOASTICON_FLOOR_UNREACHABLE:
            RaiseFloorUnreachableToast(entry.notice.floorIndex);
            break;
        case T::TOASTICON_UNLOCKED_BUILDING:
            ShowUnlockedBuildingPanel(entry.notice.buildingCode);
            break;
    }
    // Reached after refused actions too, so an icon whose offer no longer holds is also brought up
    // to date.
    RefreshIconsNow();
}

// Opens the offer through an action whose result describes the prize, then shows that prize with a
// button to watch and one to decline. The caller must have made sure that a match exists.
void TowerMatchToastsUI::ShowWatchVideoPanel() {
    TowerCurrentMatch& match = *services.game.CurrentMatch();
    const TowerActionOutcome outcome = TowerRunAction(TowerOpenWatchVideoOfferAction{}, match);
    if (!outcome.IsDone()) {
        ShowRefusal(outcome);
        return;
    }
    // Sent only after the action has succeeded, so a refused offer is not counted as a shown
    // panel.
    services.game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::TOAST_WATCH_VIDEO_SHOW_PANEL);
    const TowerTranslationManager& texts = services.game.TranslationManager();
    const TowerActionResult& prize = outcome.result;
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextWatchVideoTitle");
    content.pictureBackground = "toasticon_bg_blue";
    content.picture = "icon_video";
    content.body = texts.Get("ELEM_TextWatchVideoBody");
    content.prizeTitle = texts.GetPrizeTitle();
    // The prize is told apart by which amount is filled in: money of at least 1, otherwise a
    // visitor count, otherwise a time. Money of 0.5 with a count of 3 therefore shows "+3". Gems
    // are shown only beside money.
    if (prize.money >= 1.0) {
        content.moneyText = TowerUtils::GetItemPriceFormattedWithDollarSign(prize.money);
        content.gemsText = prize.gems > 0 ? TowerGemCountText::Of(prize.gems) : "";
    } else if (prize.count > 0) {
        content.moneyIcon = "icon_visitors";
        content.moneyText = "+" + std::to_string(prize.count);
    } else {
        content.moneyIcon = "icon_double_income";
        // Seconds become whole minutes, rounded down: 300 gives 5 and 90 gives 1.
        content.moneyText = Minutes(texts, static_cast<int>(prize.seconds) / 60);
    }
    content.primaryText = texts.Get("ELEM_TextButtonWatchVideo");
    content.onPrimary = [this] { WatchVideo(); };
    content.secondaryText = texts.Get("ELEM_TextToastButtonNoThanks");
    content.onSecondary = [this] { RejectVideo(); };
    noticePanel->Show(std::move(content));
}

void TowerMatchToastsUI::WatchVideo() {
    // Sent before the match is looked up, so the press is counted even if the offer is then
    // refused or the match is gone.
    services.game.AnalyticsEventManager().SendEvent(
        TowerAnalyticsEventType::TOAST_WATCH_VIDEO_CLICKED_TO_WATCH);
    TowerCurrentMatch* match = services.game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    const TowerActionOutcome outcome = TowerRunAction(TowerWatchVideoOfferAction{}, *match);
    if (!outcome.IsDone()) {
        // No return here: the icons are refreshed after a refusal as well as after a success.
        ShowRefusal(outcome);
    }
    RefreshIconsNow();
}

void TowerMatchToastsUI::RejectVideo() {
    services.sound.PlaySoundButtonCancel();
    services.game.AnalyticsEventManager().SendEvent(
        TowerAnalyticsEventType::TOAST_WATCH_VIDEO_CLICKED_REJECT_WATCH);
    // The outcome is not read, so a refused dismissal shows no error to a player who only wanted
    // to close the offer.
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        TowerRunAction(TowerDismissWatchVideoOfferAction{}, *match);
    }
    RefreshIconsNow();
}

// Pays first and then reports what was paid, so the panel's only button just confirms. Needs a
// current match, which HandleClickedIcon has checked.
void TowerMatchToastsUI::CollectFreeGift() {
    const TowerActionOutcome outcome =
        TowerRunAction(TowerCollectFreeGiftAction{}, *services.game.CurrentMatch());
    if (!outcome.IsDone()) {
        ShowRefusal(outcome);
        return;
    }
    const TowerTranslationManager& texts = services.game.TranslationManager();
    const TowerActionResult& paid = outcome.result;
    // The coin sound belongs to money or gems; a gift that brought neither opens its panel without
    // it.
    if (paid.money > 0.0 || paid.gems > 0) {
        services.sound.PlaySoundCollectIncome();
    }
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextFreeGiftTitle");
    content.picture = "icon_gift";
    content.body = texts.Get("ELEM_TextFreeGiftBody");
    content.prizeTitle = texts.Get("ELEM_TextFreeGiftPrizeReceivedTitle");
    // An amount of zero becomes an empty text instead of a written zero, and the same goes for
    // gems below.
    content.moneyText = paid.money > 0.0 ? TowerUtils::GetItemPriceFormattedWithDollarSign(paid.money) : "";
    content.gemsText = paid.gems > 0 ? TowerGemCountText::Of(paid.gems) : "";
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    noticePanel->Show(std::move(content));
}

void TowerMatchToastsUI::CollectGreatWorkPrize() {
    const TowerActionOutcome outcome =
        TowerRunAction(TowerCollectGreatWorkPrizeAction{}, *services.game.CurrentMatch());
    if (!outcome.IsDone()) {
        ShowRefusal(outcome);
        return;
    }
    // Unlike the free gift, this prize plays the coins and fills in both amounts without testing
    // for zero.
    services.sound.PlaySoundCollectIncome();
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextGreatWorkTitle");
    content.picture = "icon_great_work";
    content.body = texts.Get("ELEM_TextGreatWorkBody");
    content.prizeTitle = texts.Get("ELEM_TextGreatWorkPrizeReceivedTitle");
    content.moneyText = TowerUtils::GetItemPriceFormatted(outcome.result.money);
    content.gemsText = TowerGemCountText::Of(outcome.result.gems);
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    noticePanel->Show(std::move(content));
}

void TowerMatchToastsUI::ShowMissingBuildingPanel() {
    TowerCurrentMatch& match = *services.game.CurrentMatch();
    // Read before the action: a red request is answered by opening it and goes.
    const TowerMatchNotificationState before = match.Notifications();
    const TowerActionOutcome outcome = TowerRunAction(TowerOpenMissingBuildingNoticeAction{}, match);
    if (!outcome.IsDone()) {
        ShowRefusal(outcome);
        return;
    }
    const TowerTranslationManager& texts = services.game.TranslationManager();
    // Refers to the local copy and not to the match, so the text stays valid and unchanged after
    // the action has altered the match's notifications.
    const std::string& code = before.currentShowToastIconNewMissingBuildingSampleBuildingTemplate;
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextMissingBuildingTitle");
    content.pictureBackground = "toasticon_bg_orange";
    content.picture =
        before.currentShowToastIconNewMissingBuildingIsRedFace ? "icon_face_red" : "icon_face_yellow";
    // An empty code means that no particular building is missing, and the text about the missing
    // way out is used instead.
    content.body =
        code.empty() ? texts.Get("ELEM_TextToastMissingWayOut") : texts.GetMissingBuildingPhrase(code);
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    noticePanel->Show(std::move(content));
    // The building asked for, as the build menu shows it.
    const TowerConfigTextFiles& config = services.game.ConfigTextFiles();
    // Config is asked whether it knows the code before the template is fetched. For an empty or
    // unknown code the panel keeps the face picture set above.
    if (!code.empty() && config.HasBuildingTemplate(code)) {
        TowerBuildingRoundIcon::Set(noticePanel->ShowBuildingPicture(), engine.Sprites(),
                                    config.GetBuildingTemplate(code), nullptr, 0);
    }
}

// Only informs: no action runs. The minutes are those stored in the tapped icon's notice, so the
// panel does not count down by itself.
void TowerMatchToastsUI::ShowDoubleIncomePanel(const TowerNotificationIcon& icon) {
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextDoubleIncomeActiveTitle");
    content.picture = "icon_double_income";
    content.body = texts.Get("ELEM_TextDoubleIncomeActiveBody");
    content.prizeTitle = texts.Get("ELEM_TextToastTimeLeft");
    content.moneyIcon = "icon_time";
    content.moneyText = Minutes(texts, icon.prizeDoubleIncomeMinutes);
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    noticePanel->Show(std::move(content));
}

// Shows the amounts stored in the tapped entry and leaves the collecting to the primary button.
// The secondary button gets a label but no callback of its own.
void TowerMatchToastsUI::ShowAdIncomePanel(const TowerToastIconEntry& entry) {
    const TowerTranslationManager& texts = services.game.TranslationManager();
    const bool isBanner = entry.source == TowerToastIconEntry::Source::BANNER_INCOME;
    TowerToastNoticeContent content;
    content.title =
        texts.Get(isBanner ? "ELEM_TextTitleCollectIncomeBanner" : "ELEM_TextTitleCollectIncomeBillboard");
    content.pictureBackground = "toasticon_bg_blue";
    content.picture = isBanner ? "icon_income" : "icon_money_stack";
    content.body =
        texts.Get(isBanner ? "ELEM_TextToastBannerIncomeBody" : "ELEM_TextToastBillboardIncomeBody");
    content.prizeTitle =
        texts.Get(isBanner ? "ELEM_TextAccumulatedIncomeBanner" : "ELEM_TextAccumulatedIncomeBillboard");
    content.moneyText = TowerUtils::GetItemPriceFormattedWithDollarSign(entry.money);
    content.gemsText = entry.gems > 0 ? TowerGemCountText::Of(entry.gems) : "";
    content.primaryText = texts.Get("ELEM_TextButtonCollectIncome");
    // Copied so that the button's callback holds a plain value; the entry is only a reference and
    // may be gone by the time of the press.
    const TowerToastIconEntry::Source source = entry.source;
    content.onPrimary = [this, source] { CollectAdIncome(source); };
    content.secondaryText = texts.Get("ELEM_TextButtonClose");
    noticePanel->Show(std::move(content));
}

void TowerMatchToastsUI::CollectAdIncome(TowerToastIconEntry::Source source) {
    // Looked up again because this runs from a panel button, some time after the icon was tapped.
    TowerCurrentMatch* match = services.game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    // The income is collected as it is at the press, not as the panel showed it.
    const TowerActionOutcome outcome = source == TowerToastIconEntry::Source::BANNER_INCOME
                                           ? TowerRunAction(TowerCollectBannerIncomeAction{}, *match)
                                           : TowerRunAction(TowerCollectNativeIncomeAction{}, *match);
    // Placed before the refusal test so that the column is rebuilt whether or not the income was
    // paid.
    RefreshIconsNow();
    if (!outcome.IsDone()) {
        ShowRefusal(outcome);
        return;
    }
    services.sound.PlaySoundCollectIncome();
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerToastNoticeContent content;
    content.title = texts.Get(source == TowerToastIconEntry::Source::BANNER_INCOME
                                  ? "ELEM_TextTitleCollectIncomeBanner"
                                  : "ELEM_TextTitleCollectIncomeBillboard");
    content.pictureBackground = "toasticon_bg_blue";
    content.picture = "icon_money_stack";
    content.prizeTitle = texts.GetPrizeReceivedTitle();
    // The receipt uses what the action actually paid, which can differ from the sum offered in the
    // panel before.
    content.moneyText = outcome.result.money > 0.0
                            ? TowerUtils::GetItemPriceFormattedWithDollarSign(outcome.result.money)
                            : "";
    content.gemsText = outcome.result.gems > 0 ? TowerGemCountText::Of(outcome.result.gems) : "";
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    noticePanel->Show(std::move(content));
}

void TowerMatchToastsUI::RaiseFloorUnreachableToast(int floorIndex) {
    const TowerCurrentMatch& match = *services.game.CurrentMatch();
    // The label is worked out from the tower's ground floor index for the player to read, while
    // the toast is given the raw floorIndex to refer to the floor.
    const std::string label =
        TowerUtils::GetFloorNumberText(floorIndex, match.GetTowerDef().indexOfGroundFloor);
    services.game.Ports().toasts.ShowToast(TowerToast::FloorMentioned(
        services.game.TranslationManager().GetFloorIsUnreachablePhrase(label), floorIndex));
}

// --- Notices the screen raises ---

void TowerMatchToastsUI::RaiseUpgradeFinishedToastIfDue(TowerCurrentMatch& match) {
    // A reference into the match, so the reset below clears the match's own notice. While the
    // spacing has not passed, the notice is left pending and is tried again next frame. A toast
    // shown at second 100 with a spacing of S holds the next one back until 100 + S.
    auto& pending = match.Presentation().pendingNotifyModuleUpgradeFinished;
    if (!pending || Now() - lastUpgradeFinishedToastSeconds < UPGRADE_FINISHED_TOAST_EVERY_SECONDS) {
        return;
    }
    // The id is copied out first, because pending no longer holds a value after the reset.
    const int buildingId = pending->buildingId;
    pending.reset();
    const TowerBuildingBaseRaw* building = match.GetBuildingById(buildingId);
    // The building may have gone since its upgrade finished. The notice is then dropped without
    // touching the time of the last toast, so the next one need not wait for it.
    if (building == nullptr || building->Deleted()) {
        return;
    }
    lastUpgradeFinishedToastSeconds = Now();
    const TowerTranslationManager& texts = services.game.TranslationManager();
    const std::string text = texts.GetUpgradeFinishedToast(texts.GetBuildingName(building->TypeCode()));
    // A building of the tower's own template can be gone to; one outside it cannot be framed.
    if (match.IsBuildingFootprintInsideTowerTemplate(building->TypeCode(), building->positionCoords)) {
        services.game.Ports().toasts.ShowToast(TowerToast::BuildingMentioned(text, buildingId));
    } else {
        services.game.Ports().toasts.ShowBasicToast(text);
    }
}

void TowerMatchToastsUI::TakeUnlockedBuildingNotice(TowerCurrentMatch& match) {
    // Also a reference, so the reset at the end empties the match's own slot.
    std::optional<std::string>& pending = match.Presentation().pendingNotifyBuildingUnlocked;
    if (!pending) {
        return;
    }
    // The unlocks of a tower's first seconds are its opening, not news.
    if (match.TotalPlayedRealSeconds() > UNLOCKED_BUILDING_NOTICE_AFTER_SECONDS) {
        // Only one type is kept: a newer unlock replaces an earlier one whose icon has not been
        // opened.
        unlockedBuildingType = *pending;
    }
    // Done for early unlocks too; otherwise they would stay pending and appear as news once the
    // time limit had passed.
    pending.reset();
}

// Clears the stored type first, so the refresh that follows in HandleClickedIcon no longer lists
// this icon. The argument must therefore not be a reference to unlockedBuildingType itself.
void TowerMatchToastsUI::ShowUnlockedBuildingPanel(const std::string& buildingType) {
    unlockedBuildingType.clear();
    if (matchPanels != nullptr) {
        matchPanels->ShowUnlockedBuildingPrePanel(buildingType);
    }
}

void TowerMatchToastsUI::NoteQuestOpened() {
    const TowerCurrentMatch* match = services.game.CurrentMatch();
    // currentActiveQuest is read only after HasUnfinishedQuest has confirmed that there is a
    // quest.
    if (match != nullptr && match->Quests().HasUnfinishedQuest()) {
        // The start time serves as the quest's identity. A quest started at 120 and opened stores
        // 120; the next one, started at 300, differs from it and can shake its icon again.
        questOpenedStartSeconds = match->Quests().currentActiveQuest->questStartTimeRealSeconds;
    }
}

void TowerMatchToastsUI::ShakeQuestIconIfWanted(const TowerCurrentMatch& match) {
    const TowerMatchQuestState& quests = match.Quests();
    // A running quest the player has never opened, here or in its own panel.
    const bool isWanted = quests.HasUnfinishedQuest() && quests.currentActiveQuest->toastClickedCount == 0 &&
                          quests.currentActiveQuest->questStartTimeRealSeconds != questOpenedStartSeconds;
    // Called on every live frame, also when no shake is wanted, so the shake learns when to stop.
    // The icon is looked up by its path each time and not remembered, and the randomness comes
    // from the platform's cosmetic source.
    questShake->Update(Now(), engine.Canvas().Find("ToastIcons/ToastIcon_TOASTICON_QUEST"), isWanted,
                       services.game.Platform().cosmeticRandom,
                       [this] { services.sound.PlaySoundNewToast(); });
}
