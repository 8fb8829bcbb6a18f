/*
 * Books a match's income and readings into the tower's open period and into those of its
 * buildings, and answers questions about the closed ones. Recording creates a building's report
 * data when it is first needed, while the questions only look it up and fall back to a fixed
 * answer when there is none. The list owns the report data and the map finds it by building id, so
 * both must change together. Saving writes the tower and then the list, and loading feeds the
 * lines back one by one through the same creation path.
 */
#include "core/TowerMatchReportingManager.h"

#include <algorithm>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

// No building counts as one without reporting, so callers may pass a null pointer straight on.
bool HasReporting(const TowerBuildingBaseRaw* building) {
    return building != nullptr && building->Template().hasReporting;
}

// The field is a pointer to member, so one function serves revenue, people and rating. Sum and
// division are done in Number: revenues of 100, 200 and 600 give 900 / 3 = 300.
template <typename Number, typename Field>
Number MeanOfPeriods(const std::vector<TowerReportDataBuildingPreviousHour>& periods, Field field) {
    // Without complete periods the division below would be by zero.
    if (periods.empty()) {
        return Number{0};
    }
    Number sum{0};
    for (const auto& period : periods) {
        sum += period.*field;
    }
    return sum / static_cast<Number>(periods.size());
}

}  // namespace

TowerMatchReportingManager::TowerMatchReportingManager(TowerCurrentMatch& match) : currentMatch(match) {}

void TowerMatchReportingManager::AddRevenueOrExpense(double amount, TowerMoneyTransactionType type,
                                                     const TowerBuildingBaseRaw* building) {
    // The tower books every amount, also one with no building or with a building that has no
    // reporting, so its total need not equal the sum of the buildings' totals.
    reportTower.currentHour.AddRevenueOrExpense(amount, type);
    if (TowerReportDataBuilding* report = GetOrCreateReportBuilding(building)) {
        report->currentHour.AddRevenueOrExpense(amount, type);
    }
}

void TowerMatchReportingManager::AddReadingForCurrentSimDay(const TowerBuildingBaseRaw& building,
                                                            int peopleCount, float ratingFactor) {
    if (TowerReportDataBuilding* report = GetOrCreateReportBuilding(&building)) {
        report->currentHour.AddReading(peopleCount, ratingFactor);
    }
}

// The tower and the buildings get the same index, which keeps their open periods in step;
// LogIfNewestPeriodOutOfStep compares such indices later.
void TowerMatchReportingManager::ProcessNewSimDay(int newHourIndex) {
    reportTower.ProcessNewSimDay(newHourIndex);
    for (const auto& report : reportBuildingList) {
        report->ProcessNewSimDay(newHourIndex);
    }
}

TowerReportDataBuilding* TowerMatchReportingManager::GetOrCreateReportBuilding(
    const TowerBuildingBaseRaw* building) {
    if (!HasReporting(building)) {
        return nullptr;
    }
    if (const auto found = mapReportBuilding.find(building->buildingId); found != mapReportBuilding.end()) {
        return found->second;
    }
    // The new report opens at the match's current hour, not at 0, so a building that starts late
    // still lines up with the tower's periods.
    auto created = std::make_unique<TowerReportDataBuilding>(building->buildingId,
                                                             currentMatch.Clock().currentRealHourIndex);
    // The plain pointer is taken before the move empties the unique_ptr. It stays valid when the
    // list grows, as only the owning pointers move and not the report data itself.
    TowerReportDataBuilding* report = created.get();
    reportBuildingList.push_back(std::move(created));
    mapReportBuilding.emplace(report->BuildingId(), report);
    return report;
}

