#pragma once

#include <optional>
#include <string>

#include "TowerFaultInjectingDataFolder.h"
#include "core/TowerGameManager.h"
#include "core/TowerPorts.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerSaveFileType.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerSaveDamage.h"
#include "support/TowerTestGame.h"

// A tutorial that a test switches on and off.
class TowerSwitchableTutorialPort final : public ITowerTutorialPort {
  public:
    bool IsTutorialEnabled() const override { return isEnabled; }
    std::optional<TowerTutorialBuildRequest> GetCurrentBuildRequest() const override { return std::nullopt; }
    bool IsCurrentStepBuildElevatorAndPositionInvalid(TowerCoordsFloorTile) const override { return false; }
    bool IsCurrentStepExpandTopFloor() const override { return false; }
    void EnableForMatch(TowerCurrentMatch&) override {}
    void Tick(TowerCurrentMatch&) override {}
    void OnMatchDropped(const TowerCurrentMatch&) override {}
    bool isEnabled = false;
};

// The records of a whole saved match (tower 1 of the fixture configuration): a quest, buildings of
// every kind the summary tells apart, report lines and people. Each variant changes a value in every
// file, so files of two variants are never the same.
TowerSaveDataMainHeaderRaw TowerSampleSavedMatch(int matchId, int variant);

// A game on test doubles with the save/load manager over a fault-injecting view of its memory folder.
// The manager saves whatever `nextRecords` holds (with the match's id).
class TowerSaveGame {
  public:
    TowerSaveGame();

    // A new match of tower 1, live, as if just started.
    TowerCurrentMatch& NewLiveMatch();
    // The text of a file in the data folder, or nothing.
    std::optional<std::string> File(const std::string& path) { return base.dataFolder.ReadAllText(path); }
    // The five final texts of a match (an empty text where a file is missing).
    TowerSaveFileTexts FinalTexts(int matchId);
    TowerSaveFileTexts OldCopyTexts(int matchId);

    TowerTestGame base;
    TowerSwitchableTutorialPort tutorial;
    TowerPorts ports;
    TowerGameManager game;
    TowerFaultInjectingDataFolder folder;
    TowerSaveDataMainHeaderRaw nextRecords;
    TowerSaveLoadManager saves;
};
