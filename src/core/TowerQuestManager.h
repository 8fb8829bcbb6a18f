#pragma once

#include <optional>
#include <string_view>

#include "core/TowerQuestPrize.h"

class TowerCurrentMatch;
class TowerSaveDataQuestRaw;
struct TowerMatchQuestData;

// The match's quests: when the next comes, which it is, its progress checks, finishing it, paying
// its prize once, and its save record. The state it works on is the match's TowerMatchQuestState.
class TowerQuestManager {
  public:
    explicit TowerQuestManager(TowerCurrentMatch& match);

    TowerQuestManager(const TowerQuestManager&) = delete;
    TowerQuestManager& operator=(const TowerQuestManager&) = delete;

    // Once per simulated second: creates the next quest when due, or checks the running one.
    void TickUpdateQuest();
    void TickCreateQuestIfNeeded();
    int GetNextQuestCanBeCreatedAtRealTimeSeconds() const;
    // Whole minutes until the next quest, at least 1.
    int GetTimeLeftMinutesForNextQuest() const;
    void CreateNewQuestNow();
    void CreateNewQuestWithParams(std::string_view code, int count);
    // Finishes the running quest, with its prize to be paid or (rejected) without.
    void SetFinishedWithPendingPrizeParam(bool givePrize);
    // A construction or upgrade finished: the running quest checks at its next second.
    void RequestCheckAtNextTick();
    // The running quest's count of buildings now, without finishing it (a check does that).
    void RefreshProgressCount();

    // Pays the finished quest's prize if it is still due; nothing when none was due.
    std::optional<TowerQuestPrize> GivePendingPrizeIfAny();
    // The match screen's one-second check (the simulator calls it from its frame loop): at most once
    // per second of real time, pays a prize that is due.
    std::optional<TowerQuestPrize> CheckPendingPrizeOncePerSecond();

    // The quest record: the counters, and the running quest unless it finished.
    TowerSaveDataQuestRaw BuildSaveDataQuest() const;
    // The counters and the saved running quest; a quest that cannot run (unknown or unimplemented
    // type, unknown building, nothing to build) is reported and left out, and false is returned.
    bool RestoreFromSaveData(const TowerSaveDataQuestRaw& record);

    static constexpr int QUEST_CHECK_EVERY_SECONDS = 3;
    static constexpr float PRIZE_CHECK_REAL_SECONDS = 1.0f;

  private:
    void TickQuestState(TowerMatchQuestData& quest);
    int CountFinishedBuildings(std::string_view code) const;

    TowerCurrentMatch& match;
    float lastPrizeCheckRealTime = -99.0f;
};
