#pragma once

#include <memory>
#include <optional>

#include "core/TowerGameManager.h"
#include "core/TowerPorts.h"
#include "support/TowerTestGame.h"

// A tutorial whose state the test sets: on or off, the building its current step asks for, and its
// answers about elevator positions and new floors.
class TowerFakeTutorialPort final : public ITowerTutorialPort {
  public:
    bool IsTutorialEnabled() const override { return isEnabled; }
    std::optional<TowerTutorialBuildRequest> GetCurrentBuildRequest() const override { return request; }
    bool IsCurrentStepBuildElevatorAndPositionInvalid(TowerCoordsFloorTile) const override {
        return isElevatorPositionInvalid;
    }
    bool IsCurrentStepExpandTopFloor() const override { return isExpandTopFloor; }
    void EnableForMatch(TowerCurrentMatch&) override {}
    void Tick(TowerCurrentMatch&) override {}
    void OnMatchDropped(const TowerCurrentMatch&) override {}
    bool isEnabled = false;
    std::optional<TowerTutorialBuildRequest> request;
    bool isElevatorPositionInvalid = false;
    bool isExpandTopFloor = false;
};

// The test game with the fake tutorial plugged in.
class TowerTutorialTestGame : public TowerTestGame {
  public:
    TowerTutorialTestGame() {
        game.reset();
        game = std::make_unique<TowerGameManager>(
            platform, TowerPorts{recording.toasts, recording.sound, tutorial, recording.quests,
                                 recording.notifications, saves, recording.ads});
        game->InitializeManagers();
    }
    TowerFakeTutorialPort tutorial;
};
