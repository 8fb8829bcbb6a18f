/*
 * Turns a tap on the offer's icon into the prize figures for its panel; nothing is paid out here.
 */
#include "core/TowerOpenWatchVideoOfferAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerOpenWatchVideoOfferAction::Check(TowerCurrentMatch& match) const {
    if (!match.Notifications().currentShouldShowToastIconWatchVideo) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_NOTICE_SHOWN);
    }
    return std::nullopt;
}

TowerActionResult TowerOpenWatchVideoOfferAction::Execute(TowerCurrentMatch& match) const {
    TowerMatchNotificationState& s = match.Notifications();
    // Only the flag drops, so a second Check is refused while the prize fields keep their values.
    s.currentShouldShowToastIconWatchVideo = false;
    TowerActionResult result;
    result.money = s.currentShowToastIconWatchVideoMoneyValue;
    result.gems = s.currentShowToastIconWatchVideoGemValue;
    result.count = s.currentShowToastIconWatchVideoPeopleValue;
    // Stored in minutes, returned in seconds: 5 becomes 300.
    result.seconds = static_cast<float>(s.currentShowToastIconWatchVideoDoubleIncomeForMinutes * 60);
    return result;
}
