#include "screens/TowerPanelRateTheGame.h"

#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "services/TowerSoundManager.h"

TowerPanelRateTheGame::TowerPanelRateTheGame(TowerMatchPanelContext& panelContext)
    : context(panelContext),
      panel(panelContext.modal.AddPanel(PANEL_NAME, TowerModalPanelOptions::OnlyItsButtonsClose())) {
    TowerMatchPanelContext::OnClick(panel, "ButtonAccept", [this] { HandleClickRateGameAccept(); });
    TowerMatchPanelContext::OnClick(panel, "ButtonReject", [this] { HandleClickRateGameReject(); });
}

void TowerPanelRateTheGame::Show() {
    TowerGameManager& game = context.services.game;
    game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::SHOW_PANEL_RATE_GAME);
    game.PrefsManager().SetAskedRateTheGameNow(true);
    // Written now: a game closed with the request open still waits its days before asking again.
    game.PrefsManager().Commit("rating asked");
    context.modal.Show(PANEL_NAME);
}

void TowerPanelRateTheGame::HandleClickRateGameAccept() {
    TowerGameManager& game = context.services.game;
    context.services.sound.PlaySoundButton();
    game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::RATE_GAME_ACCEPT);
    context.modal.CloseAll();
    game.ExecuteRateTheGame();
    // A player who rated is never asked again, even when the game is killed in the store.
    game.PrefsManager().Commit("rating done");
}

void TowerPanelRateTheGame::HandleClickRateGameReject() {
    context.services.sound.PlaySoundButton();
    context.services.game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::RATE_GAME_REJECT);
    context.modal.CloseAll();
}
