/*
 * Turns a tile position into text, and counts the listed characters not flagged as deleted by
 * walking the whole list on each call.
 */
#include "dump/TowerPeopleText.h"

#include "core/TowerCurrentMatch.h"
#include "model/TowerCharacterRaw.h"

std::string TowerPositionText(const TowerCoordsFloorTile& p) {
    return p == TowerCoordsFloorTile::NULL_COORDS
               ? "-"
               : std::to_string(p.floorIndex) + "," + std::to_string(p.tileIndex);
}

int TowerCountPeopleInside(const TowerCurrentMatch& match) {
    int count = 0;
    for (const auto& c : match.allCharsInsideTowerList) {
        count += c->isCharDeleted ? 0 : 1;
    }
    return count;
}
