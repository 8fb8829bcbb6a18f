#pragma once

#include <string>

#include "base/TowerSharedEnums.h"

// The match's notification icons with their prizes, the counters they feed (visitor capacity and
// flows), and the ad income kept for the banner and the billboards. Only the counters, the double
// income and the ad income are saved; the icons and their timers start afresh after a load.
struct TowerMatchNotificationState {
    int currentCountOfGreatWorkToasts = 0;
    int currentCountOfMissingBuildingToasts = 0;
    bool hasGivenBonusTodayForNotMissingBuildings = false;
    // A doubled income running from a tick for a number of seconds (-1: none).
    int prizeDoubleIncomeSeconds = -1;
    int prizeDoubleIncomeStartTick = -1;
    // Billboard and native-ad income not yet collected; saved with the match.
    double bannerAccumulatedMoneyIncome = 0.0;
    float bannerAccumulatedGemIncome = 0.0f;
    double nativeAccumulatedMoneyIncome = 0.0;
    float nativeAccumulatedGemIncome = 0.0f;
    // Off once the banner income is full: the banner stops earning until it is collected.
    bool isBannerToggleEnabled = true;
    bool isNativeIncomeAtLimit = false;

    // Free gift: last check tick, shown, prize, tick shown.
    int lastCheckIconToastFreeGiftTime = 0;
    bool currentShouldShowToastIconFreeGift = false;
    double currentShowToastIconFreeGiftValueMoney = 0.0;
    int currentShowToastIconFreeGiftValueGem = 0;
    int currentShowToastIconFreeGiftLastShownTime = 0;

    // Watch-video offer: last check, shown, elapsed part of its life (0-1), tick shown, and its one
    // prize: money with gems, extra visitors, or minutes of double income.
    int lastCheckIconToastWatchVideoTime = 0;
    bool currentShouldShowToastIconWatchVideo = false;
    float currentShowToastIconWatchVideoProgressFactor = 0.0f;
    double currentShowToastIconWatchVideoMoneyValue = 0.0;
    int currentShowToastIconWatchVideoGemValue = 0;
    int currentShowToastIconWatchVideoPeopleValue = 0;
    int currentShowToastIconWatchVideoLastShownTime = 0;
    int currentShowToastIconWatchVideoDoubleIncomeForMinutes = 0;
    // The offer's prize is still there: its icon shows, or its panel was opened from the icon.
    bool HasWatchVideoOfferPrize() const {
        return currentShowToastIconWatchVideoMoneyValue >= 1.0 ||
               currentShowToastIconWatchVideoPeopleValue > 0 ||
               currentShowToastIconWatchVideoDoubleIncomeForMinutes > 0;
    }

    // Great-work praise.
    int lastCheckShowPraiseGreatWorkTime = 0;
    bool currentShouldShowToastIconGreatWork = false;
    double currentShowToastIconGreatWorkPrizeMoneyValue = 0.0;
    int currentShowToastIconGreatWorkPrizeGemValue = 0;

    // Missing building: the objective visitors miss most, how often, and the building that serves it
    // (empty: none). The last increment is when and at which count the red face last counted.
    int lastCheckIconToastNewMissingBuildingTime = 0;
    bool currentShouldShowToastIconNewMissingBuilding = false;
    TowerCharacterObjectiveType currentShowToastIconNewMissingBuildingObjective =
        TowerCharacterObjectiveType::WORK_TWO_HOURS;
    int currentShowToastIconNewMissingBuildingMissingCount = 0;
    bool currentShowToastIconNewMissingBuildingIsRedFace = false;
    std::string currentShowToastIconNewMissingBuildingSampleBuildingTemplate;
    int lastIncrementMissingBuildingToastTime = 0;
    int lastIncrementMissingBuildingToastMissingCount = 0;

    // Unreachable floor (-1: none shown).
    int lastCheckedFloorUnreachableTime = 0;
    bool currentShouldShowToastIconFloorUnreachable = false;
    int currentShowToastIconFloorUnreachableFloorIndex = -1;
};
