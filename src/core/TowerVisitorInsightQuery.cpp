/*
 * Turns the match's visitor counts into display rows: averages, a colour class and, for a
 * building, its code, position and last outcomes. The list methods walk the unlocked floor range
 * or the recorded building ids and call the single-row methods, which give nothing when the match
 * lacks that floor or building. Both public classifiers reduce their counts to an average wait,
 * troubles and completed visits, then share one rule. Rows are built anew on each call.
 */
#include "core/TowerVisitorInsightQuery.h"

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Colour = TowerInsightColourClass;

// Zero when nothing was counted, which avoids dividing by zero. The casts keep the fraction: 45 s
// over 2 waits gives 22.5.
double Average(long long sum, int count) {
    return count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
}

}  // namespace

TowerVisitorInsightQuery::TowerVisitorInsightQuery(TowerCurrentMatch& m) : match(m) {}

// The worse of the two measures decides. With an average wait of 10 s, 3 troubles and 5 visits,
// the share is 3 / 8 = 0.375, below 0.50 but not below 0.25, so the result is busy although the
// wait alone would be good.
TowerInsightColourClass TowerVisitorInsightQuery::Classify(double averageWaitSeconds, int troubles,
                                                           int visits, bool hasData) {
    if (!hasData) {
        return Colour::INSIGHT_NO_DATA;
    }
    const int attempts = troubles + visits;
    const double troubleShare =
        attempts > 0 ? static_cast<double>(troubles) / static_cast<double>(attempts) : 0.0;
    // Poor has to be tested before busy, since a value that reaches the poor limit reaches the
    // busy one too.
    if (averageWaitSeconds >= POOR_AVERAGE_WAIT_SECONDS || troubleShare >= POOR_TROUBLE_SHARE) {
        return Colour::INSIGHT_POOR;
    }
    if (averageWaitSeconds >= BUSY_AVERAGE_WAIT_SECONDS || troubleShare >= BUSY_TROUBLE_SHARE) {
        return Colour::INSIGHT_BUSY;
    }
    return Colour::INSIGHT_GOOD;
}

TowerInsightColourClass TowerVisitorInsightQuery::ClassifyFloor(const TowerVisitorInsight::FloorCounts& c,
                                                                bool isReachable) {
    if (!isReachable) {
        return Colour::INSIGHT_UNREACHABLE;
    }
    // Queue and shaft waits are pooled: 2 queue waits totalling 30 s and 1 shaft wait of 90 s give
    // 120 / 3 = 40 s, which is in the busy range.
    const int waits = c.queueWaits + c.shaftWaits;
    const int troubles = c.gaveUpOnTheWay + c.nothingFound + c.turnedAway;
    return Classify(Average(c.queueWaitSeconds + c.shaftWaitSeconds, waits), troubles, c.visits,
                    waits + troubles + c.visits > 0);
}

TowerInsightColourClass TowerVisitorInsightQuery::ClassifyBuilding(
    const TowerVisitorInsight::BuildingCounts& c) {
    const int troubles = c.gaveUpOnTheWay + c.turnedAway + c.leftFull + c.noWayThere;
    // Rides stand beside visits as successes, so people who got on lower the trouble share of
    // stairs or a shaft.
    return Classify(Average(c.queueWaitSeconds, c.queueWaits), troubles, c.visits + c.rides,
                    c.queueWaits + troubles + c.visits > 0);
}

std::optional<TowerVisitorInsightQuery::FloorRow> TowerVisitorInsightQuery::Floor(int floorIndex) const {
    if (match.GetFloor(floorIndex) == nullptr) {
        return std::nullopt;
    }
    FloorRow row;
    row.floorIndex = floorIndex;
    row.isReachable = match.IsFloorReachableNow(floorIndex);
    row.counts = match.VisitorInsight().FloorTotals(floorIndex);
    row.averageQueueWaitSeconds = Average(row.counts.queueWaitSeconds, row.counts.queueWaits);
    row.averageShaftWaitSeconds = Average(row.counts.shaftWaitSeconds, row.counts.shaftWaits);
    row.colourClass = ClassifyFloor(row.counts, row.isReachable);
    return row;
}

std::vector<TowerVisitorInsightQuery::FloorRow> TowerVisitorInsightQuery::Floors() const {
    std::vector<FloorRow> rows;
    for (int f = match.unlockedFloorIndexMin; f <= match.unlockedFloorIndexMax; ++f) {
        if (auto row = Floor(f)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

std::optional<TowerVisitorInsightQuery::BuildingRow> TowerVisitorInsightQuery::Building(
    int buildingId) const {
    const TowerBuildingBaseRaw* building = match.GetBuildingById(buildingId);
    if (building == nullptr || building->Deleted()) {
        return std::nullopt;
    }
    const TowerVisitorInsight& insight = match.VisitorInsight();
    BuildingRow row;
    row.buildingId = buildingId;
    row.buildingCode = building->TypeCode();
    row.position = building->positionCoords;
    row.counts = insight.BuildingTotals(buildingId);
    row.averageQueueWaitSeconds = Average(row.counts.queueWaitSeconds, row.counts.queueWaits);
    row.colourClass = ClassifyBuilding(row.counts);
    row.lastOutcomes = insight.LastOutcomes(buildingId);
    return row;
}

std::vector<TowerVisitorInsightQuery::BuildingRow> TowerVisitorInsightQuery::Buildings() const {
    std::vector<BuildingRow> rows;
    // The ids come from the records, while Building asks the match, so an id whose building is
    // deleted adds no row.
    for (const int id : match.VisitorInsight().BuildingIds()) {
        if (auto row = Building(id)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

std::array<int, TowerVisitorInsight::OBJECTIVE_TYPE_COUNT> TowerVisitorInsightQuery::NothingFoundByObjective()
    const {
    return match.VisitorInsight().NothingFoundByObjective();
}

std::vector<int> TowerVisitorInsightQuery::UnreachableFloors() const {
    return match.FindUnreachableFloors();
}

const std::vector<TowerInsightColourClass>& TowerVisitorInsightQuery::LegendCategories() {
    // Built on the first call and kept for the program's run, so the returned reference stays
    // valid.
    static const std::vector<TowerInsightColourClass> categories = {
        Colour::INSIGHT_GOOD, Colour::INSIGHT_BUSY, Colour::INSIGHT_POOR, Colour::INSIGHT_UNREACHABLE,
        Colour::INSIGHT_NO_DATA};
    return categories;
}
