/*
 * Runs one simulated game for a script: it builds the platform and the game around a clock it
 * controls, then turns each parsed command into a result of text lines and JSON. Execute picks the
 * handler, and a command that cannot be done comes back as a refusal instead of an exception. Time
 * moves only when Advance or Away steps the clock, and each step must be followed by Frame, which
 * lets the game react to it. What happens on the side, such as log lines, toasts and quest prizes,
 * piles up until TakeNotices collects it. Close gathers the write failures at the end.
 */
#include "TowerSimSession.h"

#include "saves/TowerSaveLoadManager.h"

#include "TowerSimInterrupt.h"
#include "TowerSimProgress.h"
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
#include "dump/TowerMatchDump.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerSqliteKeyValueStore.h"

namespace {

// The step Away uses while catching up. Advance does not use it; its frames are one whole second
// each.
constexpr double FRAME_SECONDS = 1.0 / 30.0;
// A catch-up that never ends would be a fault of the clock; stop instead of hanging.
constexpr long long MAX_CATCH_UP_FRAMES = 5'000'000;

}  // namespace

// Starts the game in a fixed order: the preferences store, the platform over it, the game, the
// managers, then the first screen. Both random generators derive from the one seed option, so the
// same seed repeats both sequences while drawing from one does not shift the other. A store that
// cannot be opened makes this throw, and the destructor then does not run because the object was
// never completed.
TowerSimSession::TowerSimSession(const TowerSimOptions& o, const TowerDateTime& start,
                                 const std::filesystem::path& dataDir, const std::filesystem::path& configDir,
                                 const std::filesystem::path& layoutsDir,
                                 const std::filesystem::path& langDir)
    : options(o),
      clock(start),
      random(o.seed),
      cosmeticRandom(o.seed ^ 0x9e3779b97f4a7c15ULL),
      // A configuration folder may bring language files of its own, found before the game's.
      resources({configDir, layoutsDir, langDir}),
      dataFolder(dataDir),
      analyticsPath(dataDir / TOWER_ANALYTICS_FILE_NAME),
      analytics(std::make_unique<TowerFileAnalyticsSink>(analyticsPath.string())),
      recording(clock),
      adClient(clock),
      ads(adClient, TowerAdUnitIds{}, clock) {
    // Saves write the offset of the local times they hold: the zone is the machine's, as on a device.
    clock.isUsingSystemTimeZone = true;
    // A data folder used before keeps its older events; this run's start after them.
    std::error_code ec;
    const std::uintmax_t existing = std::filesystem::file_size(analyticsPath, ec);
    // When the size cannot be read, file_size returns the largest possible number, not zero. The
    // error code decides, and reading then starts at the beginning of the file.
    analyticsReadBytes = ec ? 0 : existing;
    keyValueStore = TowerSqliteKeyValueStore::Open(dataDir / TOWER_PREFERENCES_FILE_NAME, storeOpenReport);
    if (!keyValueStore) {
        // Its gems and slot links are out of reach: playing on defaults would overwrite them.
        throw TowerError(storeOpenReport.message + "; close the program that holds it and start again");
    }
    // In a deterministic run processing time is measured on the simulated clock, so the speed of
    // the machine cannot change what the game does or prints.
    ITowerRealTimeClock& processingTimer = options.deterministic
                                               ? static_cast<ITowerRealTimeClock&>(clock)
                                               : static_cast<ITowerRealTimeClock&>(systemClock);
    // The store is dereferenced here, so this must stay below the check that it was opened.
    platform = std::make_unique<TowerPlatform>(
        TowerPlatform{clock, clock, processingTimer, random, cosmeticRandom, resources, dataFolder,
                      *keyValueStore, *analytics, log, device, appServices, &storeOpenReport});
    game = std::make_unique<TowerGameManager>(
        *platform, TowerPorts{recording.toasts, recording.sound, tutorial, recording.quests,
                              recording.notifications, saves, ads});
    // The game takes the save and ad ports in its constructor, and those ports need the game in
    // turn. They are therefore passed in first and attached once the game exists.
    saves.Attach(*game);
    ads.Attach(*game);
    // The simulator speaks English whatever the machine's language, so runs read the same everywhere.
    game->forcedLanguage = TowerLanguageType::EN;
    // The ports are attached and the language is forced before this call, so the managers start
    // with both in place. The preferences and the save manager are used only after it.
    game->InitializeManagers();
    // A save the last run left half moved in is finished before anything reads the saves.
    saves.Manager().CompleteInterruptedSaves();
    TowerPrefsManager& prefs = game->PrefsManager();
    if (!options.tutorial) {
        prefs.SetHasFinishedTutorial();
    }
    // Sets the unlocked flags straight in the preferences, without the unlock action and so
    // without its price or its checks.
    if (options.unlockAll) {
        for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
            prefs.SetTowerUnlocked(slot);
        }
    }
    // Writes the preferences changed above before the first screen starts.
    keyValueStore->Flush();
    game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
}

