/*
 * Builds refusals in layers: Placement starts from Costing, which starts from Of, and each adds
 * its own fields.
 */
#include "core/TowerActionRefusal.h"

TowerActionRefusal TowerActionRefusal::Of(TowerActionRefusalReason reason, int number) {
    // Fields not listed keep their defaults, so price and available stay 0 unless Costing sets
    // them.
    TowerActionRefusal refusal{reason, "REFUSAL_" + TowerActionRefusalReasonMethods::GetStringOfType(reason)};
    refusal.number = number;
    return refusal;
}

TowerActionRefusal TowerActionRefusal::Costing(TowerActionRefusalReason reason, double price,
                                               double available) {
    TowerActionRefusal refusal = Of(reason);
    refusal.price = price;
    refusal.available = available;
    return refusal;
}

TowerActionRefusal TowerActionRefusal::Placement(TowerGhostBuildInvalidReason placementReason, double price,
                                                 double available) {
    TowerActionRefusal refusal = Costing(TowerActionRefusalReason::PLACEMENT_REFUSED, price, available);
    // Replaces the "REFUSAL_PLACEMENT_REFUSED" key set by Of, so each placement reason gets its
    // own text.
    refusal.textKey = "PLACEMENT_" + TowerGhostBuildInvalidReasonMethods::GetStringOfType(placementReason);
    refusal.placementReason = placementReason;
    return refusal;
}
