#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/TowerAdsManager.h"
#include "ads/TowerLocalAdNetworkClient.h"
#include "core/TowerGameManager.h"
#include "support/TowerTestGame.h"
#include "support/TowerTutorialTestGame.h"
#include "tutorial/TowerTutorialHeadlessScreen.h"
#include "tutorial/TowerTutorialManager.h"

// The test game with the game's own ads manager on the local client, and a tutorial: the fake one
// (off unless a test turns it on) or, with `isRealTutorial`, the game's step machine with the headless
// screen following it after every frame. Saves go through the game's own saves into memory.
class TowerAdsTestGame : public TowerTestGame {
  public:
    explicit TowerAdsTestGame(
        std::vector<std::string> resourceFolders = FixtureFoldersWithoutStartingPieces(),
        bool isRealTutorial = false)
        : TowerTestGame(DefaultStart(), std::move(resourceFolders), true) {
        game.reset();
        ITowerTutorialPort& tutorialPort = isRealTutorial ? static_cast<ITowerTutorialPort&>(tutorial)
                                                          : static_cast<ITowerTutorialPort&>(fakeTutorial);
        game = std::make_unique<TowerGameManager>(
            platform, TowerPorts{recording.toasts, recording.sound, tutorialPort, recording.quests,
                                 recording.notifications, fileSaves, ads});
        fileSaves.Attach(*game);
        ads.Attach(*game);
        game->InitializeManagers();
    }

    // One frame, then the headless screen follows the tutorial.
    void FrameWithScreen() {
        Frame();
        tutorialScreen.FollowGuide();
    }
    // Frames `step` seconds apart for `seconds` seconds.
    void AdvanceFrames(double seconds, double step) {
        for (double done = 0.0; done + step / 2 < seconds; done += step) {
            clock.Advance(step);
            FrameWithScreen();
        }
    }
    // The game's frames without a tower open (the city screen), started as the game starts.
    void StartOnCityScreen() { game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY); }

    int CountAnalytics(const std::string& name) const {
        int count = 0;
        for (const std::string& sent : analytics.AppEventNames()) {
            count += sent == name ? 1 : 0;
        }
        return count;
    }

    TowerLocalAdNetworkClient client{clock};
    TowerAdsManager ads{client, TowerAdUnitIds{}, clock};
    TowerFakeTutorialPort fakeTutorial;
    TowerTutorialManager tutorial;
    TowerTutorialHeadlessScreen tutorialScreen{tutorial};
};
