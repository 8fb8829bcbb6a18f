#pragma once

#include <string>

#include "base/TowerCoordsFloorTile.h"

class TowerCurrentMatch;

// "floor,tile", or "-" for no position.
std::string TowerPositionText(const TowerCoordsFloorTile& p);
// The people in the tower now, leaving out those already removed.
int TowerCountPeopleInside(const TowerCurrentMatch& match);
