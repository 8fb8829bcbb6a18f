/*
 * Withdraws the current watch-video offer by clearing the match's notification state. Check
 * refuses when neither the icon nor a prize is present, and Execute then resets both together.
 */
#include "core/TowerDismissWatchVideoOfferAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerDismissWatchVideoOfferAction::Check(TowerCurrentMatch& match) const {
    const TowerMatchNotificationState& s = match.Notifications();
    if (!s.currentShouldShowToastIconWatchVideo && !s.HasWatchVideoOfferPrize()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_NOTICE_SHOWN);
    }
    return std::nullopt;
}

TowerActionResult TowerDismissWatchVideoOfferAction::Execute(TowerCurrentMatch& match) const {
    TowerMatchNotificationState& s = match.Notifications();
    // The prize values go with the icon, since a prize left behind would still let Check pass.
    s.currentShouldShowToastIconWatchVideo = false;
    s.currentShowToastIconWatchVideoProgressFactor = 0.0f;
    s.currentShowToastIconWatchVideoMoneyValue = 0.0;
    s.currentShowToastIconWatchVideoGemValue = 0;
    s.currentShowToastIconWatchVideoPeopleValue = 0;
    s.currentShowToastIconWatchVideoDoubleIncomeForMinutes = 0;
    return {};
}
