#include "TowerSimSession.h"

#include "saves/TowerSaveLoadManager.h"

#include "TowerSimText.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerBuildFloorAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerRestartTowerAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerSqliteKeyValueStore.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 30.0;
// A catch-up that never ends would be a fault of the clock; stop instead of hanging.
constexpr long long MAX_CATCH_UP_FRAMES = 5'000'000;

}  // namespace

TowerSimSession::TowerSimSession(const TowerSimOptions& o, const TowerDateTime& start,
                                 const std::filesystem::path& dataDir, const std::filesystem::path& configDir,
                                 const std::filesystem::path& layoutsDir)
    : options(o),
      clock(start),
      random(o.seed),
      cosmeticRandom(o.seed ^ 0x9e3779b97f4a7c15ULL),
      resources({configDir, layoutsDir}),
      dataFolder(dataDir) {
    keyValueStore = TowerSqliteKeyValueStore::Open(dataDir / TOWER_PREFERENCES_FILE_NAME, storeOpenReport);
    ITowerRealTimeClock& processingTimer = options.deterministic
                                               ? static_cast<ITowerRealTimeClock&>(clock)
                                               : static_cast<ITowerRealTimeClock&>(systemClock);
    platform = std::make_unique<TowerPlatform>(
        TowerPlatform{clock, clock, processingTimer, random, cosmeticRandom, resources, dataFolder,
                      *keyValueStore, analytics, log, device, appServices, &storeOpenReport});
    game = std::make_unique<TowerGameManager>(
        *platform, TowerPorts{recording.toasts, recording.sound, recording.tutorial, recording.quests,
                              recording.notifications, recording.texts, saves});
    saves.Attach(*game);
    game->InitializeManagers();
    // A save the last run left half moved in is finished before anything reads the saves.
    saves.Manager().CompleteInterruptedSaves();
    TowerPrefsManager& prefs = game->PrefsManager();
    if (!options.tutorial) {
        prefs.SetHasFinishedTutorial();
    }
    if (options.unlockAll) {
        for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
            prefs.SetTowerUnlocked(slot);
        }
    }
    keyValueStore->Flush();
    game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
}

TowerSimSession::~TowerSimSession() {
    game.reset();
    if (keyValueStore) {
        keyValueStore->Flush();
    }
}

std::vector<std::string> TowerSimSession::TakeNotices() {
    std::vector<std::string> notices;
    for (; noticedLogLines < log.lines.size(); ++noticedLogLines) {
        notices.push_back("log: " + log.lines[noticedLogLines]);
    }
    const auto& toasts = recording.toasts.toasts;
    for (; noticedToasts < toasts.size(); ++noticedToasts) {
        notices.push_back("toast " + toasts[noticedToasts].kind + ": " + toasts[noticedToasts].text);
    }
    return notices;
}

TowerSimResult TowerSimSession::Refuse(const std::string& reason) {
    TowerSimResult result;
    result.isRefused = true;
    result.lines.push_back("refused: " + reason);
    result.json["refused"] = reason;
    return result;
}

TowerCurrentMatch* TowerSimSession::RequireMatch(TowerSimResult& result) {
    TowerCurrentMatch* match = game->CurrentMatch();
    if (match == nullptr) {
        result = Refuse("no tower is open (start one with 'new SLOT')");
    }
    return match;
}

