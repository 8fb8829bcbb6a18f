/*
 * Turns a message id into finished text in the book's current language. Text finds the row and
 * picks the language, Format hands that text and the values to the template filler, and the
 * functions after them are thin wrappers that fix the id and the order of the values. Ids are
 * plain strings matched at run time, so a misspelled or renamed id still compiles and throws
 * TowerError when its function is called. The functions change no state of the book, so they can
 * be called in any order.
 */
#include "text/TowerMessageBook.h"

#include "base/TowerError.h"
#include "text/TowerMessageTexts.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"

namespace {

// The result is a temporary string that the braced lists below view through std::string_view. It
// lives until the whole Format call has ended, so the views stay valid; a list kept in a variable
// beyond that statement would dangle.
std::string Number(long long value) {
    return TowerNumberText::IntegerText(value);
}

}  // namespace

// The log is held by reference, so the object passed in must outlive the book.
TowerMessageBook::TowerMessageBook(TowerLanguageType selected, ITowerDebugLog& debugLog)
    : language(selected), log(debugLog) {}

// Looks the row up again on each call and stores no text, so a change through SetLanguage shows
// from the next call on. The result is a view; the wrappers below copy it into a std::string.
std::string_view TowerMessageBook::Text(std::string_view messageId) const {
    const TowerLocalizedText* row = TowerMessageTexts::Find(messageId);
    if (row == nullptr) {
        throw TowerError("Unknown message: " + std::string(messageId));
    }
    return row->In(language);
}

// An unknown id throws from Text before anything is filled. Values are matched by position, the
// first to "{0}" and the second to "{1}", so the order in each wrapper must agree with the row
// texts.
std::string TowerMessageBook::Format(std::string_view messageId,
                                     std::initializer_list<std::string_view> values) const {
    return TowerTextTemplate::Fill(Text(messageId), values);
}

// Only English looks at the number; the other languages give "º" for every one. The ending comes
// back without the digits, so callers pass the number as a value of its own.
std::string TowerMessageBook::OrdinalEnding(int number) const {
    return language == TowerLanguageType::EN ? TowerUtils::GetEnglishOrdinal(number) : std::string("º");
}

// Quests

std::string TowerMessageBook::GetQuestGoalPhrase(int count, std::string_view buildingName) const {
    return Format("GetQuestGoalPhrase", {Number(count), buildingName});
}
// Messages without values take this form: the raw row text is copied, so a string already returned
// stays as it is after a language change. Nothing is filled on this path; a "{0}" added to such a
// row would come out as it stands.
std::string TowerMessageBook::GetToastFirstQuestAvailable() const {
    return std::string(Text("GetToastFirstQuestAvailable"));
}
// Done comes first: 2 of 5 fills "{0}" with "2" and "{1}" with "5". Both are ints, so swapping
// them would still compile.
std::string TowerMessageBook::GetQuestCompletedPhrase(int done, int total) const {
    return Format("GetQuestCompletedPhrase", {Number(done), Number(total)});
}
std::string TowerMessageBook::GetConfirmReject() const {
    return std::string(Text("GetConfirmReject"));
}
std::string TowerMessageBook::GetRejectQuest() const {
    return std::string(Text("GetRejectQuest"));
}
std::string TowerMessageBook::GetNewQuestInTitle() const {
    return std::string(Text("GetNewQuestInTitle"));
}
std::string TowerMessageBook::GetQuestAndGetConnector() const {
    return std::string(Text("GetQuestAndGetConnector"));
}

// Buttons and titles

