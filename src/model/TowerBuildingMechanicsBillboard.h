#pragma once

#include "model/TowerBuildingMechanicsBase.h"

// Billboards earn through the ad logic, not from people; stairs may not stand under them, so a
// billboard clears the stairs under it now and then.
class TowerBuildingMechanicsBillboard final : public TowerBuildingMechanicsBase {
  public:
    TowerBuildingMechanicsBillboard(TowerModelContext& match, TowerBuildingBaseRaw& building);

    // Marks the stairs under it for removal, at most once per interval of real time.
    void TickMechanicsSimulationInner() override;
    // Its check of the stairs under it runs on the real clock.
    bool IsIdleUntilNextQuarterHour() const override { return false; }
    void TickRevenueIfApplicable() override {}
    // Sells the stairs under it (or cancels them with a refund while they are being built). The match
    // runs it after every building's step: a removal frees a building of the list that step walks.
    void RemoveStairsUnderBillboardIfPending();

    float lastCheckRemoveStairsFromBillboardTime = -99.0f;
    bool isPendingRemoveStairsUnderBillboard = false;

  private:
};
