/*
 * Turns the match's running totals into figures per simulated hour: each hour start closes the
 * previous hour by subtracting the totals stored when it opened, then stores the new ones.
 */
#include "core/TowerMatchHourlyTally.h"

void TowerMatchHourlyTally::OnNewSimHour(int simDay, int simHour, const TowerMatchRunningTotals& now) {
    if (isOpen) {
        closedHours.push_back(Measure(now));
        while (closedHours.size() > KEPT_HOURS) {
            closedHours.pop_front();
        }
    }
    isOpen = true;
    openDay = simDay;
    openHour = simHour;
    atOpen = now;
}

TowerMatchHourRecord TowerMatchHourlyTally::OpenHourSoFar(const TowerMatchRunningTotals& now) const {
    return Measure(now);
}

TowerMatchHourRecord TowerMatchHourlyTally::Measure(const TowerMatchRunningTotals& now) const {
    TowerMatchHourRecord record;
    record.simDay = openDay;
    record.simHour = openHour;
    // Taken as it stands, since this is a head count at one moment and not a sum that grows.
    record.peopleInside = now.peopleInside;
    record.arrivals = now.totalReleased - atOpen.totalReleased;
    record.departures = now.totalExited - atOpen.totalExited;
    record.revenue = now.totalRevenue - atOpen.totalRevenue;
    return record;
}
