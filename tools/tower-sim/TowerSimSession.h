#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TowerSimCommands.h"
#include "TowerSimOptions.h"
#include "ads/TowerAdsManager.h"
#include "ads/TowerLocalAdNetworkClient.h"
#include "base/TowerCoordsFloorTile.h"
#include "core/TowerActionRefusal.h"
#include "core/TowerGameManager.h"
#include "core/TowerPorts.h"
#include "dump/TowerDumpText.h"
#include "platform/TowerPlatform.h"
#include "saves/TowerMatchSaves.h"
#include "tutorial/TowerTutorialHeadlessScreen.h"
#include "tutorial/TowerTutorialManager.h"

// What one command printed, and whether the game refused it.
struct TowerSimResult : TowerDumpText {
    bool isRefused = false;
};

// A headless game on a manual clock, driven one command at a time.
class TowerBuildingBaseRaw;
class TowerBuildingElevatorBlockRaw;
class TowerCurrentMatch;

class TowerSimSession {
  public:
    // Throws TowerError when the game cannot start (bad configuration, unusable data folder).
    // Resources are read from the configuration folder, then from the layouts folder.
    TowerSimSession(const TowerSimOptions& options, const TowerDateTime& start,
                    const std::filesystem::path& dataDir, const std::filesystem::path& configDir,
                    const std::filesystem::path& layoutsDir, const std::filesystem::path& langDir);
    ~TowerSimSession();

    TowerSimResult Execute(const TowerSimCommand& command);
    // Log lines and toasts raised since the last call, as printable lines.
    std::vector<std::string> TakeNotices();
    // Where long advances and absences show how far they are; nothing by default.
    void SetProgressStream(std::ostream* stream) { progress = stream; }
    // Ends the run as quitting the game does, writing what the preferences still hold; what was never
    // written (saves that failed, preferences the store could not take), one line each.
    std::vector<std::string> Close();

    TowerGameManager& Game() { return *game; }
    TowerManualClock& Clock() { return clock; }