// The game goes first, so anything it still puts into the store while being destroyed is covered
// by the flush that follows.
TowerSimSession::~TowerSimSession() {
    game.reset();
    if (keyValueStore) {
        keyValueStore->Flush();
    }
}

// Collects the save failures of the whole run and makes the last attempt to write the preferences.
// An empty list means success; the runner turns any entry into exit code 4 unless another code is
// already set. The game stays alive until the destructor, so notices can still be taken
// afterwards.
std::vector<std::string> TowerSimSession::Close() {
    std::vector<std::string> failures = saves.SaveFailures();
    if (!keyValueStore->Flush()) {
        failures.push_back("the preferences were not written: " + keyValueStore->LastFailure());
    }
    return failures;
}

// Returns only what is new since the last call. The log and toast lists are not emptied; a counter
// for each remembers how far it was read. With five log lines and the counter at 3, the lines at
// index 3 and 4 are returned and the counter becomes 5. Notices are grouped by kind, so their
// order is not the order of events across kinds.
std::vector<std::string> TowerSimSession::TakeNotices() {
    std::vector<std::string> notices;
    for (; noticedLogLines < log.lines.size(); ++noticedLogLines) {
        notices.push_back("log: " + log.lines[noticedLogLines]);
    }
    const auto& toasts = recording.toasts.toasts;
    for (; noticedToasts < toasts.size(); ++noticedToasts) {
        notices.push_back("toast " + toasts[noticedToasts].kind + ": " + toasts[noticedToasts].text);
    }
    notices.insert(notices.end(), frameNotices.begin(), frameNotices.end());
    frameNotices.clear();
    return notices;
}

// Puts the same reason into the text and the JSON and sets the flag that the runner checks under
// --strict. It only builds the result; the caller has to return it.
TowerSimResult TowerSimSession::Refuse(const std::string& reason) {
    TowerSimResult result;
    result.isRefused = true;
    result.lines.push_back("refused: " + reason);
    result.json["refused"] = reason;
    return result;
}

// Returns the open match, or null after replacing result with a refusal. A caller must return that
// result at once on null.
TowerCurrentMatch* TowerSimSession::RequireMatch(TowerSimResult& result) {
    TowerCurrentMatch* match = game->CurrentMatch();
    if (match == nullptr) {
        result = Refuse("no tower is open (start one with 'new SLOT')");
    }
    return match;
}

