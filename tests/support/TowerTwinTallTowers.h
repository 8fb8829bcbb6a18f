#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/TowerTallTower.h"

// Two full largest towers played alike, side by side: their own visitors, topped up to the maximum
// now and then, an office sold under its people every 400 seconds, the express elevator and stairs
// in use sold once each, then three hours away and a minute open again. The caller sets up the second one
// differently (a shortcut switched off): the two must stay the same game, person by person and in their
// saves.
class TowerTwinTallTowers {
  public:
    TowerTwinTallTowers();

    TowerCurrentMatch& First() { return first->match; }
    TowerCurrentMatch& Second() { return second->match; }
    // Plays both; `atCheckpoint` runs whenever they stand at the same moment (every 250 seconds
    // open, and at the end), named for the messages; `afterAwayFrame`, when given, after each frame
    // of either tower's catch-up, with the tower's match.
    void Play(const std::function<void(const std::string& when)>& atCheckpoint,
              const std::function<void(TowerCurrentMatch&)>& afterAwayFrame = {});
    // What differs between the two now (people, saves, the random source), or nothing.
    std::string Difference();

  private:
    std::unique_ptr<TallTower> first;
    std::unique_ptr<TallTower> second;
};
