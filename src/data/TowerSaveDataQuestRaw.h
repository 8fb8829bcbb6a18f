#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/TowerMatchQuestGoalType.h"

// The saved quest line of a match: the quest counters and, while one runs, the active quest.
//
// Text form (13 values, 16 fields): matchId; lastQuestCreatedAtRealSecond;
// lastQuestFinishedAtRealSecond; hasActiveQuest; quest type name; refBuildingCode;
// questTotalBuildings; totalGemsPrize; totalMoneyPrize; questStartTimeRealSeconds;
// questStartTotalCountOfElements; totalQuestsCreated; totalQuestsComplete;;;
// Older lines of 15 fields lack totalQuestsComplete, of 14 fields also totalQuestsCreated (both 0).
class TowerSaveDataQuestRaw {
  public:
    static constexpr int NUM_TEXT_FIELDS = 16;
    static constexpr int NUM_TEXT_FIELDS_WITHOUT_COMPLETE_COUNT = 15;
    static constexpr int NUM_TEXT_FIELDS_WITHOUT_COUNTS = 14;
    static constexpr std::string_view SECTION_NAME = "QUEST";

    int matchId = 0;
    int lastQuestCreatedAtRealSecond = 0;
    int lastQuestFinishedAtRealSecond = 0;
    bool hasActiveQuest = false;
    // None when no quest is active (an empty field).
    std::optional<TowerMatchQuestGoalType> questType;
    std::string refBuildingCode;
    int questTotalBuildings = 0;
    int totalGemsPrize = 0;
    double totalMoneyPrize = 0.0;
    int questStartTimeRealSeconds = 0;
    int questStartTotalCountOfElements = 0;
    int totalQuestsCreated = 0;
    int totalQuestsComplete = 0;

    // Without an active quest the quest's own fields are written as 0 or empty, whatever they hold.
    // Raises TowerError for a value the reader would refuse.
    std::string GetSaveString() const;
    void AppendSaveString(std::string& buffer) const;

    // Nothing for a line of fewer than 3 fields. Raises TowerError with
    // "QUEST Unknown format, fields: {0}" for a count outside 14 to 16 or a value that is not one the
    // field holds, and with "Unknown elem string: {0}" for an unknown quest type.
    static std::optional<TowerSaveDataQuestRaw> BuildQuestFromSaveString(std::string_view line);

    bool operator==(const TowerSaveDataQuestRaw&) const = default;
};