TowerSimResult TowerSimSession::Execute(const TowerSimCommand& command) {
    const std::string_view name = command.spec->name;
    if (!command.spec->waitsFor.empty()) {
        return Refuse("'" + std::string(name) + "' is not available yet: it waits for " +
                      std::string(command.spec->waitsFor));
    }
    try {
        if (name == "new") {
            return New(command);
        }
        if (name == "advance") {
            return Advance(command.IntArg(0));
        }
        if (name == "away") {
            return Away(command.IntArg(0));
        }
        if (name == "floor") {
            return Floor(command);
        }
        using Handler = TowerSimResult (TowerSimSession::*)(const TowerSimCommand&);
        static const std::pair<std::string_view, Handler> BUILDING_COMMANDS[] = {
            {"build", &TowerSimSession::Build},
            {"upgrade", &TowerSimSession::Upgrade},
            {"upgrade-floor", &TowerSimSession::UpgradeFloor},
            {"cancel", &TowerSimSession::Cancel},
            {"finish", &TowerSimSession::Finish},
            {"sell", &TowerSimSession::Sell},
            {"unlock", &TowerSimSession::Unlock},
            {"gems", &TowerSimSession::Gems},
            {"buy-gems", &TowerSimSession::BuyGems},
            {"fill", &TowerSimSession::Fill},
            {"extend", &TowerSimSession::Extend},
            {"sell-floor", &TowerSimSession::SellFloor},
            {"sell-elevator", &TowerSimSession::SellElevator},
            {"route", &TowerSimSession::Route},
            {"visitors", &TowerSimSession::Visitors},
            {"report", &TowerSimSession::Report},
            {"save", &TowerSimSession::Save},
            {"load", &TowerSimSession::Load},
            {"unlock-tower", &TowerSimSession::UnlockTower},
        };
        for (const auto& [commandName, handler] : BUILDING_COMMANDS) {
            if (name == commandName) {
                return (this->*handler)(command);
            }
        }
        if (name == "restart") {
            return Restart(command);
        }
        if (name == "dump") {
            return Dump(command.ArgOr(0, "all"));
        }
    } catch (const TowerError& e) {
        return Refuse(std::string("the game stopped the command: ") + e.what());
    }
    return Refuse("'" + std::string(name) + "' has no handler");
}

void TowerSimSession::Frame() {
    game->UpdateFrame();
    if (TowerCurrentMatch* match = game->CurrentMatch()) {
        match->RunFrameStartHousekeeping();
        match->UpdateTickTime();
    }
}

TowerSimResult TowerSimSession::New(const TowerSimCommand& command) {
    const TowerTowerSlot slot = TowerTowerSlotMethods::GetTypeFromCode(command.args[0]);
    if (!game->PrefsManager().IsTowerUnlocked(slot)) {
        return Refuse(command.args[0] + " is locked (grow the tower before it, or run with --unlock-all)");
    }
    game->DropCurrentMatch();
    game->selectedTowerSlot = slot;
    game->PrefsManager().SetLastSelectedTowerSlot(slot);
    // A new tower even when the slot has a saved one; the slot names the new one from its first save.
    game->CreateNewMatchForSlot(slot);
    game->isPendingStartMatch = true;
    TowerCurrentMatch* opened = game->OpenSelectedTowerOnMatchScreen();
    if (opened == nullptr) {
        return Refuse(command.args[0] + "'s saved tower could not be opened");
    }
    TowerCurrentMatch& match = *opened;
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    TowerSimResult result;
    result.lines.push_back("new match " + std::to_string(match.matchId) + " in " + command.args[0] +
                           ": tower " + std::to_string(def.towerId) + ", " + std::to_string(def.totalFloors) +
                           " floors of " + std::to_string(def.numTilesPerFloor) + " tiles, started " +
                           match.Clock().matchStartDateTime.ToIsoString());
    result.json["matchId"] = match.matchId;
    result.json["towerSlot"] = command.args[0];
    result.json["towerId"] = def.towerId;
    return result;
}

TowerSimResult TowerSimSession::Advance(long long seconds) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const int ticksBefore = match->Clock().totalPlayedRealSeconds;
    for (long long i = 0; i < seconds; ++i) {
        clock.Advance(1.0);
        Frame();
    }
    const int ticks = match->Clock().totalPlayedRealSeconds - ticksBefore;
    result.lines.push_back("advanced " + std::to_string(seconds) + " s in " + std::to_string(seconds) +
                           " frames, " + std::to_string(ticks) + " ticks");
    result.json["frames"] = seconds;
    result.json["ticks"] = ticks;
    return result;
}