  private:
    TowerSimResult New(const TowerSimCommand& command);
    TowerSimResult Advance(long long seconds);
    TowerSimResult Away(long long seconds);
    TowerSimResult Restart(const TowerSimCommand& command);
    TowerSimResult Floor(const TowerSimCommand& command);
    // Building commands, in TowerSimBuildingCommands.cpp.
    TowerSimResult Build(const TowerSimCommand& command);
    TowerSimResult Upgrade(const TowerSimCommand& command);
    TowerSimResult UpgradeFloor(const TowerSimCommand& command);
    TowerSimResult Cancel(const TowerSimCommand& command);
    TowerSimResult Finish(const TowerSimCommand& command);
    TowerSimResult Sell(const TowerSimCommand& command);
    TowerSimResult Unlock(const TowerSimCommand& command);
    TowerSimResult Gems(const TowerSimCommand& command);
    TowerSimResult BuyGems(const TowerSimCommand& command);
    // The whole tower from its layout, in TowerSimFillCommand.cpp.
    TowerSimResult Fill(const TowerSimCommand& command);
    // Elevator commands, in TowerSimElevatorCommands.cpp.
    TowerSimResult Extend(const TowerSimCommand& command);
    TowerSimResult SellFloor(const TowerSimCommand& command);
    TowerSimResult SellElevator(const TowerSimCommand& command);
    // The route between two floors, in TowerSimRouteCommand.cpp.
    TowerSimResult Route(const TowerSimCommand& command);
    // Every building type of the open tower, in TowerSimTypesCommand.cpp.
    TowerSimResult Types(const TowerSimCommand& command);
    // The building the command names, or nullptr with the refusal set.
    TowerBuildingBaseRaw* RequireBuilding(TowerCurrentMatch& match, long long id, TowerSimResult& result);
    // The open match's building or elevator that the command's first argument names.
    TowerBuildingBaseRaw* RequireCommandBuilding(const TowerSimCommand& command, TowerSimResult& result);
    TowerBuildingElevatorBlockRaw* RequireCommandBlock(const TowerSimCommand& command,
                                                       TowerSimResult& result);
    // People, in TowerSimPeopleCommands.cpp.
    TowerSimResult Visitors(const TowerSimCommand& command);
    TowerSimResult Report(const TowerSimCommand& command);
    // Quests, notifications, prizes, ad income and toasts, in TowerSimProgressCommands.cpp.
    TowerSimResult Quest(const TowerSimCommand& command);
    TowerSimResult Collect(const TowerSimCommand& command);
    TowerSimResult Notifications(const TowerSimCommand& command);
    TowerSimResult Toasts(const TowerSimCommand& command);
    void DumpProgress(TowerCurrentMatch& match, TowerSimResult& result);
    // Adverts and rewarded videos, in TowerSimAdsCommands.cpp.
    TowerSimResult Ads(const TowerSimCommand& command);
    TowerSimResult AdsClient(const TowerSimCommand& command);
    TowerSimResult Video(const TowerSimCommand& command);
    TowerSimResult StartVideo(TowerCurrentMatch& match, const struct TowerStartRewardedVideoAction& action,
                              const std::string& what);
    TowerSimResult Interstitial(const TowerSimCommand& command);
    // The tutorial, in TowerSimTutorialCommands.cpp.
    TowerSimResult Tutorial(const TowerSimCommand& command);
    TowerSimResult TutorialEvent(const TowerSimCommand& command);
    // What changed in the frames that no log line tells: a tutorial step, a video reward.
    void NoticeTutorialAndVideo();
    // Analytics and the rate-the-game request, in TowerSimAnalyticsCommands.cpp.
    TowerSimResult Analytics(const TowerSimCommand& command);
    TowerSimResult Rate(const TowerSimCommand& command);
    // Saves, in TowerSimSaveCommands.cpp.
    TowerSimResult Save(const TowerSimCommand& command);
    TowerSimResult Load(const TowerSimCommand& command);
    TowerSimResult UnlockTower(const TowerSimCommand& command);
    static TowerSimResult Refuse(const std::string& reason);
    // The game's reason for refusing a placement with what it means (TowerSimBuildingCommands.cpp).
    static std::string ExplainPlacement(TowerCurrentMatch& match, const TowerActionRefusal& refusal);
    // The refusals every kind of command may meet (unknown type, catching up, placement, gone).
    static TowerSimResult RefuseCommon(TowerCurrentMatch& match, const TowerActionRefusal& refusal,
                                       const std::string& code);
    TowerCurrentMatch* RequireMatch(TowerSimResult& result);
    void Frame();

    TowerSimOptions options;
    TowerManualClock clock;
    TowerSystemClock systemClock;
    TowerRandom random;
    TowerRandom cosmeticRandom;
    TowerFolderResourceStore resources;
    TowerDiskDataFolder dataFolder;
    TowerStoreOpenReport storeOpenReport;
    std::unique_ptr<ITowerKeyValueStore> keyValueStore;
    // Events go to the data folder's analytics file, as in the game.
    std::filesystem::path analyticsPath;
    std::unique_ptr<TowerFileAnalyticsSink> analytics;
    TowerMemoryLog log;
    TowerFixedDeviceInfo device{"en"};
    TowerRecordingAppServices appServices;
    std::unique_ptr<TowerPlatform> platform;
    TowerRecordingPorts recording;
    TowerMatchSaves saves;
    // The game's own adverts on the local client, and its tutorial with the screen's part played here.
    TowerLocalAdNetworkClient adClient;
    TowerAdsManager ads;
    TowerTutorialManager tutorial;
    TowerTutorialHeadlessScreen tutorialScreen{tutorial};
    std::unique_ptr<TowerGameManager> game;
    std::size_t noticedLogLines = 0;
    std::size_t noticedToasts = 0;
    // Where the 'toasts' command last stopped reading.
    std::size_t listedToasts = 0;
    // What the frames did that no log line or toast tells (quest prizes paid).
    std::vector<std::string> frameNotices;
    // The tutorial step and video reward last told.
    std::optional<TowerTutorialStepType> noticedTutorialStep;
    int noticedVideoRewards = 0;
    // Where the 'analytics' command last stopped reading the analytics file.
    std::uintmax_t analyticsReadBytes = 0;
    bool isRatePanelShown = false;
    std::ostream* progress = nullptr;
};
