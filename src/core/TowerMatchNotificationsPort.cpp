/*
 * Forwards each notification check of a tick to the match's own checks, noting its name first, so
 * that the list shows the calls in the order they were made. The praise check has to open the
 * tick, because it alone empties the list of the tick before.
 */
#include "core/TowerMatchNotificationsPort.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchNotifications.h"

void TowerMatchNotificationsPort::Record(const char* name) {
    calls.emplace_back(name);
    ++totalCalls;
}

void TowerMatchNotificationsPort::TickCheckShowPraiseGreatWorkNotification(TowerCurrentMatch& match) {
    // Only the list starts anew; totalCalls runs on over all ticks. Without this call names of
    // several ticks would pile up.
    calls.clear();
    Record("praise");
    match.NotificationChecks().TickCheckShowPraiseGreatWorkNotification();
}

void TowerMatchNotificationsPort::TickToastIconFreeCashIfApplicable(TowerCurrentMatch& match) {
    Record("freecash");
    match.NotificationChecks().TickToastIconFreeCashIfApplicable();
}

void TowerMatchNotificationsPort::TickToastIconWatchVideoIfApplicable(TowerCurrentMatch& match) {
    Record("watchvideo");
    match.NotificationChecks().TickToastIconWatchVideoIfApplicable();
}

void TowerMatchNotificationsPort::TickToastIconHideWatchVideoIconIfTimeElapsed(TowerCurrentMatch& match) {
    Record("hidevideo");
    match.NotificationChecks().TickToastIconHideWatchVideoIconIfTimeElapsed();
}

void TowerMatchNotificationsPort::TickToastFloorUnreachableIfApplicable(TowerCurrentMatch& match) {
    Record("unreachable");
    match.NotificationChecks().TickToastFloorUnreachableIfApplicable();
}

void TowerMatchNotificationsPort::TickToastIconNewMissingBuilding(TowerCurrentMatch& match) {
    Record("missing");
    match.NotificationChecks().TickToastIconNewMissingBuilding();
}
