/*
 * Builds the desktop game, runs it and tears it down. Start first sets up clocks, stores and the
 * platform, then the SDL side, the game and the engine with its screens; Run hands control to the
 * engine until something quits it, then saves. During the run the engine calls back at both ends
 * of a frame: OnFrameStart steps the manual clock and plays scripted input, OnFrameEnd writes
 * requested dumps and measures pacing. Run needs a Start that returned true, since it uses the
 * engine and the game unchecked.
 */
#include "app/TowerGameApp.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <variant>

#include "app/TowerGameFrameDriver.h"
#include "app/TowerStartedClock.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerStartRewardedVideoAction.h"
#include "data/TowerPrefsManager.h"
#include "dump/TowerMatchDump.h"
#include "engine/TowerEngine.h"
#include "engine/TowerInputScriptPlayer.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiDumpWriter.h"
#include "platform/TowerSqliteKeyValueStore.h"
#include "platform/sdl/TowerSdlAudio.h"
#include "platform/sdl/TowerSdlContext.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlScreenshot.h"
#include "platform/sdl/TowerSdlWindow.h"
#include "saves/TowerSaveLoadManager.h"
#include "screens/TowerCityScreenControllerUI.h"
#include "screens/TowerMatchScreen.h"
#include "services/TowerAdsGemShopVideoOffer.h"
#include "services/TowerMusicTrackList.h"
#include "services/TowerSoundManager.h"

namespace {

// The harness's reproducible runs start here unless --start says otherwise.
const TowerDateTime DEFAULT_FIXED_START = TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0);
constexpr int ATLAS_SCALE = 2;

// Nothing means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and moved in, so a script waiting for the file never reads half of it.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string staged = path + ".part";
    {
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    // The inner block has closed the stream by now, so the whole text is written out before the
    // move. Staging in the same folder keeps the rename within one file system, where it can
    // replace an existing file in one step.
    std::error_code error;
    std::filesystem::rename(staged, path, error);
    return !error;
}

unsigned long long SeedFromTime() {
    return static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// Without a seed both generators start from the clock. With one, the XOR gives the cosmetic
// generator a different but repeatable start, and as the two are separate, extra cosmetic draws do
// not shift the game's own random numbers.
TowerGameApp::TowerGameApp(TowerGameOptions gameOptions, ITowerDebugLog& gameLog)
    : options(std::move(gameOptions)),
      random(options.seed.value_or(SeedFromTime())),
      cosmeticRandom(options.seed.value_or(SeedFromTime()) ^ 0x9e3779b97f4a7c15ULL),
      log(gameLog) {}

TowerGameApp::~TowerGameApp() {
    // The screens and the engine hold the game; the game holds the platform; SDL goes last.
    engine.reset();
    // Its callback reads the game, so it goes before the game does.
    gemShopVideo.reset();
    game.reset();
    sound.reset();
    // There is no store if Start failed before opening it. Flushing after the game is gone also
    // covers anything written while it was torn down.
    if (keyValueStore) {
        keyValueStore->Flush();
    }
    audio.reset();
    renderer.reset();
    fonts.reset();
    window.reset();
    sdl.reset();
}

// The time is taken before any work, so the "first frame drawn" log line includes the whole start.
// If the platform fails, the screen side is not tried, and error holds the first failure.
bool TowerGameApp::Start(std::string& error) {
    startedAtSeconds = systemClock.GetRealtimeSinceStartup();
    return StartPlatform(error) && StartScreenSide(error);
}

bool TowerGameApp::StartPlatform(std::string& error) {
    dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : TowerDefaultDataFolderPath();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        error = "cannot use the data folder " + dataDir.string() + ": " + ec.message();
        return false;
    }
    ITowerLocalClock* localClock = &systemClock;
    ITowerRealTimeClock* realTime = &systemClock;
    // A fixed frame time puts the date and the elapsed time on one manual clock, moved only by
    // OnFrameStart. With only a start date given, the local clock is based on that date while
    // elapsed time stays the system's.
    if (options.isFixedFrameTime) {
        manualClock = std::make_unique<TowerManualClock>(options.start.value_or(DEFAULT_FIXED_START));
        localClock = manualClock.get();
        realTime = manualClock.get();
    } else if (options.start) {
        startedClock = std::make_unique<TowerStartedClock>(systemClock, *options.start);
        localClock = startedClock.get();
    }
    resources = std::make_unique<TowerFolderResourceStore>(
        std::vector<std::filesystem::path>{std::filesystem::path(TOWER_SOURCE_ASSETS_DIR) / "config",
                                           std::filesystem::path(TOWER_SOURCE_ASSETS_DIR) / "lang",
                                           TOWER_SOURCE_ASSETS_DIR, TOWER_BUILD_ASSETS_DIR});
    dataFolder = std::make_unique<TowerDiskDataFolder>(dataDir);
    // The stores and the analytics sink have to exist before the platform is built below, which
    // dereferences them.
    keyValueStore = TowerSqliteKeyValueStore::Open(dataDir / TOWER_PREFERENCES_FILE_NAME, storeOpenReport);
    analytics = std::make_unique<TowerFileAnalyticsSink>((dataDir / TOWER_ANALYTICS_FILE_NAME).string());
    // A reproducible run measures its frames on its own clock too, so slow frames cannot change it.
    platform = std::make_unique<TowerPlatform>(
        TowerPlatform{*localClock, *realTime, *realTime, random, cosmeticRandom, *resources, *dataFolder,
                      *keyValueStore, *analytics, log, device, appServices, &storeOpenReport});
    return true;
}

