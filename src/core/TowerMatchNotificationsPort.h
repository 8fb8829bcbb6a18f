#pragma once

#include <string>
#include <vector>

#include "core/ITowerMatchNotificationsPort.h"

// The game's notification checks: each runs the match's own. The calls of the latest tick are kept
// by name (and all of them counted) so that the order of a tick can be checked.
class TowerMatchNotificationsPort final : public ITowerMatchNotificationsPort {
  public:
    void TickCheckShowPraiseGreatWorkNotification(TowerCurrentMatch& match) override;
    void TickToastIconFreeCashIfApplicable(TowerCurrentMatch& match) override;
    void TickToastIconWatchVideoIfApplicable(TowerCurrentMatch& match) override;
    void TickToastIconHideWatchVideoIconIfTimeElapsed(TowerCurrentMatch& match) override;
    void TickToastFloorUnreachableIfApplicable(TowerCurrentMatch& match) override;
    void TickToastIconNewMissingBuilding(TowerCurrentMatch& match) override;

    // The latest tick's calls, in order (a tick starts with the praise check).
    std::vector<std::string> calls;
    long long totalCalls = 0;

  private:
    void Record(const char* name);
};
