#pragma once

#include <string>
#include <string_view>
#include <vector>

class ITowerResourceStore;

// Every piece of a complete tower of one template, in build order: what the simulator's "fill" and
// the tests build to see a tower at its full size. Elevators are listed as their elevator type at
// their bottom floor, followed by one shaft piece per further floor.
struct TowerFullTowerLayout {
    struct Piece {
        std::string buildingCode;
        int floorIndex = 0;
        int tileIndex = 0;
        // Line of the piece in its file (the header is line 1), for messages about it.
        int lineNumber = 0;
    };

    static constexpr std::string_view HEADER = "buildingCode;floorIndex;tileIndex";

    int towerId = 0;
    std::vector<Piece> pieces;

    // "full_tower_<towerId>": the resource holding a tower's layout.
    static std::string ResourceNameForTower(int towerId);
    // Reads a layout text: the header line, then one "code;floorIndex;tileIndex" line per piece;
    // blank lines and lines starting with '#' are skipped. Throws TowerError naming the resource and
    // the line of the first fault.
    static TowerFullTowerLayout Parse(std::string_view text, int towerId, std::string_view resourceName);
    // The tower's layout from the store; throws TowerError when it is missing or malformed.
    static TowerFullTowerLayout Load(ITowerResourceStore& resources, int towerId);
};
