#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A (floor, tile) position in a tower. Floor 0 is the lowest basement; tile 0 the leftmost column.
struct TowerCoordsFloorTile {
    std::int32_t floorIndex = -999;
    std::int32_t tileIndex = -999;

    constexpr TowerCoordsFloorTile() = default;
    constexpr TowerCoordsFloorTile(std::int32_t floor, std::int32_t tile)
        : floorIndex(floor), tileIndex(tile) {}

    static const TowerCoordsFloorTile NULL_COORDS;

    void SetInvalidValue() { *this = NULL_COORDS; }
    bool IsNull() const { return *this == NULL_COORDS; }
    // Inside 0..maxTowerFloorIndex and 0..maxTileIndex of the open tower.
    bool IsInsideTowerTemplate(int maxTowerFloorIndex, int maxTileIndex) const {
        return floorIndex >= 0 && floorIndex <= maxTowerFloorIndex && tileIndex >= 0 &&
               tileIndex <= maxTileIndex;
    }

    std::string ToString() const;       // "[12/3]"
    std::string GetSaveString() const;  // "12,3"
    // Exactly two comma-separated signed decimal integers; throws TowerError otherwise.
    static TowerCoordsFloorTile BuildFromString(std::string_view text);

    // Saturating at the int limits, where no tower stands: such a tile is its own neighbour.
    constexpr TowerCoordsFloorTile UpperTile() const {
        return {floorIndex < INT32_MAX ? floorIndex + 1 : floorIndex, tileIndex};
    }
    constexpr TowerCoordsFloorTile BottomTile() const {
        return {floorIndex > INT32_MIN ? floorIndex - 1 : floorIndex, tileIndex};
    }

    // Equality only: coordinates have no order.
    constexpr bool operator==(const TowerCoordsFloorTile&) const = default;
};

inline constexpr TowerCoordsFloorTile TowerCoordsFloorTile::NULL_COORDS{-999, -999};