void TowerMatchReportingManager::RemoveBuildingFromReport(const TowerBuildingBaseRaw* building) {
    try {
        if (building == nullptr) {
            return;
        }
        const auto found = mapReportBuilding.find(building->buildingId);
        if (found == mapReportBuilding.end()) {
            return;
        }
        // Kept apart from the iterator, which the erase below makes invalid, because the search in
        // the list still needs the pointer.
        TowerReportDataBuilding* report = found->second;
        report->Clear();
        mapReportBuilding.erase(found);
        const auto inList = std::find_if(reportBuildingList.begin(), reportBuildingList.end(),
                                         [report](const auto& owned) { return owned.get() == report; });
        // The throw goes no further than the catch below, which reports it. The map entry is
        // already gone by then.
        if (inList == reportBuildingList.end()) {
            throw TowerError("RemoveBuildingFromReport: building not in the report list: " +
                             building->ToString());
        }
        // Erasing the owner frees the report data, so this comes last, after the map has let go of
        // its pointer.
        reportBuildingList.erase(inList);
    } catch (const std::exception& e) {
        currentMatch.GetGame().ReportError("ERROR_REMOVE_BUILDING_FROM_REPORT", &e);
    }
}

double TowerMatchReportingManager::GetTowerLastCompleteSimDayRevenue() const {
    const auto& periods = reportTower.previousHours;
    if (periods.empty()) {
        return 0.0;
    }
    // A gap is only logged; the newest revenue is returned all the same.
    LogIfNewestPeriodOutOfStep("tower revenue", periods.back().reportHourIndex,
                               reportTower.currentHour.reportHourIndex);
    return periods.back().totalRevenue;
}

// Each complete period weighs the same and the open one is left out, so today's income does not
// show until its period closes.
double TowerMatchReportingManager::GetBuildingAverage12hRevenue(const TowerBuildingBaseRaw* building) const {
    const TowerReportDataBuilding* report = FindReportBuilding(building);
    return report == nullptr ? 0.0
                             : MeanOfPeriods<double>(report->previousHours,
                                                     &TowerReportDataBuildingPreviousHour::totalRevenue);
}

float TowerMatchReportingManager::GetBuildingAverage12hPeopleInside(
    const TowerBuildingBaseRaw* building) const {
    const TowerReportDataBuilding* report = FindReportBuilding(building);
    return report == nullptr
               ? 0.0f
               : MeanOfPeriods<float>(report->previousHours,
                                      &TowerReportDataBuildingPreviousHour::finalAveragePeopleCount);
}

float TowerMatchReportingManager::GetBuildingAverage12hRatingFactor(
    const TowerBuildingBaseRaw* building) const {
    const TowerReportDataBuilding* report = FindReportBuilding(building);
    return report == nullptr ? 0.0f
                             : MeanOfPeriods<float>(report->previousHours,
                                                    &TowerReportDataBuildingPreviousHour::finalAverageRating);
}

std::vector<TowerReportDataBuildingPreviousHour> TowerMatchReportingManager::GetBuildingReportPreviousDays(
    const TowerBuildingBaseRaw* building) const {
    // No building is an error of the caller here, unlike in the averages above, which answer 0 for
    // it.
    if (building == nullptr) {
        throw TowerError("refBuildingRaw null!!");
    }
    const TowerReportDataBuilding* report = FindReportBuilding(building);
    return report == nullptr ? std::vector<TowerReportDataBuildingPreviousHour>{} : report->previousHours;
}

double TowerMatchReportingManager::GetBuildingLastCompleteDayRevenue(
    const TowerBuildingBaseRaw* building) const {
    const TowerReportDataBuilding* report = FindReportBuildingWithReporting(building);
    // The building has reporting, but may have had no income or reading yet, or no period closed.
    // The −1 keeps that apart from a complete day that earned 0.
    if (report == nullptr || report->previousHours.empty()) {
        return -1.0;
    }
    const auto& newest = report->previousHours.back();
    LogIfNewestPeriodOutOfStep("revenue", newest.reportHourIndex, report->currentHour.reportHourIndex);
    return newest.totalRevenue;
}

float TowerMatchReportingManager::GetBuildingLastCompleteDayRating(
    const TowerBuildingBaseRaw* building) const {
    const TowerReportDataBuilding* report = FindReportBuildingWithReporting(building);
    if (report == nullptr || report->previousHours.empty()) {
        return TowerConstants::REPORT_RATING_WITHOUT_READINGS;
    }
    const auto& newest = report->previousHours.back();
    LogIfNewestPeriodOutOfStep("rating", newest.reportHourIndex, report->currentHour.reportHourIndex);
    return newest.finalAverageRating;
}