std::string TowerMessageBook::GetBuildButton() const {
    return std::string(Text("GetBuildButton"));
}
std::string TowerMessageBook::GetModuleLevelTitle() const {
    return std::string(Text("GetModuleLevelTitle"));
}
std::string TowerMessageBook::GetTextConfirm() const {
    return std::string(Text("GetTextConfirm"));
}
std::string TowerMessageBook::GetPrizeReceivedTitle() const {
    return std::string(Text("GetPrizeReceivedTitle"));
}
// Two rows serve one function; the ending ".On" or ".Off" is part of the id.
std::string TowerMessageBook::GetOnOffString(bool isOn) const {
    return std::string(Text(isOn ? "GetOnOffString.On" : "GetOnOffString.Off"));
}
std::string TowerMessageBook::GetCostTitle() const {
    return std::string(Text("GetCostTitle"));
}
std::string TowerMessageBook::GetTimeTitle() const {
    return std::string(Text("GetTimeTitle"));
}
std::string TowerMessageBook::GetPriceTitle() const {
    return std::string(Text("GetPriceTitle"));
}
std::string TowerMessageBook::GetFinishNow() const {
    return std::string(Text("GetFinishNow"));
}
std::string TowerMessageBook::GetGemsShop() const {
    return std::string(Text("GetGemsShop"));
}
std::string TowerMessageBook::GetReduceTimeTitle() const {
    return std::string(Text("GetReduceTimeTitle"));
}
std::string TowerMessageBook::GetNotAvailable() const {
    return std::string(Text("GetNotAvailable"));
}
std::string TowerMessageBook::GetWhenFullText() const {
    return std::string(Text("GetWhenFullText"));
}
std::string TowerMessageBook::GetSellBuildingTitle() const {
    return std::string(Text("GetSellBuildingTitle"));
}
std::string TowerMessageBook::GetSellBuildingForTitle() const {
    return std::string(Text("GetSellBuildingForTitle"));
}
std::string TowerMessageBook::GetSellForTitle() const {
    return std::string(Text("GetSellForTitle"));
}
std::string TowerMessageBook::GetWatch() const {
    return std::string(Text("GetWatch"));
}
std::string TowerMessageBook::GetGems() const {
    return std::string(Text("GetGems"));
}
std::string TowerMessageBook::GetGiftReceivedTitle() const {
    return std::string(Text("GetGiftReceivedTitle"));
}
std::string TowerMessageBook::GetPrizeTitle() const {
    return std::string(Text("GetPrizeTitle"));
}
std::string TowerMessageBook::GetAndConnector() const {
    return std::string(Text("GetAndConnector"));
}
std::string TowerMessageBook::GetBillboardOverlayCollectTitle() const {
    return std::string(Text("GetBillboardOverlayCollectTitle"));
}
std::string TowerMessageBook::GetCreateFloorButtonTitle() const {
    return std::string(Text("GetCreateFloorButtonTitle"));
}
std::string TowerMessageBook::GetCreateFloorButtonAction() const {
    return std::string(Text("GetCreateFloorButtonAction"));
}
std::string TowerMessageBook::GetClockDayPhrase(int day) const {
    return Format("GetClockDayPhrase", {Number(day)});
}

// Report table headings

std::string TowerMessageBook::GetReportTableTitleDay() const {
    return std::string(Text("GetReportTableTitleDay"));
}
std::string TowerMessageBook::GetReportTableTitleIncome() const {
    return std::string(Text("GetReportTableTitleIncome"));
}
std::string TowerMessageBook::GetReportTableTitleAvgPeople() const {
    return std::string(Text("GetReportTableTitleAvgPeople"));
}
std::string TowerMessageBook::GetReportTableTitleRating() const {
    return std::string(Text("GetReportTableTitleRating"));
}

// Construction and refunds

std::string TowerMessageBook::GetBuildingUnderConstruction() const {
    return std::string(Text("GetBuildingUnderConstruction"));
}
std::string TowerMessageBook::GetFullRefundTitle() const {
    return std::string(Text("GetFullRefundTitle"));
}
// Only the number is passed, 50 as "50"; a percent sign has to come from the row text.
std::string TowerMessageBook::GetPartialRefundPhrase(int percent) const {
    return Format("GetPartialRefundPhrase", {Number(percent)});
}
std::string TowerMessageBook::GetUpgradeFinishedToast(std::string_view buildingName) const {
    return Format("GetUpgradeFinishedToast", {buildingName});
}
std::string TowerMessageBook::GetFloorConstructionFinished() const {
    return std::string(Text("GetFloorConstructionFinished"));
}
std::string TowerMessageBook::GetRevenuePerPersonPerMinuteTitle() const {
    return std::string(Text("GetRevenuePerPersonPerMinuteTitle"));
}
std::string TowerMessageBook::GetNotEnoughMoney() const {
    return std::string(Text("GetNotEnoughMoney"));
}
std::string TowerMessageBook::GetNotEnoughGems() const {
    return std::string(Text("GetNotEnoughGems"));
}

// Unlocks

std::string TowerMessageBook::GetToUnlockByBuildingsPhrase(int count, std::string_view buildingName) const {
    return Format("GetToUnlockByBuildingsPhrase", {Number(count), buildingName});
}
// Floor 12 passes its number and its ending as two values, in Spanish "12" and "º", so each
// language's text decides where the ending goes.
std::string TowerMessageBook::GetToUnlockByFloorsPhrase(int floor) const {
    return Format("GetToUnlockByFloorsPhrase", {Number(floor), OrdinalEnding(floor)});
}
std::string TowerMessageBook::GetTowerUnlockedPhrase(std::string_view towerName) const {
    return Format("GetTowerUnlockedPhrase", {towerName});
}

