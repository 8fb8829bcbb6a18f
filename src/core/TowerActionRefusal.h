#pragma once

#include <optional>
#include <string>

#include "base/TowerEnum.h"
#include "core/TowerGhostBuildInvalidReason.h"

// Why a player action may not run now. Each reason has its own text (the key below, in every
// language); the numbers beside it are what that text shows.
TOWER_ENUM(TowerActionRefusalReason, UNKNOWN_BUILDING_TYPE, CATCHING_UP, PLACEMENT_REFUSED, BUILDING_GONE,
           NOT_PLAYER_BUILT, ELEVATOR_PART, UNDER_CONSTRUCTION, UPGRADE_RUNNING, NO_SUCH_MODULE,
           MODULE_AT_TOP_LEVEL, NO_UPGRADE_ON_FLOOR, NOTHING_TO_CANCEL, ELEVATOR_FLOOR_NOT_CANCELLABLE,
           NOTHING_TO_FINISH, NOT_ENOUGH_MONEY, NOT_ENOUGH_GEMS, ALREADY_UNLOCKED, FLOOR_OUTSIDE_TOWER,
           NEXT_FLOOR_UNDER_CONSTRUCTION, ELEVATOR_GONE, ELEVATOR_HAS_NO_FLOORS, NOT_AN_ELEVATOR_FLOOR,
           ELEVATOR_FLOOR_UNDER_CONSTRUCTION, NOT_AN_END_FLOOR, LAST_ELEVATOR_FLOOR, ELEVATOR_BUSY,
           NO_TOWER_IN_SLOT, TOWER_NOT_COMPLETE, NOTHING_TO_COLLECT, INCOME_BELOW_COLLECT_SHARE,
           NO_NOTICE_SHOWN, NO_QUEST_TO_REJECT, VIDEO_TOO_SOON, NO_VIDEO_LOADED, NOT_A_BILLBOARD,
           VIDEO_UNLOCK_PRICE_TOO_HIGH, NO_SUCH_VIDEO_REWARD, TOWER_LEFT, FOLLOW_TUTORIAL);

struct TowerActionRefusal {
    TowerActionRefusalReason reason;
    // The text the screens show: "REFUSAL_{reason}", or "PLACEMENT_{placement reason}" for placements.
    std::string textKey;
    // What the action costs (money or gems, by the reason) and what the player has.
    double price = 0.0;
    double available = 0.0;
    // The module number, floor index or count the text names.
    int number = 0;
    // For PLACEMENT_REFUSED: the first rule the placement failed, as the ghost shows it.
    TowerGhostBuildInvalidReason placementReason = TowerGhostBuildInvalidReason::OK_VALID;

    static TowerActionRefusal Of(TowerActionRefusalReason reason, int number = 0);
    static TowerActionRefusal Costing(TowerActionRefusalReason reason, double price, double available);
    static TowerActionRefusal Placement(TowerGhostBuildInvalidReason placementReason, double price,
                                        double available);
};

// Nothing when the action may run.
struct TowerActionRefusalReasonMethods : TowerEnumMethods<TowerActionRefusalReason> {};

using TowerActionCheck = std::optional<TowerActionRefusal>;
