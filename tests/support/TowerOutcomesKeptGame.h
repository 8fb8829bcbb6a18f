#pragma once

#include <memory>

#include "core/ITowerMatchNotificationsPort.h"
#include "core/TowerGameManager.h"
#include "support/TowerTestGame.h"

// The match's notification checks forget visit outcomes as they go (the praise and the
// missing-building request clear the list). A test that counts outcomes from the list plugs this
// in instead, so every outcome recorded stays there; nothing else the match does depends on it.
class TowerOutcomesKeptNotifications final : public ITowerMatchNotificationsPort {
  public:
    void TickCheckShowPraiseGreatWorkNotification(TowerCurrentMatch&) override {}
    void TickToastIconFreeCashIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconWatchVideoIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconHideWatchVideoIconIfTimeElapsed(TowerCurrentMatch&) override {}
    void TickToastFloorUnreachableIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconNewMissingBuilding(TowerCurrentMatch&) override {}

    // Gives the test game a new game manager with these checks, before any match is opened.
    void InstallIn(TowerTestGame& t) {
        TowerPorts ports = t.ports;
        t.game.reset();
        t.game = std::make_unique<TowerGameManager>(
            t.platform, TowerPorts{ports.toasts, ports.sound, ports.tutorial, ports.quests, *this,
                                   ports.saves, ports.ads});
        t.fileSaves.Attach(*t.game);
        t.game->InitializeManagers();
    }
};
