#pragma once

// The ways the simulation skips work whose result it already knows. None of them changes the game:
// each is on by default, and tests switch one off to see the same people and the same saves.
struct TowerSimulationShortcuts {
    // --- Resting: a person whose next seconds only add to its counts skips them ---
    // Waiting on a queue until the next finish check or the time to leave.
    bool isRestOnQueueEnabled = true;
    // Riding stairs or an elevator, until the next finish check or the time to leave.
    bool isRestRidingEnabled = true;
    // Standing without an objective until the next time it chooses one or leaves.
    bool isRestWithoutObjectiveEnabled = true;
    // People who left the tower are not visited again until the next frame frees them.
    bool isSkipLeftPeopleEnabled = true;
    // Somebody waiting at the door of a full building plays its second in a few steps.
    bool isQuickDoorWaitEnabled = true;
    // --- Buildings ---
    // An elevator shaft's queue does not keep the shaft's per-second step busy: the cars serve it.
    bool isElevatorQueueIdleForBuildingTickEnabled = true;
    // --- Structural changes ---
    // A change made of many steps (an elevator sold floor by floor) rebuilds the transport lists once.
    bool isTransportRebuildBatchEnabled = true;
};
