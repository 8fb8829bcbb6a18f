#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerNotificationIcon.h"

class TowerCurrentMatch;

// When the match's notification icons appear, what prize each carries and when each goes: the
// great-work praise, the free gift, the watch-video offer, the missing-building request and the
// unreachable-floor notice. The state it works on is the match's TowerMatchNotificationState.
class TowerMatchNotifications {
  public:
    explicit TowerMatchNotifications(TowerCurrentMatch& match);

    TowerMatchNotifications(const TowerMatchNotifications&) = delete;
    TowerMatchNotifications& operator=(const TowerMatchNotifications&) = delete;

    // The checks of every tick, in this order.
    void TickCheckShowPraiseGreatWorkNotification();
    void TickToastIconFreeCashIfApplicable();
    void TickToastIconWatchVideoIfApplicable();
    void TickToastIconHideWatchVideoIconIfTimeElapsed();
    void TickToastFloorUnreachableIfApplicable();
    void TickToastIconNewMissingBuilding();

    void BuildNotificationPraiseGreatWorkIfApplicable();
    // The building that serves the objective, for the request; empty for none.
    static std::string_view GetCommonSampleBuildingTemplateForGoal(
        TowerCharacterObjectiveType refObjectiveType);
    // The player opened a red request: its outcomes are forgotten, so it goes at the next check.
    void ResetHideMissingBuildingToast(std::string_view resetReason);
    // The prize of a rewarded video (also the billboard's video).
    double GetWatchRewardedVideoPrizeMoney() const;
    // A construction changed: the unreachable-floor check runs at the next tick.
    void RequestFloorUnreachableCheck();

    // The icons shown now, in the order of the icon column.
    std::vector<TowerNotificationIcon> GetShownIcons() const;

    static constexpr int WATCH_VIDEO_OFFER_LIFE_TICKS = 120;

  private:
    double LastDayRevenue() const;

    TowerCurrentMatch& match;
};
