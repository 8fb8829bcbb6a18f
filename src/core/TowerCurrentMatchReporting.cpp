// The match's report questions about one building: the match reporting answers them.

#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"

// Passes each report question about one building on to matchReporting, which must be set before
// the first call, and returns its answer unchanged.
double TowerCurrentMatch::GetReportAverage12hBuildingRevenue(const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingAverage12hRevenue(&refBuilding);
}

float TowerCurrentMatch::GetReportAverage12hBuildingPeopleInsideCount(
    const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingAverage12hPeopleInside(&refBuilding);
}

float TowerCurrentMatch::GetReportAverage12hBuildingRatingFactor(
    const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingAverage12hRatingFactor(&refBuilding);
}

// The list comes back by value, so the caller owns it and may sort or trim it without touching the
// match.
std::vector<TowerReportDataBuildingPreviousHour> TowerCurrentMatch::GetBuildingReportPreviousDays(
    const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingReportPreviousDays(&refBuilding);
}

// Here and in the revenue method below, the figure is for the last complete day, so the day still
// running is not what is asked for.
float TowerCurrentMatch::GetRatingForLastCompleteGameDay(const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingLastCompleteDayRating(&refBuilding);
}

double TowerCurrentMatch::GetBuildingLastCompleteDayRevenue(const TowerBuildingBaseRaw& refBuilding) const {
    return matchReporting->GetBuildingLastCompleteDayRevenue(&refBuilding);
}
