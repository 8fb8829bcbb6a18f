/*
 * Forwards the common requests of the match interface to the engine and the game's services,
 * asking them at each call and caching nothing, so a context can be copied freely.
 */
#include "screens/TowerMatchUiContext.h"

#include "core/TowerGameManager.h"
#include "engine/TowerEngine.h"
#include "services/TowerSoundManager.h"

const TowerTranslationManager& TowerMatchUiContext::Texts() const {
    return services.game.TranslationManager();
}

TowerUiElement& TowerMatchUiContext::Root() const {
    return engine.Canvas().Root();
}

float TowerMatchUiContext::Now() const {
    return services.game.Platform().realTime.GetRealtimeSinceStartup();
}

void TowerMatchUiContext::ShowRefusal(const std::string& text) const {
    services.sound.PlaySoundError();
    services.game.Ports().toasts.ShowErrorToast(text);
}
