#pragma once

#include <string>
#include <string_view>

#include "dump/TowerDumpText.h"

class TowerCurrentMatch;
class TowerGameManager;

// The game and its open match written out: the clock, the gems, then the match, its floors,
// buildings, elevators, people and progress, or one of those sections alone.
class TowerMatchDump {
  public:
    static constexpr std::string_view SECTIONS[] = {"match",  "floors",   "buildings", "elevators",
                                                    "people", "progress", "all"};

    explicit TowerMatchDump(TowerGameManager& game) : game(game) {}

    // section: one of SECTIONS.
    TowerDumpText Dump(const std::string& section) const;

  private:
    static void AddFloors(TowerCurrentMatch& m, TowerDumpText& result);
    static void AddBuildings(TowerCurrentMatch& m, TowerDumpText& result);
    static void AddElevatorBlocks(TowerCurrentMatch& m, TowerDumpText& result);
    static void AddPeople(TowerCurrentMatch& m, TowerDumpText& result);
    static void AddProgress(TowerCurrentMatch& m, TowerDumpText& result);

    TowerGameManager& game;
};
