#pragma once

// The game's built-in messages in one language: one function per message, filling the placeholders of
// its text with the arguments (numbers in plain decimal, money through the price formats). The texts
// are the rows of TowerMessageTexts.

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"

class ITowerDebugLog;

class TowerMessageBook {
  public:
    TowerMessageBook(TowerLanguageType language, ITowerDebugLog& log);

    TowerLanguageType Language() const { return language; }

    // The raw text of a message row; an id without a row fails with "Unknown message: {0}".
    std::string_view Text(std::string_view messageId) const;
    // The row's text with "{0}", "{1}" ... replaced by the values in order.
    std::string Format(std::string_view messageId, std::initializer_list<std::string_view> values) const;
    // "st", "nd", "rd" or "th" in English; the ordinal indicator "º" in Portuguese and Spanish.
    std::string OrdinalEnding(int number) const;

    // Quests
    std::string GetQuestGoalPhrase(int count, std::string_view buildingName) const;
    std::string GetToastFirstQuestAvailable() const;
    std::string GetQuestCompletedPhrase(int done, int total) const;
    std::string GetConfirmReject() const;
    std::string GetRejectQuest() const;
    std::string GetNewQuestInTitle() const;
    std::string GetQuestAndGetConnector() const;

    // Buttons and titles
    std::string GetBuildButton() const;
    std::string GetModuleLevelTitle() const;
    std::string GetTextConfirm() const;
    std::string GetPrizeReceivedTitle() const;
    std::string GetOnOffString(bool isOn) const;
    std::string GetCostTitle() const;
    std::string GetTimeTitle() const;
    std::string GetPriceTitle() const;
    std::string GetFinishNow() const;
    std::string GetGemsShop() const;
    std::string GetReduceTimeTitle() const;
    std::string GetNotAvailable() const;
    std::string GetWhenFullText() const;
    std::string GetSellBuildingTitle() const;
    std::string GetSellBuildingForTitle() const;
    std::string GetSellForTitle() const;
    std::string GetWatch() const;
    std::string GetGems() const;
    std::string GetGiftReceivedTitle() const;
    std::string GetPrizeTitle() const;
    std::string GetAndConnector() const;
    std::string GetBillboardOverlayCollectTitle() const;
    std::string GetCreateFloorButtonTitle() const;
    std::string GetCreateFloorButtonAction() const;
    std::string GetClockDayPhrase(int day) const;

    // Report table headings
    std::string GetReportTableTitleDay() const;
    std::string GetReportTableTitleIncome() const;
    std::string GetReportTableTitleAvgPeople() const;
    std::string GetReportTableTitleRating() const;

    // Construction and refunds
    std::string GetBuildingUnderConstruction() const;
    std::string GetFullRefundTitle() const;
    std::string GetPartialRefundPhrase(int percent) const;
    std::string GetUpgradeFinishedToast(std::string_view buildingName) const;
    std::string GetFloorConstructionFinished() const;
    std::string GetRevenuePerPersonPerMinuteTitle() const;
    std::string GetNotEnoughMoney() const;
    std::string GetNotEnoughGems() const;

    // Unlocks
    std::string GetToUnlockByBuildingsPhrase(int count, std::string_view buildingName) const;
    std::string GetToUnlockByFloorsPhrase(int floor) const;
    std::string GetTowerUnlockedPhrase(std::string_view towerName) const;

    // Banner, billboard and videos
    std::string GetRevenueSourceBannerName() const;
    std::string GetRevenueSourceBillboardName() const;
    std::string GetCollectBannerIncome() const;
    std::string GetCollectBillboardIncome() const;
    std::string GetBannerYieldsPerHour() const;
    std::string GetEnableBannerToEarn() const;
    std::string GetWatchVideoAndGetTitle() const;
    std::string GetWatchVideoTitle() const;
    std::string GetWaitAFewMinutes() const;
    std::string GetPleaseWaitAFewMinutes() const;
    std::string GetLoadingVideo() const;
    std::string GetVideoNotAvailableRightNow() const;
    // The money part is left out when the money is not positive.
    std::string GetVideoRewardPhraseGemsAndMoney(int gems, double money) const;
    std::string GetVideoRewardIncomingPeople(int people) const;
    std::string GetVideoRewardDoubleIncome(int minutes) const;

