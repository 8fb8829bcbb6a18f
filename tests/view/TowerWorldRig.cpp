/*
 * Runs a test game's world on a real engine whose window, renderer, audio and clock are test
 * doubles. The constructor loads the atlas and starts a small screen, which passes the engine's
 * update and late update on to whatever world the rig holds. A world is attached, replaced or
 * dropped between frames without reloading that screen. In a full frame the game manager updates
 * first, so the world draws the state just reached.
 */
#include "TowerWorldRig.h"

#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerScreen.h"
#include "support/TowerTestGame.h"

namespace {
// A screen that only runs the rig's world.
class RigScreen final : public ITowerScreen {
  public:
    // Keeps a reference to the rig's pointer, not to a world: the screen is made before the first
    // world and must see each later one.
    explicit RigScreen(std::unique_ptr<TowerMatchControllerWorld>& world) : world(world) {}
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
}  // namespace

TowerWorldRig::TowerWorldRig(TowerTestGame& testGame)
    : game(testGame),
      assets({TOWER_BUILD_ASSETS_DIR}),
      engine({window, renderer, fonts, audio, assets, engineLog, frameClock, pacer}) {
    engine.Sprites().Load(assets, "sprites", 2);
    engine.RegisterScreen("RigWorld", [this] { return std::make_unique<RigScreen>(world); });
    engine.LoadScreen("RigWorld");
    // The screen starts with the first frame; the frame before it has nothing to draw.
    engine.RunFrame();
}

TowerWorldRig::~TowerWorldRig() {
    DropWorld();
}

TowerMatchControllerWorld& TowerWorldRig::AttachToCurrentMatch() {
    // The old world goes before the new one is built; assignment alone would leave both alive
    // during construction. A current match must exist, as it is dereferenced here.
    world.reset();
    world = std::make_unique<TowerMatchControllerWorld>(engine, *game.game, *game.game->CurrentMatch(),
                                                        screenPort, cameraPort);
    return *world;
}

void TowerWorldRig::DropWorld() {
    world.reset();
}

void TowerWorldRig::Frame() {
    game.game->UpdateFrame();
    EngineFrame();
}

void TowerWorldRig::EngineFrame() {
    renderer.draws.clear();
    engine.RunFrame();
}

void TowerWorldRig::AdvanceSeconds(int seconds) {
    // Time moves in one-second steps with a frame after each, not in one jump.
    for (int i = 0; i < seconds; ++i) {
        game.clock.Advance(1.0);
        Frame();
    }
}

void TowerWorldRig::CentreCameraOn(TowerVec2 at, float zoom) {
    engine.Camera().SetOrthographicSize(zoom);
    engine.Camera().SetPosition(at);
}

TowerWorldViewContext TowerWorldRig::ViewContext(TowerCurrentMatch& match) {
    if (!looseSprites) {
        looseSprites = std::make_unique<TowerWorldSprites>(engine.Sprites(), engineLog);
    }
    TowerWorldViewContext context{engine.Scene(),
                                  *looseSprites,
                                  game.cosmeticRandom,
                                  match,
                                  game.game->ConfigTextFiles(),
                                  game.game->TranslationManager(),
                                  engineLog,
                                  {}};
    context.deltaSeconds = 1.0f / 30.0f;
    return context;
}
