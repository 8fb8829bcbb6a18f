#pragma once

// What of a building's state its pictures depend on. The view works it out from the model every
// frame and redraws only when it changes.
struct TowerBuildingLook {
    enum class ParkingLook { EMPTY, FULL, UNREACHABLE };

    int starLevel = 0;
    ParkingLook parking = ParkingLook::EMPTY;
    // The parked car's picture (the driver's id modulo ten).
    int carVariant = 0;
    // Lobby pieces alternate by tile.
    int lobbyVariant = 0;
    // An elevator shaft whose floor the elevator does not stop at shows a barrier.
    bool isShaftFloorServed = true;

    constexpr bool operator==(const TowerBuildingLook&) const = default;
};
