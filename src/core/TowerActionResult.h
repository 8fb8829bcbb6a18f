#pragma once

#include <optional>

#include "core/TowerActionRefusal.h"

// What an executed player action did; each action fills the fields that apply to it.
struct TowerActionResult {
    // The building placed, upgraded, sold or sped up (for a new elevator: the last floor placed).
    int buildingId = 0;
    int elevatorBlockId = 0;
    int floorIndex = -1;
    // Money paid (placements, floors, upgrades, gem packs) or received (sales, refunds), as a positive value.
    double money = 0.0;
    // The construction or upgrade time started, or the time left after finishing sooner.
    float seconds = 0.0f;
    // Gems spent or received.
    int gems = 0;
    // Upgrades started by a floor-wide upgrade, or the restarts of a restarted tower.
    int count = 0;
    // The new match of a restarted tower (0 when it could not be saved).
    int matchId = 0;
};

// A press of a button: the check again, then the action when it passes.
struct TowerActionOutcome {
    TowerActionCheck refusal;
    TowerActionResult result;

    bool IsDone() const { return !refusal.has_value(); }
};

template <typename Action, typename Target>
TowerActionOutcome TowerRunAction(const Action& action, Target& target) {
    if (TowerActionCheck refusal = action.Check(target)) {
        return {std::move(refusal), {}};
    }
    return {std::nullopt, action.Execute(target)};
}
