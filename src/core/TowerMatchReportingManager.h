#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "data/TowerReportDataBuilding.h"
#include "data/TowerReportDataTower.h"
#include "data/TowerSaveDataReportLineRaw.h"

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// A match's rolling report, one period per simulated day: income by type for the tower and for
// every building with reporting, with the buildings' quarter-hour readings of people inside and
// rating. Buildings get report data on their first income or reading and lose it before they are
// freed.
class TowerMatchReportingManager {
  public:
    explicit TowerMatchReportingManager(TowerCurrentMatch& currentMatch);
    TowerMatchReportingManager(const TowerMatchReportingManager&) = delete;
    TowerMatchReportingManager& operator=(const TowerMatchReportingManager&) = delete;

    // --- Recording ---
    // Into the tower's open period, and the building's too when it has reporting.
    void AddRevenueOrExpense(double amount, TowerMoneyTransactionType type,
                             const TowerBuildingBaseRaw* building);
    // One quarter-hour reading; nothing for a building without reporting.
    void AddReadingForCurrentSimDay(const TowerBuildingBaseRaw& building, int peopleCount,
                                    float ratingFactor);
    // Closes the open period of the tower and of every building, in list order.
    void ProcessNewSimDay(int newHourIndex);
    // Nothing for no building or one without reporting; otherwise its report data, created on first
    // request with an open period at the match's current hour index.
    TowerReportDataBuilding* GetOrCreateReportBuilding(const TowerBuildingBaseRaw* building);
    // Drops the building's report data, if any. Failures are reported, never raised.
    void RemoveBuildingFromReport(const TowerBuildingBaseRaw* building);

    // --- Questions (none of them creates report data) ---
    // The newest complete period's revenue of the tower, 0 with none.
    double GetTowerLastCompleteSimDayRevenue() const;
    // Means over the building's complete periods; 0 without report data or complete periods.
    double GetBuildingAverage12hRevenue(const TowerBuildingBaseRaw* building) const;
    float GetBuildingAverage12hPeopleInside(const TowerBuildingBaseRaw* building) const;
    float GetBuildingAverage12hRatingFactor(const TowerBuildingBaseRaw* building) const;
    // Oldest first; empty for a building without reporting. No building fails with "refBuildingRaw null!!".
    std::vector<TowerReportDataBuildingPreviousHour> GetBuildingReportPreviousDays(
        const TowerBuildingBaseRaw* building) const;
    // The newest complete period's revenue (−1 with none) and rating (0.7 with none); both fail with
    // "Building doesnt have reporting" for no building or one without reporting.
    double GetBuildingLastCompleteDayRevenue(const TowerBuildingBaseRaw* building) const;
    float GetBuildingLastCompleteDayRating(const TowerBuildingBaseRaw* building) const;

    // --- Saving and loading ---
    // The tower line, then four lines per building in list order.
    std::vector<TowerSaveDataReportLineRaw> BuildSaveDataReportLines(int matchId);
    // The same for the owning match's id.
    std::vector<TowerSaveDataReportLineRaw> BuildSaveDataReport();
    // Applies one saved line; `building` is the one of the line's id, or nothing when the id is 0 or
    // unknown. Fails on a building line without a building or for a building without reporting, and
    // on values outside what a saved line holds.
    void LoadReportLineRaw(const TowerSaveDataReportLineRaw& line, const TowerBuildingBaseRaw* building);
    // Applies the match's saved lines in order, each with the building of its id. The first line that
    // fails is reported as "LOAD_ERROR_REPORT" and ends the load (false); the match goes on.
    bool LoadFromSaveDataReportLines(const std::vector<TowerSaveDataReportLineRaw>& lines);

    // --- Contents ---
    TowerReportDataTower& ReportTower() { return reportTower; }
    const TowerReportDataTower& ReportTower() const { return reportTower; }
    // In creation order.
    const std::vector<std::unique_ptr<TowerReportDataBuilding>>& ReportBuildingList() const {
        return reportBuildingList;
    }
    // By building id; nullptr when the building has no report data.
    const TowerReportDataBuilding* FindReportBuilding(int buildingId) const;

  private:
    const TowerReportDataBuilding* FindReportBuilding(const TowerBuildingBaseRaw* building) const;
    // The building's report data for the last-complete questions, which need a building with reporting.
    const TowerReportDataBuilding* FindReportBuildingWithReporting(
        const TowerBuildingBaseRaw* building) const;
    void LogIfNewestPeriodOutOfStep(const char* what, int newestPreviousIndex, int currentIndex) const;

    TowerCurrentMatch& currentMatch;
    TowerReportDataTower reportTower;
    // Both hold the same buildings: every change goes through GetOrCreateReportBuilding and
    // RemoveBuildingFromReport.
    std::vector<std::unique_ptr<TowerReportDataBuilding>> reportBuildingList;
    // Looked up for every building at every quarter hour; never walked, so its order does not matter.
    std::unordered_map<int, TowerReportDataBuilding*> mapReportBuilding;
};
