/*
 * Lets the tap through only while the icon's flag is up, then reports the visitor count and resets
 * a red request.
 */
#include "core/TowerOpenMissingBuildingNoticeAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerOpenMissingBuildingNoticeAction::Check(TowerCurrentMatch& match) const {
    if (!match.Notifications().currentShouldShowToastIconNewMissingBuilding) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_NOTICE_SHOWN);
    }
    return std::nullopt;
}

TowerActionResult TowerOpenMissingBuildingNoticeAction::Execute(TowerCurrentMatch& match) const {
    const TowerMatchNotificationState& s = match.Notifications();
    TowerActionResult result;
    // Copied before the reset, since `s` refers to the live state and is not a snapshot.
    result.count = s.currentShowToastIconNewMissingBuildingMissingCount;
    // Any other face leaves the state untouched.
    if (s.currentShowToastIconNewMissingBuildingIsRedFace) {
        match.NotificationChecks().ResetHideMissingBuildingToast("Clicked toast");
    }
    return result;
}