// Banner, billboard and videos

std::string TowerMessageBook::GetRevenueSourceBannerName() const {
    return std::string(Text("GetRevenueSourceBannerName"));
}
std::string TowerMessageBook::GetRevenueSourceBillboardName() const {
    return std::string(Text("GetRevenueSourceBillboardName"));
}
std::string TowerMessageBook::GetCollectBannerIncome() const {
    return std::string(Text("GetCollectBannerIncome"));
}
std::string TowerMessageBook::GetCollectBillboardIncome() const {
    return std::string(Text("GetCollectBillboardIncome"));
}
std::string TowerMessageBook::GetBannerYieldsPerHour() const {
    return std::string(Text("GetBannerYieldsPerHour"));
}
std::string TowerMessageBook::GetEnableBannerToEarn() const {
    return std::string(Text("GetEnableBannerToEarn"));
}
std::string TowerMessageBook::GetWatchVideoAndGetTitle() const {
    return std::string(Text("GetWatchVideoAndGetTitle"));
}
std::string TowerMessageBook::GetWatchVideoTitle() const {
    return std::string(Text("GetWatchVideoTitle"));
}
std::string TowerMessageBook::GetWaitAFewMinutes() const {
    return std::string(Text("GetWaitAFewMinutes"));
}
std::string TowerMessageBook::GetPleaseWaitAFewMinutes() const {
    return std::string(Text("GetPleaseWaitAFewMinutes"));
}
std::string TowerMessageBook::GetLoadingVideo() const {
    return std::string(Text("GetLoadingVideo"));
}
std::string TowerMessageBook::GetVideoNotAvailableRightNow() const {
    return std::string(Text("GetVideoNotAvailableRightNow"));
}
// The money part is a message of its own, built first and then inserted as "{1}". With 5 gems and
// no money the values are "5" and "", so a joining word or space before the amount belongs in the
// ".Money" row, or it would be left hanging.
std::string TowerMessageBook::GetVideoRewardPhraseGemsAndMoney(int gems, double money) const {
    // A zero, negative or NaN amount fails this test and gives the empty part, which is still
    // passed so that "{1}" has a value to take its place.
    const std::string moneyPart = money > 0.0
                                      ? Format("GetVideoRewardPhraseGemsAndMoney.Money",
                                               {TowerUtils::GetItemPriceFormattedWithDollarSign(money)})
                                      : std::string();
    return Format("GetVideoRewardPhraseGemsAndMoney", {Number(gems), moneyPart});
}
std::string TowerMessageBook::GetVideoRewardIncomingPeople(int people) const {
    return Format("GetVideoRewardIncomingPeople", {Number(people)});
}
std::string TowerMessageBook::GetVideoRewardDoubleIncome(int minutes) const {
    return Format("GetVideoRewardDoubleIncome", {Number(minutes)});
}

// Notifications

std::string TowerMessageBook::GetAddVisitorsNowPhrase(int people) const {
    return Format("GetAddVisitorsNowPhrase", {Number(people)});
}
std::string TowerMessageBook::GetDoubleIncomeForMinutesPhrase(int minutes) const {
    return Format("GetDoubleIncomeForMinutesPhrase", {Number(minutes)});
}
// The row id lacks the function's "OfName" ending; an id copied from the function name would look
// for a different row.
std::string TowerMessageBook::GetMissingBuildingPhraseOfName(std::string_view buildingName) const {
    return Format("GetMissingBuildingPhrase", {buildingName});
}
// Takes the floor as finished text and not as a number, so the caller settles how it is written.
std::string TowerMessageBook::GetFloorIsUnreachablePhrase(std::string_view floorLabel) const {
    return Format("GetFloorIsUnreachablePhrase", {floorLabel});
}

// The messages on failed saves and loads take no detail such as a file name or a cause; a caller
// that has one must report it separately.
std::string TowerMessageBook::GetErrorLoadingMatch() const {
    return std::string(Text("GetErrorLoadingMatch"));
}
std::string TowerMessageBook::GetErrorSavingMatch() const {
    return std::string(Text("GetErrorSavingMatch"));
}
std::string TowerMessageBook::GetErrorReadingMatch() const {
    return std::string(Text("GetErrorReadingMatch"));
}
std::string TowerMessageBook::GetEarlierSaveLoaded() const {
    return std::string(Text("GetEarlierSaveLoaded"));
}
std::string TowerMessageBook::GetErrorSavingProgress() const {
    return std::string(Text("GetErrorSavingProgress"));
}
