#pragma once

class TowerCurrentMatch;

// What of the open tower the camera follows: its width, the floors unlocked so far, and whether the
// match plays, waits on its start screen or catches up after an absence.
struct TowerCameraTowerShape {
    int numTilesPerFloor = 1;
    int unlockedFloorIndexMin = 0;
    int unlockedFloorIndexMax = 0;
    int indexOfGroundFloor = 0;
    bool isMatchLive = true;
    bool isGamePausedDueToSimulation = false;
    int gamePausedSimulationSecondsLeft = 0;

    static TowerCameraTowerShape Of(const TowerCurrentMatch& match);
};
