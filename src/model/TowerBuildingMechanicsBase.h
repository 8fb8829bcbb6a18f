#pragma once

class TowerBuildingBaseRaw;
class TowerModelContext;

// What differs between kinds of buildings: the rating a visitor observes, the revenue earned while
// people are inside, and (in subclasses) stairs traversal and the billboard's clearing of stairs.
// Owned by its building and ticked once per sim second through it.
class TowerBuildingMechanicsBase {
  public:
    TowerBuildingMechanicsBase(TowerModelContext& match, TowerBuildingBaseRaw& building);
    virtual ~TowerBuildingMechanicsBase() = default;
    TowerBuildingMechanicsBase(const TowerBuildingMechanicsBase&) = delete;
    TowerBuildingMechanicsBase& operator=(const TowerBuildingMechanicsBase&) = delete;

    // The per-second step: the kind's own part, earning, the hourly cache reset, a pending rating refresh.
    void TickMechanicsSimulationOuter();

    // A kind that does work here must also override IsIdleUntilNextQuarterHour: the match skips
    // idle buildings between quarter hours.
    virtual void TickMechanicsSimulationInner() {}
    // Whether the kind's own step has nothing to do until the next quarter hour, when earning and
    // the hourly reset run.
    virtual bool IsIdleUntilNextQuarterHour() const { return !isPendingRefreshObservedRating; }
    virtual void OnModulesChanged() {}
    // The rating, 0 to 1, a visitor gives when finishing an objective here; stored on the building.
    virtual void RefreshObservedRating();
    // Credits the match at ticks that start a new sim quarter hour, in proportion to the people inside.
    virtual void TickRevenueIfApplicable();

    double GetCurrentRevenuePerPersonPerSimHour();
    double GetSimHourRevenueFromCurrentFill();
    double GetRevenueModifierFromLastDayRating();
    // The tower-wide and restart factors, computed on first use and kept for the object's life.
    float GetRevenueModifierFromTowerBonus();
    float GetRevenueModifierFromRestartBonus();
    void ClearRevenuePerPersonCache() { cacheTotalRevenuePerPersonPerSimHour = -1.0; }

    bool isPendingRefreshObservedRating = true;
    double cacheTotalRevenuePerPersonPerSimHour = -1.0;
    double cachedLastDayRatingModifier = -1.0;
    float cachedRevenueModifierFromTowerBonus = -1.0f;
    float cachedRevenueModifierFromRestartBonus = -1.0f;

  protected:
    TowerModelContext& currentMatch;
    TowerBuildingBaseRaw& buildingRaw;
};
