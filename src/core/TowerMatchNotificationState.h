#pragma once

// The counters and prizes of the match's notifications (praise, gifts, missing buildings) and of the
// ad income kept for the banner and the billboards. The notification feature reads and grows them.
struct TowerMatchNotificationState {
    int currentCountOfGreatWorkToasts = 0;
    int currentCountOfMissingBuildingToasts = 0;
    bool hasGivenBonusTodayForNotMissingBuildings = false;
    // A doubled income running from a tick for a number of seconds (-1: none).
    int prizeDoubleIncomeSeconds = -1;
    int prizeDoubleIncomeStartTick = -1;
    // Billboard and native-ad income kept for the ad logic; saved with the match.
    double bannerAccumulatedMoneyIncome = 0.0;
    float bannerAccumulatedGemIncome = 0.0f;
    double nativeAccumulatedMoneyIncome = 0.0;
    float nativeAccumulatedGemIncome = 0.0f;
};
