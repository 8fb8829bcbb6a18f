#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "core/TowerInsightColourClass.h"
#include "core/TowerVisitorInsight.h"

class ITowerTextPort;
class TowerCurrentMatch;

// What the insight screens read: per floor and per building the values of the last simulated day and
// the colour class they fall in, with the legend of the classes. It changes nothing in the match; it
// only asks the path cache which floors are reachable, which fills that cache as any visitor would.
class TowerVisitorInsightQuery {
  public:
    // Average waits at or above these, in seconds, make a floor or building busy, then poor.
    static constexpr double BUSY_AVERAGE_WAIT_SECONDS = 20.0;
    static constexpr double POOR_AVERAGE_WAIT_SECONDS = 45.0;
    // Shares of troubled visits (gave up on the way, found nothing, turned away, left full or found no
    // way there, against those plus the completed visits and rides) that make it busy, then poor.
    static constexpr double BUSY_TROUBLE_SHARE = 0.25;
    static constexpr double POOR_TROUBLE_SHARE = 0.50;

    struct FloorRow {
        int floorIndex = 0;
        bool isReachable = true;
        TowerVisitorInsight::FloorCounts counts;
        double averageQueueWaitSeconds = 0.0;
        double averageShaftWaitSeconds = 0.0;
        TowerInsightColourClass colourClass = TowerInsightColourClass::INSIGHT_NO_DATA;
    };

    struct BuildingRow {
        int buildingId = 0;
        std::string buildingCode;
        TowerCoordsFloorTile position;
        TowerVisitorInsight::BuildingCounts counts;
        double averageQueueWaitSeconds = 0.0;
        TowerInsightColourClass colourClass = TowerInsightColourClass::INSIGHT_NO_DATA;
        // Oldest first.
        std::vector<TowerVisitorInsight::OutcomeRecord> lastOutcomes;
    };

    explicit TowerVisitorInsightQuery(TowerCurrentMatch& match);

    // The built floors, lowest first.
    std::vector<FloorRow> Floors() const;
    // Nothing for a floor that is not built.
    std::optional<FloorRow> Floor(int floorIndex) const;
    // The standing buildings something was recorded at, in ascending id.
    std::vector<BuildingRow> Buildings() const;
    // Nothing for a building that is gone; an empty row for one nothing was recorded at.
    std::optional<BuildingRow> Building(int buildingId) const;
    // Objectives recorded as finding no building, by objective.
    std::array<int, TowerVisitorInsight::OBJECTIVE_TYPE_COUNT> NothingFoundByObjective() const;
    std::vector<int> UnreachableFloors() const;
    // The classes in the order a legend lists them.
    static const std::vector<TowerInsightColourClass>& LegendCategories();

    static TowerInsightColourClass ClassifyFloor(const TowerVisitorInsight::FloorCounts& counts,
                                                 bool isReachable);
    static TowerInsightColourClass ClassifyBuilding(const TowerVisitorInsight::BuildingCounts& counts);

  private:
    static TowerInsightColourClass Classify(double averageWaitSeconds, int troubles, int visits,
                                            bool hasData);

    TowerCurrentMatch& match;
};
