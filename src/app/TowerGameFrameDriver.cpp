/*
 * Each frame updates the game before the sound, then carries out a screen change left in
 * pendingSceneToLoad and empties it so the change happens once; a loaded screen initializes both.
 */
#include "app/TowerGameFrameDriver.h"

#include <string>

#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "services/TowerSoundManager.h"

void TowerGameFrameDriver::OnFrame(TowerEngine& engine, float) {
    game.UpdateFrame();
    sound.UpdateFrame();
    if (!game.pendingSceneToLoad.empty()) {
        engine.LoadScreen(game.pendingSceneToLoad);
        game.pendingSceneToLoad.clear();
    }
}

void TowerGameFrameDriver::OnScreenLoaded(TowerEngine&, std::string_view screenName) {
    game.InitializeOnScreenStart(screenName);
    sound.InitializeIfNeeded(game.PrefsManager());
}
