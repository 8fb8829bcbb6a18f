#pragma once

#include "base/TowerEnum.h"

// Why a save point is offered. The moments when the player leaves or the tower changes hands save at once
// (never while the tutorial runs); the others wait 10.1 s after the last save.
TOWER_ENUM(TowerSavePointReason,
           // The clock's save point at the start of a frame's update.
           SAVE_POINT_TICK,
           // The player took a notification's action.
           SAVE_POINT_NOTIFICATION_ACTION,
           // Forced: the player leaves the match.
           SAVE_POINT_EXIT_MATCH,
           // Forced: the application is paused or sent to the background.
           SAVE_POINT_APPLICATION_PAUSED,
           // Forced: the tower is restarted.
           SAVE_POINT_RESTART_TOWER,
           // Forced: the next tower is unlocked.
           SAVE_POINT_UNLOCK_NEXT_TOWER);

struct TowerSavePointReasonMethods : TowerEnumMethods<TowerSavePointReason> {
    // Saves at once instead of waiting for the shortest gap between saves.
    static bool IsForced(TowerSavePointReason reason) {
        return reason != TowerSavePointReason::SAVE_POINT_TICK &&
               reason != TowerSavePointReason::SAVE_POINT_NOTIFICATION_ACTION;
    }
};
