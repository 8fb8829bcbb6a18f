#pragma once

#include <string>

class TowerCurrentMatch;

// A match as text, for comparing two runs that must be the same game.
// Everything a person is, as far as the game can tell, one line each; seconds skipped while resting
// are counted in first.
std::string TowerPeopleStateText(TowerCurrentMatch& match);
// The five saved texts of the match, one after the other.
std::string TowerSavedTexts(TowerCurrentMatch& match);
