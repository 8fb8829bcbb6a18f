#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPorts.h"
#include "platform/TowerPlatform.h"
#include "saves/TowerMatchSaves.h"

// A processing timer that moves on by a fixed step each time it is read, to make frames look slow.
class TowerSteppingTimer final : public ITowerRealTimeClock {
  public:
    float GetRealtimeSinceStartup() override {
        now += step;
        return now;
    }
    float step = 0.0f;
    float now = 0.0f;
};

// Saved towers as the city-level rules see them, set by the test.
class TowerFakeSavesPort final : public ITowerSaveLoadPort {
  public:
    void OfferSavePoint(TowerCurrentMatch&) override { ++savePointsOffered; }
    std::optional<TowerShortTowerInfo> ReadShortTowerInfo(int matchId) override {
        const auto it = towers.find(matchId);
        return it == towers.end() ? std::nullopt : std::optional<TowerShortTowerInfo>(it->second);
    }
    bool LoadMatch(int) override { return false; }
    bool SaveMatchFilesNow(TowerCurrentMatch&) override {
        filesSaved += isFailingSaves ? 0 : 1;
        return !isFailingSaves;
    }
    int filesSaved = 0;
    bool isFailingSaves = false;
    std::map<int, TowerShortTowerInfo> towers;
    int savePointsOffered = 0;
};

// A whole game on test doubles: a manual clock, a seeded random source, in-memory stores and the
// small fixture towers of tests/fixtures/config. Each test builds its own.
//
// By default the fixture towers start with nothing (their initialization scripts are left out), so
// tests grow a tower from its first floor; a game given FixtureConfigFolder() or
// ShippedConfigFolder() starts every new tower with its script, as the game does.
class TowerTestGame {
  public:
    // Saves go to the fake port, or with `isSavingToFiles` through the game's own saves into the memory
    // data folder.
    explicit TowerTestGame(TowerDateTime start = DefaultStart(),
                           std::vector<std::string> resourceFolders = FixtureFoldersWithoutStartingPieces(),
                           bool isSavingToFiles = false);
    TowerTestGame(TowerDateTime start, const std::string& configFolder)
        : TowerTestGame(start, std::vector<std::string>{configFolder}) {}

    static TowerDateTime DefaultStart() { return TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0); }
    static std::string FixtureConfigFolder();
    // The fixture configuration with every tower's initialization script empty.
    static std::vector<std::string> FixtureFoldersWithoutStartingPieces();
    static std::string ShippedConfigFolder();
    // The full-tower layouts of the shipped towers.
    static std::string ShippedLayoutsFolder();
    // The game's language files, searched after the folders a test game is given: the fixture
    // configuration brings language files of its own for its own buildings and modules.
    static std::string ShippedLangFolder();

    // Opens a new live match of the slot, as the city screen does.
    TowerCurrentMatch& StartNewMatch(TowerTowerSlot slot = TowerTowerSlot::TOWER_01);
    // A new match whose ground floor, `above` floors over it and `below` basements are built free
    // and finished, their tiles filled.
    TowerCurrentMatch& StartMatchWithFreeFloors(int above, int below = 0,
                                                TowerTowerSlot slot = TowerTowerSlot::TOWER_01);
    // One frame of the match screen: the game manager's update, the world's housekeeping and ad income,
    // the clock, then the screen's check for a quest prize (or, when set, the match screen's frame in
    // place of all but the first).
    void Frame();
    std::function<void()> matchScreenFrame;
    // Seconds pass with the game open: one frame per second.
    void AdvanceSeconds(int seconds);

    TowerManualClock clock;
    TowerRandom random{1};
    TowerRandom cosmeticRandom{2};
    TowerFolderResourceStore resources;
    TowerMemoryDataFolder dataFolder;
    TowerMemoryKeyValueStore keyValueStore;
    TowerRecordingAnalyticsSink analytics;
    TowerMemoryLog log;
    TowerFixedDeviceInfo device{"en"};
    TowerRecordingAppServices appServices;
    TowerSteppingTimer processingTimer;
    TowerPlatform platform;
    TowerRecordingPorts recording;
    TowerFakeSavesPort saves;
    TowerMatchSaves fileSaves;
    TowerPorts ports;
    std::unique_ptr<TowerGameManager> game;
};
