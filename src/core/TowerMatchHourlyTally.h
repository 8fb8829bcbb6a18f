#pragma once

#include <deque>

// What each simulated hour of a match saw: people inside at its end, arrivals, departures and the
// buildings' revenue. Kept for the last two simulated days, in memory only.
struct TowerMatchHourRecord {
    int simDay = 0;
    int simHour = 0;
    int peopleInside = 0;
    int arrivals = 0;
    int departures = 0;
    double revenue = 0.0;
};

// The running totals the tally reads at each hour's start and end.
struct TowerMatchRunningTotals {
    int peopleInside = 0;
    int totalReleased = 0;
    int totalExited = 0;
    double totalRevenue = 0.0;
};

class TowerMatchHourlyTally {
  public:
    static constexpr std::size_t KEPT_HOURS = 48;

    // Closes the open hour (if any) with the totals now and opens the hour that starts.
    void OnNewSimHour(int simDay, int simHour, const TowerMatchRunningTotals& now);
    // The open hour so far; nothing is open before the first hour start.
    bool HasOpenHour() const { return isOpen; }
    TowerMatchHourRecord OpenHourSoFar(const TowerMatchRunningTotals& now) const;
    const std::deque<TowerMatchHourRecord>& ClosedHours() const { return closedHours; }

  private:
    TowerMatchHourRecord Measure(const TowerMatchRunningTotals& now) const;

    std::deque<TowerMatchHourRecord> closedHours;
    bool isOpen = false;
    int openDay = 0;
    int openHour = 0;
    TowerMatchRunningTotals atOpen;
};
