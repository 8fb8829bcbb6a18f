/*
 * Shows an opened tower's name with a start button, and on the press makes the match live, hides
 * itself and then tells its owner through onStarted.
 */
#include "screens/TowerMatchPreStart.h"
#include "engine/TowerUiElement.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"

TowerMatchPreStart::TowerMatchPreStart(const TowerMatchUiContext& uiContext, std::function<void()> started)
    : context(uiContext),
      onStarted(std::move(started)),
      screen(TowerPanelElements::Find(uiContext.Root(), "PreStart")) {
    // The handler captures this, so the object must stay in place while the button can be pressed.
    TowerPanelElements::Find(screen, "Logo/ButtonStart").button->onClick = [this] {
        HandleClickButtonMatchStart();
    };
    screen.isVisible = false;
}

void TowerMatchPreStart::Show() {
    TowerGameManager& game = context.services.game;
    TowerPanelElements::SetText(
        screen, "Logo/Title",
        context.Texts().GetTowerName(game.selectedTowerSlot,
                                     game.GetTowerSlotRestarts(game.selectedTowerSlot), true));
    screen.isVisible = true;
}

void TowerMatchPreStart::Hide() {
    screen.isVisible = false;
}

bool TowerMatchPreStart::IsShown() const {
    return screen.isVisible;
}

void TowerMatchPreStart::HandleClickButtonMatchStart() {
    // A press after the match went live only hides the screen: no second start and no second
    // callback.
    if (context.match.isMatchLive) {
        Hide();
        return;
    }
    context.services.sound.PlaySoundButton();
    context.match.StartLiveMatch();
    Hide();
    // Called last, when the match is live and the screen hidden; an empty callback is skipped.
    if (onStarted) {
        onStarted();
    }
}