TowerSimResult TowerSimSession::Away(long long seconds) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    clock.SetLocalNow(clock.GetLocalNow().AddWholeSeconds(seconds));
    const int ticksBefore = match->Clock().totalPlayedRealSeconds;
    const double wallBefore = clock.GetRealtimeSinceStartup();
    const auto computeStart = std::chrono::steady_clock::now();
    long long frames = 0;
    do {
        clock.Advance(FRAME_SECONDS);
        Frame();
        ++frames;
    } while (match->Clock().GetSecondsSinceLastProcessedDate() >= 1.0f && frames < MAX_CATCH_UP_FRAMES);
    const std::chrono::duration<double> computed = std::chrono::steady_clock::now() - computeStart;
    // The frames' wall time is what the game shows over them, 1/30 s each; the compute time is
    // what they cost this machine, which no deterministic run may print.
    const double wall = std::round((clock.GetRealtimeSinceStartup() - wallBefore) * 1000.0) / 1000.0;
    const double compute = std::round(computed.count() * 1000.0) / 1000.0;
    const int ticks = match->Clock().totalPlayedRealSeconds - ticksBefore;
    const std::string computeText =
        options.deterministic ? "" : " (" + TowerSimNumberText(compute) + " s to compute)";
    result.lines.push_back("away " + std::to_string(seconds) + " s: caught up in " + std::to_string(frames) +
                           " frames" + computeText + ", " + TowerSimNumberText(wall) + " s of wall time, " +
                           std::to_string(ticks) + " ticks");
    result.json["frames"] = frames;
    result.json["wallSeconds"] = wall;
    if (!options.deterministic) {
        result.json["computeSeconds"] = compute;
    }
    result.json["ticks"] = ticks;
    return result;
}

TowerSimResult TowerSimSession::Restart(const TowerSimCommand& command) {
    const TowerRestartTowerAction restart{TowerTowerSlotMethods::GetTypeFromCode(command.args[0])};
    if (restart.Check(*game)) {
        return Refuse(command.args[0] +
                      " cannot be restarted: it needs an unlocked slot whose saved tower has every "
                      "floor built");
    }
    const TowerActionResult done = restart.Execute(*game);
    if (done.matchId == 0) {
        return Refuse(command.args[0] + "'s new tower could not be saved; the full tower stays");
    }
    game->OpenSelectedTowerOnMatchScreen();
    TowerSimResult result;
    result.lines.push_back("restarted " + command.args[0] + " as match " + std::to_string(done.matchId) +
                           " (restart " + std::to_string(done.count) + ")");
    result.json["matchId"] = done.matchId;
    result.json["numRestarts"] = done.count;
    return result;
}

TowerSimResult TowerSimSession::Floor(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const TowerBuildFloorAction build{command.args[0] == "up"};
    if (const TowerActionCheck refusal = build.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        const std::string floor = "floor " + std::to_string(refusal->number);
        switch (refusal->reason) {
            case Reason::FLOOR_OUTSIDE_TOWER:
                return Refuse(floor + " would be outside the tower (floors 0 to " +
                              std::to_string(match->GetTowerDef().totalFloors - 1) + ")");
            case Reason::NEXT_FLOOR_UNDER_CONSTRUCTION:
                return Refuse(floor + " cannot start while the floor next to it is under construction");
            case Reason::NOT_ENOUGH_MONEY:
                return Refuse("not enough money: " + floor + " costs " + TowerSimNumberText(refusal->price) +
                              ", the tower has " + TowerSimNumberText(refusal->available));
            default:
                return RefuseCommon(*match, *refusal, "");
        }
    }
    const TowerActionResult done = build.Execute(*match);
    result.lines.push_back("floor " + std::to_string(done.floorIndex) + " started: price " +
                           TowerSimNumberText(done.money) + ", " + TowerSimNumberText(done.seconds) + " s");
    result.json["floorIndex"] = done.floorIndex;
    result.json["price"] = done.money;
    result.json["seconds"] = done.seconds;
    return result;
}