// The order follows the dependencies: window before renderer, ads before game, game before engine
// and screens. On failure it returns at once and leaves what was already built to the destructor.
bool TowerGameApp::StartScreenSide(std::string& error) {
    sdl = TowerSdlContext::Create(error);
    if (!sdl) {
        // Appended, so SDL's own reason stays at the front of the message.
        error +=
            "; run the game under Xvfb (xvfb-run -a build/release/src/app/tower-game) or play "
            "headless with tools/tower-sim";
        return false;
    }
    window = TowerSdlWindow::Create({options.windowWidth, options.windowHeight, "Tower", false}, error);
    if (!window) {
        return false;
    }
    fonts = std::make_unique<TowerSdlFonts>(*resources, log);
    const bool isHeadless = sdl->VideoDriver() == "dummy" || sdl->VideoDriver() == "offscreen";
    renderer = TowerSdlRenderer::Create(*window, *fonts, {isHeadless, !options.isFixedFrameTime}, error);
    if (!renderer) {
        return false;
    }
    audio = std::make_unique<TowerSdlAudio>(*resources, log);
    // Has to make the same choice as StartPlatform: OnFrameStart advances the manual clock by this
    // frame clock's period, so the two move together.
    if (options.isFixedFrameTime) {
        frameClock = std::make_unique<TowerFrameClock>(TowerFrameClock::Fixed());
        pacer = std::make_unique<TowerNoFramePacer>();
    } else {
        frameClock = std::make_unique<TowerFrameClock>(systemClock);
        pacer = std::make_unique<TowerSleepingFramePacer>();
    }
    // The script is read and parsed before the game is built, so a wrong path or a malformed
    // script stops the start and not a run already under way.
    if (options.inputScript) {
        const std::optional<std::string> script = ReadFile(*options.inputScript);
        if (!script) {
            error = "cannot read the input script " + *options.inputScript;
            return false;
        }
        auto parsed = TowerInputScript::Parse(*script);
        if (const std::string* problem = std::get_if<std::string>(&parsed)) {
            error = *options.inputScript + ": " + *problem;
            return false;
        }
        inputPlayer = std::make_unique<TowerInputScriptPlayer>(std::get<TowerInputScript>(std::move(parsed)));
    }

    // Music is optional: a missing or malformed track list becomes an empty one and the start goes
    // on.
    std::string trackError;
    const auto trackText = resources->LoadBinary("music/music_tracks.txt");
    std::optional<TowerMusicTrackList> tracks =
        trackText ? TowerMusicTrackList::Parse(std::string(trackText->begin(), trackText->end()), trackError)
                  : std::nullopt;
    sound = std::make_unique<TowerSoundManager>(*audio, *platform, tracks.value_or(TowerMusicTrackList{}));

    // Adverts come from the local client: a desktop build never calls an ad network.
    toasts = std::make_unique<TowerToastStateManager>(platform->realTime);
    // It shares the platform's real-time clock, so in a fixed-frame run fill delays and the video
    // countdown follow the frames. The dpi set below uses the smaller window scale: a window 2
    // times the reference width and 1.5 times its height gives a standard banner of 50 * 1.5 = 75
    // pixels.
    adClient = std::make_unique<TowerLocalAdNetworkClient>(platform->realTime);
    // The house banner's 50 density-independent units are 50 layout units of the screens, whatever the
    // window: the layouts' reference resolution is a phone's in such units.
    adClient->SetScreenDpi(
        TowerAdScreenMetrics::DENSITY_INDEPENDENT_DPI *
        std::min(static_cast<float>(options.windowWidth) / TowerUiCanvas::DEFAULT_REFERENCE.x,
                 static_cast<float>(options.windowHeight) / TowerUiCanvas::DEFAULT_REFERENCE.y));
    // Default unit ids are enough, because the local client ignores the ids it is given.
    ads = std::make_unique<TowerAdsManager>(*adClient, TowerAdUnitIds{}, platform->realTime);
    tutorial = std::make_unique<TowerTutorialManager>();
    game = std::make_unique<TowerGameManager>(
        *platform, TowerPorts{*toasts, *sound, *tutorial, quests, notifications, saves, *ads});
    // The game takes the saves and the ads in its constructor, and both need the game in return,
    // so they receive it in this second step, before InitializeManagers runs.
    saves.Attach(*game);
    ads->Attach(*game);
    // Set before InitializeManagers, so whatever that loads by language finds the choice already
    // made.
    if (options.language) {
        game->forcedLanguage = TowerLanguageTypeMethods::GetTypeFromCode(*options.language);
    }
    // Only a TowerError becomes a start failure with a message; other exceptions pass through to
    // the caller.
    try {
        game->InitializeManagers();
    } catch (const TowerError& e) {
        error = std::string("the game could not start: ") + e.what();
        return false;
    }
    // A save the last run left half moved in is finished before anything reads the saves.
    saves.Manager().CompleteInterruptedSaves();
    // This and the tutorial switch use the preferences manager, so they come after
    // InitializeManagers. They only ever set something: leaving an option out takes nothing back.
    if (options.isUnlockAll) {
        for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
            game->PrefsManager().SetTowerUnlocked(slot);
        }
    }
    if (options.isTutorialDone) {
        game->PrefsManager().SetHasFinishedTutorial();
    }

    engine = std::make_unique<TowerEngine>(
        TowerEngineServices{*window, *renderer, *fonts, *audio, *resources, log, *frameClock, *pacer});
    // The shop's video is a rewarded video of the open tower: it needs one (the action checks it).
    gemShopVideo = std::make_unique<TowerAdsGemShopVideoOffer>(*ads, *game, [this](int) {
        // Looked up at each call, since the open tower can change or close while the shop's offer
        // lives on.
        TowerCurrentMatch* match = game->CurrentMatch();
        if (match == nullptr) {
            return false;
        }
        const TowerActionOutcome outcome = TowerRunAction(
            TowerStartRewardedVideoAction{TowerRewardedVideoType::GEM_SHOP_WATCH_VIDEO_FOR_GEMS, 0, ""},
            *match);
        return outcome.IsDone() && outcome.result.count == 1;
    });
    const TowerScreenServices screens{*game,         saves,     *sound,        *toasts,
                                      *gemShopVideo, ads.get(), tutorial.get()};
    // The factories run after this function may have returned, so they hold their own copy of
    // screens; a reference to the local would dangle.
    engine->RegisterScreen(std::string(TowerGameManager::SCENE_CITY),
                           [screens] { return std::make_unique<TowerCityScreenControllerUI>(screens); });
    engine->RegisterScreen(std::string(TowerGameManager::SCENE_MATCH),
                           [screens] { return std::make_unique<TowerMatchScreen>(screens); });
    engine->SetPersistentObject(std::make_unique<TowerGameFrameDriver>(*game, *sound));
    // Both hooks keep this pointer, so the app must stay at its address for as long as the engine
    // lives.
    engine->SetFrameStartHook([this](TowerEngine& e) { OnFrameStart(e); });
    engine->SetFrameEndHook([this](TowerEngine& e) { OnFrameEnd(e); });
    // Loaded before the first screen, so that screen finds its pictures.
    engine->Sprites().Load(*resources, "sprites", ATLAS_SCALE);
    engine->LoadScreen(TowerGameManager::SCENE_CITY);
    return true;
}

