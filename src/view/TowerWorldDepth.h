#pragma once

#include <cmath>

// How near the viewer each kind of world object is (z: smaller is nearer), and the draw order the
// engine takes from it (larger is drawn later, on top). Steps of 0.0001 in z stay distinct.
class TowerWorldDepth {
  public:
    static constexpr float WORLD_Z_BACKGROUND = 1.0f;
    static constexpr float WORLD_Z_MOUNTAINS = 0.99f;
    static constexpr float WORLD_Z_GOAL_BLOCKS = -0.09f;
    static constexpr float WORLD_Z_BUILDINGS = -0.10f;
    static constexpr float WORLD_Z_ELEVATOR_CARS = -0.101f;
    static constexpr float WORLD_Z_BILLBOARDS = -0.103f;
    static constexpr float WORLD_Z_STAIRS = -0.11f;
    static constexpr float WORLD_Z_GHOST = -0.12f;
    static constexpr float WORLD_Z_BUILDING_OVERLAY = -0.13f;
    static constexpr float WORLD_Z_EXTRAS_BEHIND_PEOPLE = -0.2f;
    static constexpr float WORLD_Z_PEOPLE = -0.3f;
    static constexpr float WORLD_Z_EXTRAS_OVER_PEOPLE = -0.4f;
    static constexpr float WORLD_Z_FLOOR_NUMBERS = -0.41f;
    static constexpr float WORLD_Z_FLOOR_COUNTDOWN = -0.42f;
    static constexpr float WORLD_Z_NEW_FLOOR_BUTTONS = -0.5f;
    static constexpr float WORLD_Z_DEBUG = -1.0f;

    // A building's layers in front of its background: figures behind the furniture, figures in
    // front of it, then the foreground (desks, counters, the shaft's frame) over both.
    static constexpr float OFFSET_SILHOUETTE_BEHIND = -0.0001f;
    static constexpr float OFFSET_SILHOUETTE_FRONT = -0.0009f;
    static constexpr float OFFSET_FOREGROUND = -0.0095f;

    static int ToDrawOrder(float z) { return static_cast<int>(std::lround(-z * 10'000.0f)); }
};