namespace {

int CountTilePiecesOnFloor(TowerCurrentMatch& m, int floorIndex) {
    int pieces = 0;
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        pieces += b->Template().IsTilePiece() && b->positionCoords.floorIndex == floorIndex ? 1 : 0;
    }
    return pieces;
}

}  // namespace

void TowerSimSession::DumpFloors(TowerCurrentMatch& m, TowerSimResult& result) {
    auto& match = result.json["match"];
    match["unlockedFloorIndexMin"] = m.unlockedFloorIndexMin;
    match["unlockedFloorIndexMax"] = m.unlockedFloorIndexMax;
    match["lastUsedBuildingId"] = m.lastUsedBuildingId;
    auto& floors = match["floors"];
    floors = nlohmann::ordered_json::array();
    // The text form lists the floors and counts the tile pieces that fill every empty tile.
    const std::string ground = " (ground " + std::to_string(m.GroundFloorIndex()) + ")";
    if (m.GetTotalUnlockedFloors() == 0) {
        result.lines.push_back("floors: none built" + ground);
    } else {
        result.lines.push_back("floors: " + std::to_string(m.GetTotalUnlockedFloors()) + " built, " +
                               std::to_string(m.unlockedFloorIndexMin) + " to " +
                               std::to_string(m.unlockedFloorIndexMax) + ground);
    }
    for (int f = m.unlockedFloorIndexMin; f <= m.unlockedFloorIndexMax; ++f) {
        const TowerFloorRaw* floor = m.GetFloor(f);
        if (floor == nullptr) {
            continue;
        }
        nlohmann::ordered_json entry;
        entry["floorIndex"] = f;
        entry["isUnderConstruction"] = floor->IsUnderConstruction();
        const float timeLeft = floor->IsUnderConstruction()
                                   ? floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 0)
                                         ->baseConstructionTimeLeftSecs
                                   : 0.0f;
        entry["constructionTimeLeft"] = timeLeft;
        entry["verticalTransportations"] = floor->GetVerticalTransportations().size();
        floors.push_back(entry);
        std::string line = "  floor " + std::to_string(f);
        if (floor->IsUnderConstruction()) {
            line += ": under construction, " + TowerSimNumberText(timeLeft) + " s left";
        }
        result.lines.push_back(line + " [" + std::to_string(CountTilePiecesOnFloor(m, f)) + " tile pieces]");
    }
}

void TowerSimSession::DumpBuildings(TowerCurrentMatch& m, TowerSimResult& result) {
    auto& buildings = result.json["match"]["buildings"];
    buildings = nlohmann::ordered_json::array();
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        nlohmann::ordered_json entry;
        entry["buildingId"] = b->buildingId;
        entry["buildingType"] = b->TypeCode();
        entry["positionCoords"] = b->positionCoords.GetSaveString();
        entry["buildingCreationHourIndex"] = b->buildingCreationHourIndex;
        entry["moduleLevelIndexArray"] = b->moduleLevelIndexArray;
        entry["moduleBeingUpgradedIndex"] = b->moduleBeingUpgradedIndex;
        entry["moduleBeingUpgradedTimeLeftSecs"] = b->moduleBeingUpgradedTimeLeftSecs;
        entry["baseConstructionTimeLeftSecs"] = b->baseConstructionTimeLeftSecs;
        entry["elevatorBlockId"] = b->ElevatorBlockId();
        entry["isDeleted"] = b->Deleted();
        entry["peopleInside"] = b->charsInsideNow.size();
        entry["peopleOnQueue"] = b->charsOnQueue.size();
        entry["totalRevenueEarned"] = b->totalRevenueEarned;
        buildings.push_back(entry);
        // The text form leaves out the tile pieces, which the floors count.
        if (b->Template().IsTilePiece()) {
            continue;
        }
        result.lines.push_back("  building " + std::to_string(b->buildingId) + " " + b->TypeCode() + " at " +
                               b->positionCoords.GetSaveString() + ", construction left " +
                               TowerSimNumberText(b->baseConstructionTimeLeftSecs) + " s, modules " +
                               entry["moduleLevelIndexArray"].dump() + ", " +
                               std::to_string(b->charsInsideNow.size()) + " inside, " +
                               std::to_string(b->charsOnQueue.size()) + " queuing, earned " +
                               TowerSimNumberText(b->totalRevenueEarned) + (b->Deleted() ? ", deleted" : ""));
    }
}