    // Notifications
    std::string GetAddVisitorsNowPhrase(int people) const;
    std::string GetDoubleIncomeForMinutesPhrase(int minutes) const;
    // The translation manager's GetMissingBuildingPhrase takes the building code.
    std::string GetMissingBuildingPhraseOfName(std::string_view buildingName) const;
    std::string GetFloorIsUnreachablePhrase(std::string_view floorLabel) const;

    // A saved match that could not be read or written.
    std::string GetErrorLoadingMatch() const;
    std::string GetErrorSavingMatch() const;
    std::string GetErrorReadingMatch() const;
    // The last save could not be read and an earlier one was loaded instead.
    std::string GetEarlierSaveLoaded() const;
    // Gems or tower links could not be written.
    std::string GetErrorSavingProgress() const;

    // Tutorial
    std::string GetTutorialWelcomeTitle() const;
    std::string GetTutorialWelcomeBody() const;
    std::string GetTutorialBuildOfficesTitle() const;
    std::string GetTutorialBuildOfficesBody() const;
    std::string GetTutorialBuildHotelsTitle() const;
    std::string GetTutorialBuildHotelsBody() const;
    std::string GetTutorialBuildElevatorTitle() const;
    std::string GetTutorialBuildElevatorBody() const;
    std::string GetTutorialBuildElevShaftTitle() const;
    std::string GetTutorialBuildElevShaftBody() const;
    std::string GetTutorialExpandFloorTitle() const;
    std::string GetTutorialExpandFloorBody() const;
    std::string GetTutorialShowDetailedBuildingInfoPanelTitle() const;
    std::string GetTutorialShowDetailedBuildingInfoPanelBody() const;
    std::string GetTutorialSelectUpgradeModuleTitle() const;
    std::string GetTutorialSelectUpgradeModuleBody() const;
    std::string GetTutorialBuildCafeTitle() const;
    std::string GetTutorialBuildCafeBody() const;
    std::string GetTutorialBuildShopAndRestaurantTitle() const;
    std::string GetTutorialBuildShopAndRestaurantBody() const;
    std::string GetTutorialClickOfficeShowBottomInfoTitle() const;
    std::string GetTutorialClickOfficeShowBottomInfoBody() const;
    std::string GetTutorialGoodLuckTitle() const;
    std::string GetTutorialGoodLuckBody() const;

    // Towers and cities. A restarted tower's name ends in a letter: "b" after one restart, "c" after
    // two ... "z", then "aa", "ab" ...
    std::string GetTowerName(TowerTowerSlot slot, int numRestarts, bool isUpperCase) const;
    std::string GetTowerIsLockedTitle(TowerTowerSlot slot, int numRestarts) const;
    std::string GetTowerLockedHowToUnlock(int floor, TowerTowerSlot previousSlot) const;
    // Cities 1 to 3; another number fails in development builds and gives the first city otherwise.
    std::string GetCityName(int city) const;
    std::string GetTowerRestartButton(bool isFirstClick) const;
    std::string GetPhraseTowerRestartNotAvailable() const;
    std::string GetTowerRestartBonus(int numRestarts) const;
    std::string GetFloorGoalRestart(int floor) const;
    std::string GetFloorGoalUnlockNext(std::string_view towerName) const;
    std::string GetTowerBonusModifier(TowerOverallBonusType bonusType, int value) const;

    // Module effects. totalPercentText is shown as the total of percent bonuses, totalAccumulatedValue
    // as the total of extra space; what the extra space holds follows the building's kind.
    std::string GetModuleEffectPhrase(TowerModuleBonusType bonusType, int valuePerLevel, bool isAddingTotal,
                                      int moduleLevelIndex, std::string_view totalPercentText,
                                      int totalAccumulatedValue,
                                      TowerBuildingInnerMechanicsType innerType) const;
    std::string GetBuildingInnerMechanicsName(TowerBuildingInnerMechanicsType innerType) const;
    std::string GetBuildingInnerMechanicsDescription(TowerBuildingInnerMechanicsType innerType) const;

  protected:
    void SetLanguage(TowerLanguageType selected) { language = selected; }
    ITowerDebugLog& Log() const { return log; }

  private:
    TowerLanguageType language;
    ITowerDebugLog& log;
};
