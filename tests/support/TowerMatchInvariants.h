#pragma once

#include <string>
#include <vector>

class TowerCurrentMatch;

// What must hold for a whole match between frames, on top of the people rules of
// FindPeopleInvariantViolations (which this includes): elevator riders are in exactly one car of
// their elevator and counted inside it, no car carries more than it may, ids of buildings, people
// and elevator blocks are unique and never above their counters, every building names an elevator
// that exists, and every built floor's tile maps, building lists and vertical transports are what a
// recomputation from the buildings gives.
//
// The transports are recomputed by the floor itself (a copy is compared with a rebuild); the
// goal-cache refresh flag the rebuild raises is put back, so a passing check changes nothing the
// game would not compute the same way on its next query (an elevator may bring its own lazily kept
// data up to date). The goal flags themselves may lag by design and are not compared.
// Returns one line per broken rule (empty when all hold).
std::vector<std::string> FindMatchInvariantViolations(TowerCurrentMatch& match);
