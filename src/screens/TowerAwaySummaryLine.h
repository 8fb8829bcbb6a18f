#pragma once

#include <string>

// One line of the "while you were away" panel: an icon, words, a value on the right, and what the
// camera shows when the line is tapped (a building, else a floor, else nothing).
struct TowerAwaySummaryLine {
    std::string iconSprite;
    std::string text;
    std::string value;
    int buildingId = 0;
    int floorIndex = -1;
    // A sub-line of the one before it (the sources of the money earned), drawn indented.
    bool isDetail = false;

    bool HasTarget() const { return buildingId != 0 || floorIndex >= 0; }
};