TowerSimResult TowerSimSession::Dump(const std::string& section) {
    const bool isAll = section == "all";
    const bool isMatch = isAll || section == "match";
    TowerSimResult result;
    auto& j = result.json;
    TowerPrefsManager& prefs = game->PrefsManager();
    j["now"] = clock.GetLocalNow().ToIsoString();
    j["realtimeSinceStartup"] = std::round(clock.GetRealtimeSinceStartup() * 1000.0) / 1000.0;
    j["premiumCurrency"] = prefs.GetPremiumCurrency();
    j["selectedTowerSlot"] = TowerTowerSlotMethods::GetStringOfType(game->selectedTowerSlot);
    TowerCurrentMatch* m = game->CurrentMatch();
    if (m == nullptr) {
        j["match"] = nullptr;
    } else if (isMatch) {
        const TowerMatchSimulationInfo& info = m->SimulationInfo();
        auto& match = j["match"];
        match["matchId"] = m->matchId;
        match["towerId"] = m->GetTowerDef().towerId;
        match["towerSlot"] = TowerTowerSlotMethods::GetStringOfType(m->GetTowerDef().towerSlot);
        match["numRestarts"] = m->numRestarts;
        match["currentMoney"] = m->currentMoney;
        match["matchStartDateTime"] = m->Clock().matchStartDateTime.ToIsoString();
        match["lastProcessedDateTime"] = m->Clock().lastProcessedDateTime.ToIsoString();
        match["currentNowDateTime"] = m->Clock().currentNowDateTime.ToIsoString();
        match["totalPlayedRealSeconds"] = m->Clock().totalPlayedRealSeconds;
        match["thisSessionNonBkgSeconds"] = m->Clock().thisSessionNonBkgSeconds;
        match["currentSimDayStartedAtRealSeconds"] = m->Clock().currentSimDayStartedAtRealSeconds;
        match["currentRealHourIndex"] = m->Clock().currentRealHourIndex;
        match["currentRealDayIndex"] = m->Clock().currentRealDayIndex;
        match["currentHourOfDay"] = info.currentHourOfDay;
        match["currentMinuteOfHour"] = info.currentMinuteOfHour;
        match["isGamePausedDueToSimulation"] = m->Clock().isGamePausedDueToSimulation;
        match["gamePausedSimulationSecondsLeft"] = m->Clock().gamePausedSimulationSecondsLeft;
        match["isPendingSaveNow"] = m->isPendingSaveNow;
        match["cacheIsMatchStartAnim"] = m->Presentation().cacheIsMatchStartAnim;
    }
    // The text form lists the same keys, one per line.
    const auto addLines = [&result](const nlohmann::ordered_json& object, const std::string& indent) {
        for (const auto& [key, value] : object.items()) {
            if (value.is_object() || value.is_array()) {
                continue;
            }
            std::string text = value.is_string()         ? value.get<std::string>()
                               : value.is_number_float() ? TowerSimNumberText(value.get<double>())
                                                         : value.dump();
            result.lines.push_back(indent + key + ": " + text);
        }
    };
    if (isMatch) {
        addLines(j, "");
    }
    if (m != nullptr) {
        if (isMatch) {
            result.lines.push_back("match:");
            addLines(j["match"], "  ");
        }
        if (isAll || section == "floors") {
            DumpFloors(*m, result);
        }
        if (isAll || section == "buildings") {
            DumpBuildings(*m, result);
        }
        if (isAll || section == "elevators") {
            DumpElevatorBlocks(*m, result);
        }
        if (isAll || section == "people") {
            DumpPeople(*m, result);
        }
    }
    return result;
}