void TowerGameApp::OnFrameStart(TowerEngine& e) {
    const long long frame = e.FrameIndex();
    // The game's clocks step with the frames: the same run replays alike on every machine.
    if (manualClock && frame > 0) {
        // Frame 0 runs at the start time itself, and frame 3 sees the clock three periods later.
        manualClock->Advance(frameClock->FramePeriodSeconds());
    }
    if (inputPlayer) {
        // Scripts name elements by path, looked up on the canvas as it is in this frame, so a
        // script does not depend on fixed coordinates.
        const auto findElement = [&e](std::string_view path) { return e.Canvas().ShownCentre(path); };
        // A step that cannot be carried out ends the run, and the failure flag makes Run return 1.
        if (const std::optional<std::string> problem =
                inputPlayer->InjectFrame(frame, e.Input(), window->GetDrawableSize(), findElement)) {
            log.Log("input script: " + *problem);
            hasHarnessFailure = true;
            e.Quit();
        }
    }
}

TowerImage TowerGameApp::ReadFramePixels() {
    return renderer->ReadPixels();
}

// The harness files are written before the observer runs, so it can already read this frame's
// files. The time is taken after both, so their cost counts towards the frame interval.
void TowerGameApp::OnFrameEnd(TowerEngine& e) {
    WriteHarnessFiles(e, e.FrameIndex());
    if (frameObserver) {
        frameObserver(*this, e.FrameIndex());
    }
    const float now = systemClock.GetRealtimeSinceStartup();
    // A negative value marks that no frame has ended yet: the first frame gives the start time,
    // and each later one adds an interval.
    if (lastFrameEndSeconds < 0.0f) {
        log.Log("first frame drawn " + std::to_string(static_cast<int>((now - startedAtSeconds) * 1000.0f)) +
                " ms after start");
    } else {
        frameIntervalsSeconds.push_back(now - lastFrameEndSeconds);
    }
    lastFrameEndSeconds = now;
    // Frame indexes start at 0, so a limit of 3 quits at the end of index 2. A limit of 0 means
    // none.
    if (options.frames > 0 && e.FrameIndex() + 1 >= options.frames) {
        e.Quit();
    }
}

