#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/TowerAdsManager.h"
#include "ads/TowerLocalAdNetworkClient.h"
#include "app/TowerGameOptions.h"
#include "core/TowerPorts.h"
#include "core/TowerToastStateManager.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerImage.h"
#include "engine/TowerInputScript.h"
#include "platform/TowerAnalyticsSink.h"
#include "platform/TowerAppServices.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDataFolder.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDesktopAppServices.h"
#include "platform/TowerDeviceInfo.h"
#include "platform/TowerKeyValueStore.h"
#include "platform/TowerPlatform.h"
#include "platform/TowerRandom.h"
#include "platform/TowerResourceStore.h"
#include "platform/TowerStoreOpenReport.h"
#include "saves/TowerMatchSaves.h"
#include "tutorial/TowerTutorialManager.h"

class TowerEngine;
class TowerGameManager;
class TowerSdlAudio;
class TowerSdlContext;
class TowerSdlFonts;
class TowerSdlRenderer;
class TowerSdlWindow;
class TowerSoundManager;
class TowerAdsGemShopVideoOffer;
class TowerInputScriptPlayer;
class ITowerAudio;

// No notification exists until the notification feature is built; unlike the tests' recording port it
// keeps nothing, so a long session does not grow.
class TowerIdleNotificationsPort final : public ITowerMatchNotificationsPort {
  public:
    void TickCheckShowPraiseGreatWorkNotification(TowerCurrentMatch&) override {}
    void TickToastIconFreeCashIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconWatchVideoIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconHideWatchVideoIconIfTimeElapsed(TowerCurrentMatch&) override {}
    void TickToastFloorUnreachableIfApplicable(TowerCurrentMatch&) override {}
    void TickToastIconNewMissingBuilding(TowerCurrentMatch&) override {}
};

// The game program: the real platform (or, for the harness, a manual clock stepping 1/30 s a frame),
// the SDL window, renderer, fonts and audio, the game manager with its saves and sound, the engine
// with the city and match screens, and the harness's scripted input, screenshots and dumps.
class TowerGameApp {
  public:
    // The log outlives the app; the program passes its standard error, tests a memory log.
    TowerGameApp(TowerGameOptions options, ITowerDebugLog& log);
    ~TowerGameApp();
    TowerGameApp(const TowerGameApp&) = delete;
    TowerGameApp& operator=(const TowerGameApp&) = delete;

    // Everything up to the first frame; false with a one-line reason (no display, bad data folder,
    // configuration errors, a bad input script).
    bool Start(std::string& error);
    // Frames until the window closes or --frames have run, then the open tower is saved. The exit
    // code: 0, or 1 when a harness file could not be written.
    int Run();

    TowerEngine& Engine() { return *engine; }
    TowerGameManager& Game() { return *game; }
    TowerMatchSaves& Saves() { return saves; }
    // Called after each frame is drawn, before it is shown (tests read its pixels then).
    void SetFrameObserver(std::function<void(TowerGameApp&, long long)> observer) {
        frameObserver = std::move(observer);
    }
    // The drawn frame, top-left origin.
    TowerImage ReadFramePixels();

  private:
    bool StartPlatform(std::string& error);
    bool StartScreenSide(std::string& error);
    void OnFrameStart(TowerEngine& engine);
    void OnFrameEnd(TowerEngine& engine);
    void WriteHarnessFiles(TowerEngine& engine, long long frame);
    void SaveOpenTower();

    TowerGameOptions options;
    std::filesystem::path dataDir;
    bool hasHarnessFailure = false;

    // The game's clocks: the system's, or a manual one the harness moves 1/30 s a frame.
    TowerSystemClock systemClock;
    std::unique_ptr<TowerManualClock> manualClock;
    std::unique_ptr<ITowerLocalClock> startedClock;
    TowerRandom random;
    TowerRandom cosmeticRandom;
    std::unique_ptr<TowerFolderResourceStore> resources;
    std::unique_ptr<TowerDiskDataFolder> dataFolder;
    TowerStoreOpenReport storeOpenReport;
    std::unique_ptr<ITowerKeyValueStore> keyValueStore;
    std::unique_ptr<TowerFileAnalyticsSink> analytics;
    ITowerDebugLog& log;
    TowerEnvironmentDeviceInfo device;
    TowerDesktopAppServices appServices{log};
    std::unique_ptr<TowerPlatform> platform;

    std::unique_ptr<TowerSdlContext> sdl;
    std::unique_ptr<TowerSdlWindow> window;
    std::unique_ptr<TowerSdlFonts> fonts;
    std::unique_ptr<TowerSdlRenderer> renderer;
    std::unique_ptr<ITowerAudio> audio;
    std::unique_ptr<TowerFrameClock> frameClock;
    std::unique_ptr<ITowerFramePacer> pacer;

    std::unique_ptr<TowerToastStateManager> toasts;
    // A new player's first tower runs the tutorial; the match screen presents it.
    std::unique_ptr<TowerTutorialManager> tutorial;
    TowerMatchQuestPort quests;
    TowerMatchNotificationsPort notifications;
    // A desktop build never calls an ad network: the local client serves the game's house adverts.
    std::unique_ptr<TowerLocalAdNetworkClient> adClient;
    std::unique_ptr<TowerAdsManager> ads;
    TowerMatchSaves saves;
    std::unique_ptr<TowerSoundManager> sound;
    std::unique_ptr<TowerGameManager> game;
    // The gem shop's video starts a rewarded video of the open tower.
    std::unique_ptr<TowerAdsGemShopVideoOffer> gemShopVideo;
    std::unique_ptr<TowerEngine> engine;
    std::unique_ptr<TowerInputScriptPlayer> inputPlayer;
    std::function<void(TowerGameApp&, long long)> frameObserver;
    // Frame pacing, measured on the system clock and logged when the run ends.
    float startedAtSeconds = 0.0f;
    float lastFrameEndSeconds = -1.0f;
    std::vector<float> frameIntervalsSeconds;
};