// Finds the handler by the command's name. Commands still waiting for something are refused before
// any handler is tried, and a TowerError thrown by a handler becomes a refusal, so the script can
// go on. Other exception types pass through to the caller.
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
        // Commands whose handler takes the whole command need only a row here. The table is
        // static, so it is built once, and its names are string literals, so the views stay valid.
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
            {"quest", &TowerSimSession::Quest},
            {"collect", &TowerSimSession::Collect},
            {"notifications", &TowerSimSession::Notifications},
            {"toasts", &TowerSimSession::Toasts},
            {"types", &TowerSimSession::Types},
            {"ads", &TowerSimSession::Ads},
            {"ads-client", &TowerSimSession::AdsClient},
            {"video", &TowerSimSession::Video},
            {"interstitial", &TowerSimSession::Interstitial},
            {"rate", &TowerSimSession::Rate},
            {"tutorial", &TowerSimSession::Tutorial},
            {"tutorial-event", &TowerSimSession::TutorialEvent},
            {"analytics", &TowerSimSession::Analytics},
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
            TowerSimResult result;
            // The dump supplies only the base part of the result, its text and JSON, and the
            // assignment through the base reference leaves the refused flag untouched. Without an
            // argument it dumps "all".
            static_cast<TowerDumpText&>(result) = TowerMatchDump(*game).Dump(command.ArgOr(0, "all"));
            return result;
        }
    } catch (const TowerError& e) {
        return Refuse(std::string("the game stopped the command: ") + e.what());
    }
    return Refuse("'" + std::string(name) + "' has no handler");
}

// Lets the game respond to the time that has passed. It does not move the clock itself, so the
// caller must do that first. The match is looked up after UpdateFrame, and the frame also works
// with no tower open.
void TowerSimSession::Frame() {
    game->UpdateFrame();
    if (TowerCurrentMatch* match = game->CurrentMatch()) {
        // The match screen's frame: the world's housekeeping (with the ad income), the clock, then the
        // screen's one-second check for a quest prize.
        match->RunFrameStartHousekeeping();
        match->UpdateTickTime();
        // The prize is paid inside the frame, where no result is at hand, so its message waits in
        // frameNotices for TakeNotices.
        if (const auto prize = match->QuestManager().CheckPendingPrizeOncePerSecond()) {
            frameNotices.push_back(
                "quest prize paid at second " + std::to_string(match->TotalPlayedRealSeconds()) + ": " +
                TowerSimNumberText(prize->money) + " and " + std::to_string(prize->gems) + " gems");
        }
    }
    tutorialScreen.FollowGuide();
    NoticeTutorialAndVideo();
}

// Starts a new tower in an unlocked, empty slot. Both refusals come before the current match is
// dropped, so a refused command leaves the open tower as it was.
TowerSimResult TowerSimSession::New(const TowerSimCommand& command) {
    const TowerTowerSlot slot = TowerTowerSlotMethods::GetTypeFromCode(command.args[0]);
    if (!game->PrefsManager().IsTowerUnlocked(slot)) {
        return Refuse(command.args[0] + " is locked (grow the tower before it, or run with --unlock-all)");
    }
    // A new tower there would take the slot from the saved one at its first save: never silently.
    if (const int savedMatchId = game->PrefsManager().GetCurrentMatchIdForSlot(slot); savedMatchId > 0) {
        return Refuse(command.args[0] + " has a saved tower (match " + std::to_string(savedMatchId) +
                      "): 'load " + command.args[0] + "' opens it, 'restart " + command.args[0] +
                      "' starts it again once every floor is built");
    }
    game->DropCurrentMatch();
    game->selectedTowerSlot = slot;
    game->PrefsManager().SetLastSelectedTowerSlot(slot);
    // The match has to be created for the slot before the open call, which then shows the selected
    // slot's tower. The pending flag is set between the two.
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

// Plays the open tower forward one frame per simulated second. The interrupt is checked before
// each second, and a stopped run still reports what it did: stopped after 25 of 60, it says
// "advanced 25 s in 25 frames" and adds "(interrupted, 60 asked)". Ticks are counted from the
// match's own clock, so they are reported separately from the frames.
TowerSimResult TowerSimSession::Advance(long long seconds) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const int ticksBefore = match->Clock().totalPlayedRealSeconds;
    TowerSimProgress shown(progress, "advance", seconds);
    long long done = 0;
    for (; done < seconds && !TowerSimInterrupt::IsRequested(); ++done) {
        clock.Advance(1.0);
        Frame();
        shown.Update(done + 1);
    }
    shown.Finish();
    const int ticks = match->Clock().totalPlayedRealSeconds - ticksBefore;
    result.lines.push_back("advanced " + std::to_string(done) + " s in " + std::to_string(done) +
                           " frames, " + std::to_string(ticks) + " ticks" +
                           (done < seconds ? " (interrupted, " + std::to_string(seconds) + " asked)" : ""));
    result.json["frames"] = done;
    result.json["ticks"] = ticks;
    return result;
}