// A file that cannot be written is logged and makes Run return 1, but the other files and the run
// itself go on.
void TowerGameApp::WriteHarnessFiles(TowerEngine& e, long long frame) {
    for (const auto& shot : options.screenshots) {
        std::string problem;
        // The frame is compared first, so pixels are read back only for a frame that has a
        // screenshot due.
        if (shot.frame == frame && !TowerSdlScreenshot::SavePng(renderer->ReadPixels(), shot.path, problem)) {
            log.Log("screenshot " + shot.path + ": " + problem);
            hasHarnessFailure = true;
        }
    }
    for (const auto& dump : options.uiDumps) {
        if (dump.frame == frame &&
            !WriteFile(dump.path, TowerUiDumpWriter::Write(e.ActiveScreenName(), e.Canvas(), *fonts))) {
            log.Log("UI dump " + dump.path + ": cannot write it");
            hasHarnessFailure = true;
        }
    }
    for (const auto& dump : options.matchDumps) {
        if (dump.frame == frame &&
            !WriteFile(dump.path, TowerMatchDump(*game).Dump("all").json.dump(2) + "\n")) {
            log.Log("match dump " + dump.path + ": cannot write it");
            hasHarnessFailure = true;
        }
    }
}

// The flush stands outside the check because preferences can have changed without a tower open.
void TowerGameApp::SaveOpenTower() {
    if (TowerCurrentMatch* match = game->CurrentMatch()) {
        saves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
    }
    keyValueStore->Flush();
}

int TowerGameApp::Run() {
    engine->Run(0);
    SaveOpenTower();
    // Fixed-frame runs are left out, as their speed says nothing about pacing. The check for an
    // empty list also protects the size minus one below from wrapping round.
    if (!frameIntervalsSeconds.empty() && !options.isFixedFrameTime) {
        std::vector<float> sorted = frameIntervalsSeconds;
        std::sort(sorted.begin(), sorted.end());
        // Takes the sorted value at the rounded-down position, in milliseconds: with 10 intervals
        // a share of 0.95 gives 0.95 * 9 = 8.55, so index 8, the ninth smallest.
        const auto at = [&sorted](double share) {
            return std::to_string(
                sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))] * 1000.0f);
        };
        // The first frame has no interval, hence one frame more than intervals.
        log.Log("frame pacing: " + std::to_string(sorted.size() + 1) + " frames, interval median " + at(0.5) +
                " ms, 5th percentile " + at(0.05) + " ms, 95th percentile " + at(0.95) + " ms");
    }
    return hasHarnessFailure ? 1 : 0;
}
