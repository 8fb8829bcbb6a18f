#pragma once

#include "platform/TowerAnalyticsSink.h"
#include "platform/TowerAppServices.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDataFolder.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDeviceInfo.h"
#include "platform/TowerKeyValueStore.h"
#include "platform/TowerRandom.h"
#include "platform/TowerResourceStore.h"
#include "platform/TowerStoreOpenReport.h"

// Everything the simulation may reach outside itself. The owner (the program's main, a test, the
// simulator) builds the parts and keeps them alive longer than the game that uses them.
struct TowerPlatform {
    ITowerLocalClock& localClock;
    ITowerRealTimeClock& realTime;
    // Measures how long a frame's ticks took; the game reads the system clock, a reproducible run a manual
    // one.
    ITowerRealTimeClock& processingTimer;
    TowerRandom& random;
    // Cosmetic choices (music track, decorative silhouettes) draw here so they never change the game.
    TowerRandom& cosmeticRandom;
    ITowerResourceStore& resources;
    ITowerDataFolder& dataFolder;
    ITowerKeyValueStore& keyValueStore;
    ITowerAnalyticsSink& analytics;
    ITowerDebugLog& log;
    ITowerDeviceInfo& device;
    ITowerAppServices& appServices;
    // How the key-value store opened; a store that had to be replaced is reported at start.
    const TowerStoreOpenReport* keyValueStoreOpenReport = nullptr;
};

// The key-value store's file in the private data folder.
inline constexpr const char* TOWER_PREFERENCES_FILE_NAME = "preferences.sqlite3";
