#pragma once

#include "base/TowerEnum.h"

// What became of one visitor at one building, as the visitor insight tells it.
// VISITED: stayed and finished its objective; PARKED: left its car there; RODE_AFTER_WAIT: boarded
// a lift or took the stairs after its wait; LEFT_QUEUE_FULL: turned away at the door, the queue being
// full; LEFT_BUILDING_FULL: gave up in the queue, no room inside; GAVE_UP_ON_THE_WAY: dropped its
// objective because the trip there took too long; NO_WAY_THERE: no transport led there.
TOWER_ENUM(TowerVisitOutcomeKind, VISITED, PARKED, RODE_AFTER_WAIT, LEFT_QUEUE_FULL, LEFT_BUILDING_FULL,
           GAVE_UP_ON_THE_WAY, NO_WAY_THERE);

struct TowerVisitOutcomeKindMethods : TowerEnumMethods<TowerVisitOutcomeKind> {};
