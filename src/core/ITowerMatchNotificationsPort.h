#pragma once

class TowerCurrentMatch;

// The match's notification checks, run in this order at the end of every tick.
class ITowerMatchNotificationsPort {
  public:
    virtual ~ITowerMatchNotificationsPort() = default;
    virtual void TickCheckShowPraiseGreatWorkNotification(TowerCurrentMatch& match) = 0;
    virtual void TickToastIconFreeCashIfApplicable(TowerCurrentMatch& match) = 0;
    virtual void TickToastIconWatchVideoIfApplicable(TowerCurrentMatch& match) = 0;
    virtual void TickToastIconHideWatchVideoIconIfTimeElapsed(TowerCurrentMatch& match) = 0;
    virtual void TickToastFloorUnreachableIfApplicable(TowerCurrentMatch& match) = 0;
    virtual void TickToastIconNewMissingBuilding(TowerCurrentMatch& match) = 0;
};
