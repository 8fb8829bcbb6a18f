/*
 * Records what happens in the tower while an absence is simulated and turns it into one summary.
 * Begin clears the counters and keeps an opening snapshot, the Add methods and OnFrameEnd fill the
 * counters, and End sets the closing snapshot against the opening one. The result stays in
 * lastSummary with isSummaryPending raised. OnFrameEnd and End do nothing outside an active tally;
 * the Add methods do not test for that themselves.
 */
#include "core/TowerMatchAwayTally.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerMatchNotifications.h"
#include "data/TowerBuildingTemplate.h"

namespace {

using Objective = TowerCharacterObjectiveType;
using Transaction = TowerMoneyTransactionType;

// Relies on the order of the enum: each type up to SPEND_BUY_GEMS is spending, so a new type has
// to be added on the right side of it.
bool IsExpense(Transaction type) {
    return static_cast<int>(type) <= static_cast<int>(Transaction::SPEND_BUY_GEMS);
}

}  // namespace

// Calling this during an active tally drops what was recorded so far without a summary.
void TowerMatchAwayTally::Begin(const Snapshot& start, int away, int dropped,
                                std::vector<bool> reachableFloors) {
    isActive = true;
    atStart = start;
    secondsAway = away;
    secondsDropped = dropped;
    ticks = 0;
    buildingRevenueByType.clear();
    templatesByType.clear();
    buildingIdByType.clear();
    bannerRevenue = 0.0;
    billboardRevenue = 0.0;
    otherRevenueByType.fill(0.0);
    spentByType.fill(0.0);
    visitsCompleted = 0;
    objectivesAbandoned = 0;
    missingByObjective.fill(0);
    // -1 stands for no floor, as 0 is a valid index.
    lastMissedFloorByObjective.fill(-1);
    reachableAtStart = std::move(reachableFloors);
    // The size is read from the member because the parameter has just been moved from. All three
    // floor vectors get the same length, which later loops rely on.
    becameUnreachable.assign(reachableAtStart.size(), false);
    floorFinished.assign(reachableAtStart.size(), false);
    constructionsFinished.clear();
    upgradesFinished.clear();
}

void TowerMatchAwayTally::OnFrameEnd(int frameTicks, const std::vector<int>& unreachableFloors) {
    if (!isActive) {
        return;
    }
    // End reports this sum as the seconds simulated, so one tick counts as one second.
    ticks += frameTicks;
    for (const int f : unreachableFloors) {
        // Only a floor reachable at the start can be news; floors beyond the opening list are
        // skipped. The mark is never taken back within a tally, even if the floor becomes
        // reachable again.
        if (f >= 0 && f < static_cast<int>(reachableAtStart.size()) &&
            reachableAtStart[static_cast<std::size_t>(f)]) {
            becameUnreachable[static_cast<std::size_t>(f)] = true;
        }
    }
}

void TowerMatchAwayTally::AddEarning(double amount, TowerMoneyTransactionType type,
                                     const TowerBuildingTemplate* building, int buildingId) {
    // Revenue is kept per building type; ad money is split by whether it came with a building
    // (billboards) or without one (banner). What remains, including building revenue without a
    // building, is kept per transaction type.
    if (type == Transaction::INCOME_BUILDING_REVENUE && building != nullptr) {
        // A negative type number is counted in slot 0 instead of turning into a huge index.
        const auto index = static_cast<std::size_t>(std::max(building->buildingTypeInt, 0));
        // The three vectors grow together so that one index fits them all. Type 7 on empty vectors
        // makes eight slots, and the unused ones keep a null template, which BuildEarnings skips.
        if (index >= buildingRevenueByType.size()) {
            buildingRevenueByType.resize(index + 1, 0.0);
            templatesByType.resize(index + 1, nullptr);
            buildingIdByType.resize(index + 1, 0);
        }
        buildingRevenueByType[index] += amount;
        // Only the pointer is kept, so the template has to live until End has read its name.
        templatesByType[index] = building;
        // The last building to earn stands for its whole type in the summary.
        buildingIdByType[index] = buildingId;
    } else if (type == Transaction::INCOME_FROM_ADS) {
        (building != nullptr ? billboardRevenue : bannerRevenue) += amount;
    } else {
        otherRevenueByType[static_cast<std::size_t>(type)] += amount;
    }
}

