#pragma once

#include "engine/TowerScreen.h"

class TowerGameManager;
class TowerSoundManager;

// The game manager as the engine's one object kept across screens: its frame update, the sound, and
// the screen changes the game asks for.
class TowerGameFrameDriver final : public ITowerPersistentObject {
  public:
    TowerGameFrameDriver(TowerGameManager& game, TowerSoundManager& sound) : game(game), sound(sound) {}

    void OnFrame(TowerEngine& engine, float deltaSeconds) override;
    void OnScreenLoaded(TowerEngine& engine, std::string_view screenName) override;

  private:
    TowerGameManager& game;
    TowerSoundManager& sound;
};
