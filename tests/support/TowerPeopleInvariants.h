#pragma once

#include <string>
#include <vector>

class TowerCurrentMatch;

// What must hold between the people and the buildings of a match after any tick: each person is in
// at most one place, the building it believes it is in (or queuing at) holds it and the reverse,
// nobody deleted is held, no building holds more than it can, parking links agree, ids are unique.
// Returns one line per broken rule (empty when all hold).
std::vector<std::string> FindPeopleInvariantViolations(const TowerCurrentMatch& match);