// Plays an absence: the local time jumps ahead in one step, then short frames run until the match
// has caught up with it. Unlike Advance, the number of frames depends on how much the match
// processes in each one.
TowerSimResult TowerSimSession::Away(long long seconds) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    clock.SetLocalNow(clock.GetLocalNow().AddWholeSeconds(seconds));
    const int ticksBefore = match->Clock().totalPlayedRealSeconds;
    // Read after the jump, so the wall time reported below covers only the catch-up frames.
    const double wallBefore = clock.GetRealtimeSinceStartup();
    const auto computeStart = std::chrono::steady_clock::now();
    long long frames = 0;
    // Also read after the jump, so it includes the absence. It is the full length for the progress
    // display, held at zero or above there.
    const double behind = match->Clock().GetSecondsSinceLastProcessedDate();
    TowerSimProgress shown(progress, "away", static_cast<long long>(std::max(behind, 0.0)));
    // At least one frame runs, even for an absence of zero seconds. The loop ends when less than
    // one second is left to process, on an interrupt, or at the frame limit, which at 1/30 s each
    // is about 166,667 s of simulated wall time.
    do {
        clock.Advance(FRAME_SECONDS);
        Frame();
        ++frames;
        // Progress is the backlog at the start minus what is left: 3600 s behind at first and 3000
        // s now shows 600.
        shown.Update(static_cast<long long>(behind - match->Clock().GetSecondsSinceLastProcessedDate()));
    } while (match->Clock().GetSecondsSinceLastProcessedDate() >= 1.0f && frames < MAX_CATCH_UP_FRAMES &&
             !TowerSimInterrupt::IsRequested());
    shown.Finish();
    const std::chrono::duration<double> computed = std::chrono::steady_clock::now() - computeStart;
    // The frames' wall time is what the game shows over them, 1/30 s each; the compute time is
    // what they cost this machine, which no deterministic run may print.
    const double wall = std::round((clock.GetRealtimeSinceStartup() - wallBefore) * 1000.0) / 1000.0;
    // Rounded to whole milliseconds like the wall time: 1.23456 s becomes 1234.56, then 1235, then
    // 1.235.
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

// Replaces a fully built tower with a new one in the same slot and opens it. Here a value from
// Check means refused, and one message covers all its reasons.
TowerSimResult TowerSimSession::Restart(const TowerSimCommand& command) {
    const TowerRestartTowerAction restart{TowerTowerSlotMethods::GetTypeFromCode(command.args[0])};
    if (restart.Check(*game)) {
        return Refuse(command.args[0] +
                      " cannot be restarted: it needs an unlocked slot whose saved tower has every "
                      "floor built");
    }
    const TowerActionResult done = restart.Execute(*game);
    // A match id of 0 is how Execute reports that the new tower was not saved. The command stops
    // there, before anything is opened.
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
    // Only the word "up" builds upward; the flag is false for any other word.
    const TowerBuildFloorAction build{command.args[0] == "up"};
    // Check works out the floor concerned and the amounts, so the refusals quote its numbers
    // instead of computing them again.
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
                // Reasons that are not particular to floors get their wording from the shared
                // helper.
                return RefuseCommon(*match, *refusal, "");
        }
    }
    const TowerActionResult done = build.Execute(*match);
    // Floor, price and duration come from what Execute returned, so the report shows what was
    // really started.
    result.lines.push_back("floor " + std::to_string(done.floorIndex) + " started: price " +
                           TowerSimNumberText(done.money) + ", " + TowerSimNumberText(done.seconds) + " s");
    result.json["floorIndex"] = done.floorIndex;
    result.json["price"] = done.money;
    result.json["seconds"] = done.seconds;
    return result;
}