void TowerMatchAwayTally::AddOutcome(TowerCharacterObjectiveType objective, bool wasBuildingFound) {
    if (wasBuildingFound) {
        ++visitsCompleted;
        return;
    }
    const auto index = static_cast<std::size_t>(objective);
    // An objective outside the array is ignored.
    if (index < missingByObjective.size()) {
        ++missingByObjective[index];
    }
}

void TowerMatchAwayTally::AddConstruction(const TowerBuildingTemplate& building, int floorIndex,
                                          int buildingId) {
    if (building.buildingType == TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION) {
        if (floorIndex >= 0 && floorIndex < static_cast<int>(floorFinished.size())) {
            floorFinished[static_cast<std::size_t>(floorIndex)] = true;
        }
        // Floors are reported by index, so they return here and never join the list of
        // constructions, even when the index is out of range.
        return;
    }
    // The placeholders and lobby pieces the tower lays on empty tiles are nobody's construction.
    if (!building.IsTilePiece()) {
        AddCount(constructionsFinished, building, buildingId);
    }
}

void TowerMatchAwayTally::AddCount(std::vector<TemplateCount>& counts, const TowerBuildingTemplate& building,
                                   int buildingId) {
    // Entries are matched by the template's address, so two template objects with the same code
    // would be counted apart.
    const auto found = std::find_if(counts.begin(), counts.end(),
                                    [&](const TemplateCount& c) { return c.building == &building; });
    if (found != counts.end()) {
        ++found->count;
        found->lastBuildingId = buildingId;
    } else {
        counts.push_back({&building, 1, buildingId});
    }
}

void TowerMatchAwayTally::End(const Snapshot& end) {
    // A second End without a new Begin leaves the last summary as it is.
    if (!isActive) {
        return;
    }
    isActive = false;
    TowerAwaySummary summary;
    summary.secondsAway = secondsAway;
    summary.secondsSimulated = ticks;
    summary.secondsDropped = secondsDropped;
    summary.moneyAtStart = atStart.money;
    summary.moneyAtEnd = end.money;
    BuildEarnings(summary);
    for (std::size_t i = 0; i < spentByType.size(); ++i) {
        if (spentByType[i] > 0.0) {
            summary.spentByType.push_back({static_cast<Transaction>(i), spentByType[i]});
            summary.spentTotal += spentByType[i];
        }
    }
    // Collecting meanwhile can make the difference negative: 5,000 waiting at the start and 1,000
    // at the end gives 0, not -4,000.
    summary.bannerIncomeWaiting = std::max(0.0, end.bannerIncomeWaiting - atStart.bannerIncomeWaiting);
    summary.billboardIncomeWaiting =
        std::max(0.0, end.billboardIncomeWaiting - atStart.billboardIncomeWaiting);
    // The snapshots hold running totals, so the difference is what happened in between.
    summary.visitorsArrived = end.totalReleased - atStart.totalReleased;
    summary.visitorsLeft = end.totalExited - atStart.totalExited;
    summary.visitsCompleted = visitsCompleted;
    summary.objectivesAbandoned = objectivesAbandoned;
    BuildMissingBuildings(summary);
    for (std::size_t f = 0; f < becameUnreachable.size(); ++f) {
        if (becameUnreachable[f]) {
            summary.floorsBecameUnreachable.push_back(static_cast<int>(f));
        }
        if (floorFinished[f]) {
            ++summary.floorsFinished;
            // The loop goes upwards, so this ends as the highest finished floor, not the one
            // finished last in time.
            summary.lastFinishedFloorIndex = static_cast<int>(f);
        }
    }
    for (const TemplateCount& c : constructionsFinished) {
        summary.constructionsFinished.push_back({c.building->buildingType, c.count, c.lastBuildingId});
    }
    for (const TemplateCount& c : upgradesFinished) {
        summary.upgradesFinished.push_back({c.building->buildingType, c.count, c.lastBuildingId});
    }
    BuildQuests(summary, end);
    // The summary is moved away here, so anything added to it has to come before this line.
    lastSummary = std::move(summary);
    isSummaryPending = true;
}

