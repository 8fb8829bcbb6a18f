/*
 * Gives panels short routes to the shared services: the open match, texts, real-time clock, error
 * feedback and button binding by layout path.
 */
#include "screens/TowerMatchPanelContext.h"

#include <string>

#include "base/TowerError.h"
#include "core/TowerGameManager.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"

// Looked up anew on each call, since this struct keeps no match pointer of its own.
TowerCurrentMatch* TowerMatchPanelContext::Match() const {
    return services.game.CurrentMatch();
}

const TowerTranslationManager& TowerMatchPanelContext::Texts() const {
    return services.game.TranslationManager();
}

float TowerMatchPanelContext::Now() const {
    return services.game.Platform().realTime.GetRealtimeSinceStartup();
}

void TowerMatchPanelContext::ShowErrorToast(const std::string& text) const {
    services.sound.PlaySoundError();
    services.game.Ports().toasts.ShowErrorToast(text);
}

void TowerMatchPanelContext::OnClick(const TowerUiElement& root, std::string_view path,
                                     std::function<void()> onClick) {
    TowerUiElement& element = TowerPanelElements::Find(root, path);
    if (!element.button) {
        throw TowerError("layout element is not a button: " + element.Path());
    }
    // Assigning replaces the handler held before, so the last binding of a button wins.
    element.button->onClick = std::move(onClick);
}