std::vector<TowerSaveDataReportLineRaw> TowerMatchReportingManager::BuildSaveDataReportLines(int matchId) {
    std::vector<TowerSaveDataReportLineRaw> lines;
    // One line for the tower and four for each building: 3 buildings make 1 + 4 * 3 = 13 lines.
    lines.reserve(1 + 4 * reportBuildingList.size());
    lines.push_back(reportTower.BuildSaveLines(matchId));
    for (const auto& report : reportBuildingList) {
        report->BuildSaveLines(matchId, lines);
    }
    return lines;
}

std::vector<TowerSaveDataReportLineRaw> TowerMatchReportingManager::BuildSaveDataReport() {
    return BuildSaveDataReportLines(currentMatch.matchId);
}

void TowerMatchReportingManager::LoadReportLineRaw(const TowerSaveDataReportLineRaw& line,
                                                   const TowerBuildingBaseRaw* building) {
    // Handled before the building checks, because a tower line belongs to no building and would
    // fail them.
    if (line.reportLineType == TowerSaveDataReportLineType::TOWER_HOUR_LINE) {
        reportTower.LoadSaveLine(line);
        return;
    }
    // The type comes from saved data and may hold a number that is no member of the enum.
    if (!TowerSaveDataReportLineTypeMethods::IsDefined(static_cast<int>(line.reportLineType))) {
        throw TowerError("ERRO - switch nao implementado!! " +
                         std::to_string(static_cast<int>(line.reportLineType)));
    }
    if (building == nullptr) {
        currentMatch.GetGame().Platform().log.Log("EPA: bug");
        throw TowerError("REPORT LINE building not loaded: " + std::to_string(line.buildingId));
    }
    if (!building->Template().hasReporting) {
        throw TowerError("Building doesnt have reporting");
    }
    // The result cannot be null here: the building exists and its reporting was checked just
    // above.
    GetOrCreateReportBuilding(building)->LoadSaveLine(line);
}

bool TowerMatchReportingManager::LoadFromSaveDataReportLines(
    const std::vector<TowerSaveDataReportLineRaw>& lines) {
    for (const TowerSaveDataReportLineRaw& line : lines) {
        // An id of 0 gives no building, which suits the tower line; a building line then fails in
        // LoadReportLineRaw.
        const TowerBuildingBaseRaw* building =
            line.buildingId > 0 ? currentMatch.GetBuildingById(line.buildingId) : nullptr;
        try {
            LoadReportLineRaw(line, building);
        } catch (const std::exception& e) {
            // Lines applied before the failing one stay applied, and those after it are not read.
            currentMatch.GetGame().ReportError("LOAD_ERROR_REPORT", &e);
            return false;
        }
    }
    return true;
}

const TowerReportDataBuilding* TowerMatchReportingManager::FindReportBuilding(int buildingId) const {
    const auto found = mapReportBuilding.find(buildingId);
    return found == mapReportBuilding.end() ? nullptr : found->second;
}

const TowerReportDataBuilding* TowerMatchReportingManager::FindReportBuilding(
    const TowerBuildingBaseRaw* building) const {
    return HasReporting(building) ? FindReportBuilding(building->buildingId) : nullptr;
}

// Throws for a building that can never have a report, but still returns null for one that has no
// data yet, so callers must check the result.
const TowerReportDataBuilding* TowerMatchReportingManager::FindReportBuildingWithReporting(
    const TowerBuildingBaseRaw* building) const {
    if (!HasReporting(building)) {
        throw TowerError("Building doesnt have reporting");
    }
    return FindReportBuilding(building->buildingId);
}

void TowerMatchReportingManager::LogIfNewestPeriodOutOfStep(const char* what, int newestPreviousIndex,
                                                            int currentIndex) const {
    // Periods must follow each other by one: newest 41 with current 42 is in step, 41 with 44 is
    // logged. The sum is done in long long, so that adding 1 to the largest int cannot overflow.
    if (static_cast<long long>(newestPreviousIndex) + 1 != currentIndex) {
        TowerLogDevelopment(currentMatch.GetGame().Platform().log,
                            std::string("ERRO: ") + what + " report prev hour[" +
                                std::to_string(newestPreviousIndex) + "]   currHour[" +
                                std::to_string(currentIndex) + "]");
    }
}