void TowerMatchAwayTally::BuildQuests(TowerAwaySummary& summary, const Snapshot& end) const {
    const int questsCompleted = end.questsCompleted - atStart.questsCompleted;
    const int questsCreated = end.questsCreated - atStart.questsCreated;
    // With no quest now and none completed or created, the summary's quest part stays unset.
    if (questsCompleted == 0 && questsCreated == 0 && !end.quest.hasQuest) {
        return;
    }
    TowerAwaySummary::QuestProgress progress;
    progress.questsCompleted = questsCompleted;
    progress.questsCreated = questsCreated;
    progress.quest = end.quest;
    progress.questAtStart = atStart.quest;
    // Progress can be compared with the start only for the same quest. A completed or created one
    // rules that out even if the new quest asks for the same building and number.
    progress.isSameQuest = questsCompleted == 0 && questsCreated == 0 && atStart.quest.hasQuest &&
                           end.quest.hasQuest && atStart.quest.buildingCode == end.quest.buildingCode &&
                           atStart.quest.buildingsAsked == end.quest.buildingsAsked;
    summary.quests = std::move(progress);
}

void TowerMatchAwayTally::BuildEarnings(TowerAwaySummary& summary) const {
    using Source = TowerAwayIncomeSource;
    auto& earnings = summary.earnedBySource;
    for (std::size_t i = 0; i < buildingRevenueByType.size(); ++i) {
        if (templatesByType[i] != nullptr && buildingRevenueByType[i] > 0.0) {
            earnings.push_back({Source::BUILDING_TYPE, templatesByType[i]->buildingType,
                                buildingRevenueByType[i], buildingIdByType[i]});
        }
    }
    if (bannerRevenue > 0.0) {
        earnings.push_back({Source::BANNER, "", bannerRevenue});
    }
    if (billboardRevenue > 0.0) {
        earnings.push_back({Source::BILLBOARDS, "", billboardRevenue});
    }
    for (std::size_t i = 0; i < otherRevenueByType.size(); ++i) {
        const auto type = static_cast<Transaction>(i);
        // Spending types are left out here so that they cannot add to the earned total.
        if (!IsExpense(type) && otherRevenueByType[i] > 0.0) {
            earnings.push_back({Source::OTHER_INCOME, TowerMoneyTransactionTypeMethods::GetStringOfType(type),
                                otherRevenueByType[i]});
        }
    }
    // Largest amount first; equal amounts are ordered by code, so the list comes out the same each
    // time.
    std::stable_sort(earnings.begin(), earnings.end(), [](const auto& a, const auto& b) {
        if (a.amount != b.amount) {
            return a.amount > b.amount;
        }
        return a.code < b.code;
    });
    // The total is summed from the listed entries, so it agrees with what the list shows.
    for (const auto& e : earnings) {
        summary.earnedTotal += e.amount;
    }
}

void TowerMatchAwayTally::BuildMissingBuildings(TowerAwaySummary& summary) const {
    std::vector<TowerAwaySummary::MissingBuilding> missing;
    for (std::size_t i = 0; i < missingByObjective.size(); ++i) {
        const auto objective = static_cast<Objective>(i);
        // The building the missing-building request shows for the objective.
        const std::string_view building =
            TowerMatchNotifications::GetCommonSampleBuildingTemplateForGoal(objective);
        // An objective with no sample building is left out however often it was missed, as there
        // would be nothing to name.
        if (missingByObjective[i] > 0 && !building.empty()) {
            missing.push_back(
                {objective, std::string(building), missingByObjective[i], lastMissedFloorByObjective[i]});
        }
    }
    // Stable: equal counts keep the objectives' order.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    // Cut only after sorting, so the highest counts are the ones that remain.
    if (missing.size() > TOP_MISSING_BUILDINGS) {
        missing.resize(TOP_MISSING_BUILDINGS);
    }
    summary.topMissingBuildings = std::move(missing);
}
