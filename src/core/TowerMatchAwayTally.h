#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerAwaySummary.h"

class TowerBuildingTemplate;

// What the match counts while it catches up an absence of more than ten minutes, and the summary it
// makes of it once caught up. The outcome list is pruned as the catch-up runs, so the tally keeps
// its own counts: a few sums and counters by transaction type, building type, objective and floor,
// so its size does not grow with the length of the absence. Outside a catch-up every hook is one
// test of a flag.
class TowerMatchAwayTally {
  public:
    // Absences up to this long are caught up without a summary.
    static constexpr int MIN_ABSENCE_SECONDS = 600;
    static constexpr std::size_t TOP_MISSING_BUILDINGS = 3;

    // The match's running values at the start and at the end of the catch-up.
    struct Snapshot {
        double money = 0.0;
        int totalReleased = 0;
        int totalExited = 0;
        int questsCompleted = 0;
        int questsCreated = 0;
        TowerAwaySummary::Quest quest;
        double bannerIncomeWaiting = 0.0;
        double billboardIncomeWaiting = 0.0;
    };

    bool IsActive() const { return isActive; }
    // Starts counting; `reachableFloors` holds, by floor index, whether the floor was reachable.
    void Begin(const Snapshot& start, int secondsAway, int secondsDropped, std::vector<bool> reachableFloors);
    // The frame's ticks, and the floors no transport reaches after them.
    void OnFrameEnd(int ticks, const std::vector<int>& unreachableFloors);
    // Stops counting and makes the summary, which waits for the screen (or the simulator) to take it.
    void End(const Snapshot& end);

    // --- Hooks, all without effect while not active ---
    // `building` is the earning building's template (nothing for income of the tower), `buildingId` its id.
    void OnEarned(double amount, TowerMoneyTransactionType type, const TowerBuildingTemplate* building,
                  int buildingId = 0) {
        if (isActive) {
            AddEarning(amount, type, building, buildingId);
        }
    }
    void OnSpent(double amount, TowerMoneyTransactionType type) {
        if (isActive) {
            spentByType[static_cast<std::size_t>(type)] += amount;
        }
    }
    void OnOutcomeRecorded(TowerCharacterObjectiveType objective, bool wasBuildingFound) {
        if (isActive) {
            AddOutcome(objective, wasBuildingFound);
        }
    }
    // A visitor standing on the floor found no building for the objective.
    void OnObjectiveMissedOnFloor(TowerCharacterObjectiveType objective, int floorIndex) {
        if (isActive) {
            const auto index = static_cast<std::size_t>(objective);
            if (index < lastMissedFloorByObjective.size()) {
                lastMissedFloorByObjective[index] = floorIndex;
            }
        }
    }
    void OnObjectiveAbandoned() {
        if (isActive) {
            ++objectivesAbandoned;
        }
    }
    void OnConstructionFinished(const TowerBuildingTemplate& building, int floorIndex, int buildingId) {
        if (isActive) {
            AddConstruction(building, floorIndex, buildingId);
        }
    }
    void OnUpgradeFinished(const TowerBuildingTemplate& building, int buildingId) {
        if (isActive) {
            AddCount(upgradesFinished, building, buildingId);
        }
    }

    // --- The summary of the last catch-up ---
    bool HasPendingSummary() const { return isSummaryPending; }
    // The screen has shown it (the simulator has printed it).
    void MarkSummaryShown() { isSummaryPending = false; }
    const std::optional<TowerAwaySummary>& LastSummary() const { return lastSummary; }

  private:
    static constexpr std::size_t TRANSACTION_TYPE_COUNT =
        static_cast<std::size_t>(TowerMoneyTransactionType::INCOME_LOAD_CURRENT_HOUR) + 1;
    static constexpr std::size_t OBJECTIVE_TYPE_COUNT =
        static_cast<std::size_t>(TowerCharacterObjectiveType::THEATRE) + 1;

    struct TemplateCount {
        const TowerBuildingTemplate* building = nullptr;
        int count = 0;
        int lastBuildingId = 0;
    };

    void AddEarning(double amount, TowerMoneyTransactionType type, const TowerBuildingTemplate* building,
                    int buildingId);
    void AddOutcome(TowerCharacterObjectiveType objective, bool wasBuildingFound);
    void AddConstruction(const TowerBuildingTemplate& building, int floorIndex, int buildingId);
    static void AddCount(std::vector<TemplateCount>& counts, const TowerBuildingTemplate& building,
                         int buildingId);
    void BuildQuests(TowerAwaySummary& summary, const Snapshot& end) const;
    void BuildEarnings(TowerAwaySummary& summary) const;
    void BuildMissingBuildings(TowerAwaySummary& summary) const;

    bool isActive = false;
    bool isSummaryPending = false;
    Snapshot atStart;
    int secondsAway = 0;
    int secondsDropped = 0;
    int ticks = 0;
    // By building type (its number in the configuration), with the template it belongs to.
    std::vector<double> buildingRevenueByType;
    std::vector<const TowerBuildingTemplate*> templatesByType;
    std::vector<int> buildingIdByType;
    double bannerRevenue = 0.0;
    double billboardRevenue = 0.0;
    std::array<double, TRANSACTION_TYPE_COUNT> otherRevenueByType{};
    std::array<double, TRANSACTION_TYPE_COUNT> spentByType{};
    int visitsCompleted = 0;
    int objectivesAbandoned = 0;
    std::array<int, OBJECTIVE_TYPE_COUNT> missingByObjective{};
    std::array<int, OBJECTIVE_TYPE_COUNT> lastMissedFloorByObjective{};
    std::vector<bool> reachableAtStart;
    std::vector<bool> becameUnreachable;
    std::vector<bool> floorFinished;
    std::vector<TemplateCount> constructionsFinished;
    std::vector<TemplateCount> upgradesFinished;
    std::optional<TowerAwaySummary> lastSummary;
};
