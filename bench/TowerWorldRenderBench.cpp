// What a frame of the match screen's world costs: the largest shipped tower, fully built and at its
// most people, kept in step and drawn with SDL's software renderer on the dummy video driver at
// 540×960 (the app's 2× atlas): at the closest zoom, fully zoomed out, and in a catch-up frame that
// runs 1,400 ticks before drawing. A playing frame is 1/30 s of the game's clock (a tick every 30th
// frame, as in the game). Run: build/release/bench/tower_world_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerRecordingAudio.h"
#include "engine/TowerScreen.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "platform/sdl/TowerSdlContext.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlWindow.h"
#include "support/TowerTallTower.h"
#include "view/ITowerWorldCameraPort.h"
#include "view/ITowerWorldScreenPort.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldCoords.h"

namespace {

constexpr int CATCH_UP_TICKS_PER_FRAME = 1'400;
// A backlog this long lets a frame run its largest budget.
constexpr double LARGEST_BUDGET_BACKLOG_SECONDS = 4.0 * 3'600.0;

class QuietScreenPort final : public ITowerWorldScreenPort {
  public:
    TowerUIMatchScreenMode CurrentScreenMode() const override {
        return TowerUIMatchScreenMode::REGULAR_MATCH;
    }
    void SetScreenMode(TowerUIMatchScreenMode) override {}
    void OnGhostBuildingTypeChanged(const std::string&) override {}
    void ShowGhostPlacementState(TowerGhostBuildInvalidReason, const std::string&) override {}
    bool IsHudMenuOpen() const override { return false; }
    void CloseHudMenu() override {}
    void ShowBottomBarType(TowerBottomBarType) override {}
    void HideSelectedBuildingAndBottomInfoPanel() override {}
    void ShowBuildingPanelForBuilding(int, int) override {}
    void PlaySoundElevatorCall() override {}
};

class StillCameraPort final : public ITowerWorldCameraPort {
  public:
    float SetTargetCameraCenterTo(float, float, TowerCameraMoveSpeed) override { return 0.0f; }
};

class WorldScreen final : public ITowerScreen {
  public:
    explicit WorldScreen(std::unique_ptr<TowerMatchControllerWorld>& w) : world(w) {}
    void Load(TowerEngine&) override {}
    void Update(TowerEngine&, float) override {
        if (world) {
            world->UpdateFrame();
        }
    }
    void LateUpdate(TowerEngine&, float) override {
        if (world) {
            world->LateUpdateFrame();
        }
    }

  private:
    std::unique_ptr<TowerMatchControllerWorld>& world;
};

// The full tower with its people on the SDL software renderer, the world drawing it.
struct WorldBench {
    std::unique_ptr<TowerSdlContext> sdl;
    TowerFolderResourceStore assets{{TOWER_BUILD_ASSETS_DIR}};
    TowerMemoryLog log;
    std::unique_ptr<TowerSdlWindow> window;
    std::unique_ptr<TowerSdlFonts> fonts;
    std::unique_ptr<TowerSdlRenderer> renderer;
    TowerRecordingAudio audio;
    TowerFrameClock frameClock = TowerFrameClock::Fixed();
    TowerNoFramePacer pacer;
    std::unique_ptr<TowerEngine> engine;
    std::unique_ptr<TallTower> tower;
    QuietScreenPort screenPort;
    StillCameraPort cameraPort;
    std::unique_ptr<TowerMatchControllerWorld> world;
    int people = 0;

    WorldBench() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        sdl = TowerSdlContext::Create(error);
        if (!sdl) {
            return;
        }
        window = TowerSdlWindow::Create({540, 960, "bench", true}, error);
        fonts = std::make_unique<TowerSdlFonts>(assets, log);
        renderer = TowerSdlRenderer::Create(*window, *fonts, {true, false}, error);
        if (!renderer) {
            return;
        }
        engine = std::make_unique<TowerEngine>(
            TowerEngineServices{*window, *renderer, *fonts, audio, assets, log, frameClock, pacer});
        engine->Sprites().Load(assets, "sprites", 2);
        engine->RegisterScreen("World", [this] { return std::make_unique<WorldScreen>(world); });
        tower = std::make_unique<TallTower>();
        tower->match.VisitorFlow().isVisitorArrivalEnabled = true;
        TopUp();
        // A simulated hour so people spread over the tower.
        tower->game.AdvanceSeconds(600);
        TopUp();
        // The screen first: each screen brings its own scene, the world's views go into it.
        engine->LoadScreen("World");
        engine->RunFrame();
        world = std::make_unique<TowerMatchControllerWorld>(*engine, *tower->game.game, tower->match,
                                                            screenPort, cameraPort);
    }
    bool IsReady() const { return world != nullptr; }
    void TopUp() {
        tower->TopUpPeople(tower->match.VisitorFlow().GetCurrentMaxPeopleInsideTower());
        people = static_cast<int>(tower->match.allCharsInsideTowerList.size());
    }
    // The camera on the tower's middle floor at a zoom (the largest the tower allows when 0).
    void Frame(float zoom) {
        TowerCamera& camera = engine->Camera();
        const int middle = (tower->match.unlockedFloorIndexMin + tower->match.unlockedFloorIndexMax) / 2;
        camera.SetPosition({TowerWorldCoords::GetTowerCenterX(tower->match.GetTowerDef().numTilesPerFloor),
                            TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(middle))});
        camera.SetOrthographicSize(zoom);
        tower->game.game->UpdateFrame();
        engine->RunFrame();
    }
};

WorldBench& Bench() {
    static WorldBench bench;
    return bench;
}

void DrawPlayingFrames(benchmark::State& state, float zoom) {
    WorldBench& b = Bench();
    if (!b.IsReady()) {
        state.SkipWithError("no SDL software renderer on the dummy driver");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        b.tower->game.clock.Advance(1.0 / 30.0);
        b.Frame(zoom);
        if (++frames % 900 == 0) {
            state.PauseTiming();
            b.TopUp();
            state.ResumeTiming();
        }
    }
    state.counters["people"] = b.people;
    state.counters["zoom"] = zoom;
}

// The closest zoom: a few rooms and their people fill the screen.
void BM_WorldFrameClosestZoom(benchmark::State& state) {
    DrawPlayingFrames(state, 2.0f);
}
// Fully zoomed out: the largest zoom of this tower on a 9:16 screen, 36 floors high.
void BM_WorldFrameFullyZoomedOut(benchmark::State& state) {
    DrawPlayingFrames(state, 18.0f);
}
BENCHMARK(BM_WorldFrameClosestZoom)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_WorldFrameFullyZoomedOut)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One frame of catching up after a long absence: 1,400 ticks, then the views and the drawing (at
// the catch-up zoom, half as far out again as the largest).
void BM_WorldCatchUpFrame(benchmark::State& state) {
    WorldBench& b = Bench();
    if (!b.IsReady()) {
        state.SkipWithError("no SDL software renderer on the dummy driver");
        return;
    }
    TowerCurrentMatch& match = b.tower->match;
    int largest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double backlog =
            b.tower->game.clock.GetLocalNow().SecondsSince(match.Clock().lastProcessedDateTime);
        b.tower->game.clock.Advance(
            std::max(0.0, LARGEST_BUDGET_BACKLOG_SECONDS + CATCH_UP_TICKS_PER_FRAME - backlog));
        b.TopUp();
        state.ResumeTiming();
        b.Frame(27.0f);
        largest = std::max(largest, match.Clock().lastFrameTicksProcessed);
    }
    state.counters["ticks"] = largest;
    state.counters["people"] = b.people;
}
BENCHMARK(BM_WorldCatchUpFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
