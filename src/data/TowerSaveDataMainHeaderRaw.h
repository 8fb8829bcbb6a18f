#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "data/TowerSaveDataBuildingRaw.h"
#include "data/TowerSaveDataCharacterRaw.h"
#include "data/TowerSaveDataQuestRaw.h"
#include "data/TowerSaveDataReportLineRaw.h"
#include "platform/TowerDateTime.h"

// The saved header line of a match and, once a match is read, the records of its other four files.
//
// Text form (28 values, 31 fields), in this order: towerId; matchId; currentMoney; lastUsedBuildingId;
// lastUsedCharacterId; lastUsedElevatorBlockId; matchStartDateTime; lastProcessedDateTime;
// totalPlayedRealSeconds; currentRealHourIndex; currentRealDayIndex; unlockedFloorIndexMin;
// minFloorUnderConstructionSecondsTimeLeft; unlockedFloorIndexMax;
// maxFloorUnderConstructionSecondsTimeLeft; currentSimDayStartedAtRealSeconds;
// bannerAccumulatedMoneyIncome; bannerAccumulatedGemIncome; nativeAccumulatedMoneyIncome;
// nativeAccumulatedGemIncome; totalReleasedPeopleCount; hasGivenBonusTodayForNotMissingBuildings;
// purchasedUnlockedBuildings (codes joined by ','); prizeDoubleIncomeSeconds; prizeDoubleIncomeStartTick;
// currentCountOfGreatWorkToasts; currentCountOfMissingBuildingToasts; towerSlot;;;
// Older headers of 30 fields lack towerSlot (TOWER_01); of 28 fields also the two toast counts (0).
class TowerSaveDataMainHeaderRaw {
  public:
    static constexpr int NUM_TEXT_FIELDS = 31;
    static constexpr int NUM_TEXT_FIELDS_WITHOUT_SLOT = 30;
    static constexpr int NUM_TEXT_FIELDS_WITHOUT_TOAST_COUNTS = 28;
    static constexpr std::string_view SECTION_NAME = "HEADER";
    static constexpr std::string_view FIELD_NAMES[] = {"towerId",
                                                       "matchId",
                                                       "currentMoney",
                                                       "lastUsedBuildingId",
                                                       "lastUsedCharacterId",
                                                       "lastUsedElevatorBlockId",
                                                       "matchStartDateTime",
                                                       "lastProcessedDateTime",
                                                       "totalPlayedRealSeconds",
                                                       "currentRealHourIndex",
                                                       "currentRealDayIndex",
                                                       "unlockedFloorIndexMin",
                                                       "minFloorUnderConstructionSecondsTimeLeft",
                                                       "unlockedFloorIndexMax",
                                                       "maxFloorUnderConstructionSecondsTimeLeft",
                                                       "currentSimDayStartedAtRealSeconds",
                                                       "bannerAccumulatedMoneyIncome",
                                                       "bannerAccumulatedGemIncome",
                                                       "nativeAccumulatedMoneyIncome",
                                                       "nativeAccumulatedGemIncome",
                                                       "totalReleasedPeopleCount",
                                                       "hasGivenBonusTodayForNotMissingBuildings",
                                                       "purchasedUnlockedBuildings",
                                                       "prizeDoubleIncomeSeconds",
                                                       "prizeDoubleIncomeStartTick",
                                                       "currentCountOfGreatWorkToasts",
                                                       "currentCountOfMissingBuildingToasts",
                                                       "towerSlot"};

    int towerId = 0;
    int matchId = 0;
    double currentMoney = 0.0;
    int lastUsedBuildingId = 0;
    int lastUsedCharacterId = 0;
    int lastUsedElevatorBlockId = 0;
    // Device local time.
    TowerDateTime matchStartDateTime;
    TowerDateTime lastProcessedDateTime;
    // The device's offsets from UTC at those two local times, written after each and read back.
    int matchStartUtcOffsetMinutes = 0;
    int dateTimeUtcOffsetMinutes = 0;  // of lastProcessedDateTime
    int totalPlayedRealSeconds = 0;
    int currentRealHourIndex = 0;
    int currentRealDayIndex = 0;
    int unlockedFloorIndexMin = 0;
    int minFloorUnderConstructionSecondsTimeLeft = 0;
    int unlockedFloorIndexMax = 0;
    int maxFloorUnderConstructionSecondsTimeLeft = 0;
    int currentSimDayStartedAtRealSeconds = 0;
    double bannerAccumulatedMoneyIncome = 0.0;
    float bannerAccumulatedGemIncome = 0.0f;
    double nativeAccumulatedMoneyIncome = 0.0;
    float nativeAccumulatedGemIncome = 0.0f;
    int totalReleasedPeopleCount = 0;
    bool hasGivenBonusTodayForNotMissingBuildings = false;
    std::vector<std::string> purchasedUnlockedBuildings;
    int prizeDoubleIncomeSeconds = 0;
    int prizeDoubleIncomeStartTick = 0;
    int currentCountOfGreatWorkToasts = 0;
    int currentCountOfMissingBuildingToasts = 0;
    TowerTowerSlot towerSlot = TowerTowerSlot::TOWER_01;

    // The other files of the match, in file order. The quest is none when its line was too short.
    std::optional<TowerSaveDataQuestRaw> currentQuestSaveDataRaw;
    std::vector<TowerSaveDataBuildingRaw> allBuildingsSaveRaw;
    std::vector<TowerSaveDataReportLineRaw> allReportDataSaveRaw;
    std::vector<TowerSaveDataCharacterRaw> allCharsSaveRaw;

    // The header line only. Raises TowerError for a value the reader would refuse.
    std::string GetSaveString() const;
    void AppendSaveString(std::string& buffer) const;

    // Nothing for a line of fewer than 3 fields. Raises TowerError with
    // "HEADER Unknown format, fields: {0}" for a count other than 28, 30 or 31 or a value that is not
    // one the field holds, and "Unknown elem string: {0}" for an unknown slot name.
    static std::optional<TowerSaveDataMainHeaderRaw> BuildHeaderFromSaveString(std::string_view line);

    // The mean of the positive values of the first tower report line; 0 without such a line or value.
    double GetReportLastDayRevenue() const;
    // The mean over the buildings with a complete report day of their newest day's average rating
    // (0 to 1); nothing when no building has one.
    std::optional<double> GetReportLastDayAverageRating() const;
};
