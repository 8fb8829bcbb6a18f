// A small example of the engine on SDL: the fixture atlas (or the art tool's, with --sprites), a layout
// file, a few world sprites and texts. Run it to look at the result, or with --screenshot PATH to
// write the first frame and quit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TowerSdlFixtureAtlas.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerRecordingAudio.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "platform/sdl/TowerSdlContext.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlScreenshot.h"
#include "platform/sdl/TowerSdlWindow.h"

namespace {
// Shows one screen with a list of rows, a few sprites and a text, drawn by the engine through SDL.
// The main function reads the options, makes the SDL context, window, fonts and renderer in that
// order, and hands them to the engine with a clock and a pacer. The engine knows the screen by the
// name SceneDemo; Load fills the canvas and the scene, and Update quits on the back key. One frame
// runs before the sprites are loaded, and their scale is then picked from the canvas scale. After
// that the engine either runs until it quits or draws one more frame and saves it.
class DemoScreen final : public ITowerScreen {
  public:
    void Load(TowerEngine& engine) override {
        engine.LoadLayout("engine_demo");
        TowerUiElement* content = engine.Canvas().Find("List/Viewport/Content");
        const char* rows[] = {"Office  ·  $ 1,200",     "Café  ·  $ 800",     "Hotel room  ·  $ 2,400",
                              "Restaurant  ·  $ 1,800", "Cinema  ·  $ 5,000", "Parking  ·  $ 300"};
        int i = 0;
        for (const char* row : rows) {
            // The counter gives the copies distinct names, Row0 to Row5, so that a path can tell
            // them apart.
            TowerUiElement* e = engine.Canvas().Instantiate("Row", *content, "Row" + std::to_string(i++));
            e->FindChild("Label")->text->text = row;
        }
        TowerScene& scene = engine.Scene();
        engine.Camera().SetPosition({0, 0});
        engine.Camera().SetOrthographicSize(6.0f);
        const TowerSceneHandle ground = scene.Create("Ground");
        scene.SetSprite(ground, "buildings", "red_block");
        scene.Find(ground)->sprite->tiledLength = 8.0f;
        scene.SetLocalPosition(ground, {-4, -3});
        for (int k = 0; k < 3; ++k) {
            const TowerSceneHandle arrow = scene.Create("Arrow");
            scene.SetSprite(arrow, "ui", "arrow");
            // The middle arrow, k = 1, is mirrored; the three stand at x = -2, 0 and 2.
            scene.Find(arrow)->sprite->isFlippedX = k == 1;
            scene.SetLocalPosition(arrow, {-2.0f + 2.0f * static_cast<float>(k), -1.0f});
        }
        const TowerSceneHandle label = scene.Create("Label");
        scene.SetText(label, "Lobby · floor 0");
        scene.Find(label)->text->isBold = true;
        scene.Find(label)->text->worldHeight = 0.35f;
        scene.SetLocalPosition(label, {0, 0.3f});
        const TowerSceneHandle missing = scene.Create("Missing");
        scene.SetSprite(missing, "ui", "not_in_the_atlas");
        scene.SetLocalPosition(missing, {3, 1});
    }
    void Update(TowerEngine& engine, float) override {
        if (engine.Input().IsBackPressed()) {
            engine.Quit();
        }
    }
};

bool ParseSize(const std::string& text, TowerSize& size) {
    // Both numbers must be read and be above zero. Text such as 540x0 has already changed size
    // when false is returned, so a caller must not use the size after a failure; main ends with
    // the usage line then.
    return std::sscanf(text.c_str(), "%dx%d", &size.w, &size.h) == 2 && size.w > 0 && size.h > 0;
}
}  // namespace

int main(int argc, char** argv) {
    TowerSize windowSize{540, 960};
    std::string sprites;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The i + 1 < argc test comes before argv[i + 1] is read, so an option without its value
        // falls through to the usage text.
        if (arg == "--window" && i + 1 < argc && ParseSize(argv[i + 1], windowSize)) {
            ++i;
        } else if (arg == "--sprites" && i + 1 < argc) {
            sprites = argv[++i];
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: tower-engine-demo [--window WxH] [--sprites DIR] [--screenshot PATH]\n");
            return 2;
        }
    }
    std::string error;
    auto sdl = TowerSdlContext::Create(error);
    if (!sdl) {
        std::fprintf(stderr,
                     "tower-engine-demo: %s; run it under Xvfb (xvfb-run) or with SDL_VIDEODRIVER=dummy\n",
                     error.c_str());
        return 1;
    }
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tower-engine-demo";
    if (sprites.empty()) {
        sprites = (scratch / "sprites").string();
        if (const std::string problem = TowerWriteFixtureAtlas(sprites); !problem.empty()) {
            std::fprintf(stderr, "tower-engine-demo: %s\n", problem.c_str());
            return 1;
        }
    }
    const std::filesystem::path spritesPath(sprites);
    // The store gets the folder above the sprites, since Load below is given just the folder's
    // last name: for scratch/sprites the root is scratch and the name is sprites.
    TowerFolderResourceStore resources({TOWER_DEMO_DIR, spritesPath.parent_path(), TOWER_BUILD_ASSETS_DIR});
    TowerStderrLog log;
    auto window =
        TowerSdlWindow::Create({windowSize.w, windowSize.h, "Tower engine demo", !screenshot.empty()}, error);
    if (!window) {
        std::fprintf(stderr, "tower-engine-demo: %s\n", error.c_str());
        return 1;
    }
    TowerSdlFonts fonts(resources, log);
    auto renderer = TowerSdlRenderer::Create(*window, fonts, {!screenshot.empty(), true}, error);
    if (!renderer) {
        std::fprintf(stderr, "tower-engine-demo: %s\n", error.c_str());
        return 1;
    }
    TowerRecordingAudio audio;
    TowerSystemClock systemClock;
    // A screenshot run takes a fixed clock instead of the system's, so its frame does not depend
    // on how fast the machine is.
    TowerFrameClock clock = screenshot.empty() ? TowerFrameClock(systemClock) : TowerFrameClock::Fixed();
    TowerSleepingFramePacer pacer;
    // The objects passed here are locals declared earlier, so they are destroyed after the engine.
    TowerEngine engine({*window, *renderer, fonts, audio, resources, log, clock, pacer});
    engine.RegisterScreen("SceneDemo", [] { return std::make_unique<DemoScreen>(); });
    engine.LoadScreen("SceneDemo");
    engine.RunFrame();
    engine.Sprites().Load(resources, spritesPath.filename().string(),
                          TowerSpriteLibrary::ChooseScale(engine.Canvas().Scale()));
    if (!screenshot.empty()) {
        bool isSaved = false;
        // The hook is set after the first frame, so it saves the next one, drawn after the sprites
        // were loaded. isSaved starts as false, so a frame that does not reach the hook counts as
        // a failure too.
        engine.SetFrameEndHook([&](TowerEngine&) {
            isSaved = TowerSdlScreenshot::SavePng(renderer->ReadPixels(), screenshot, error);
        });
        engine.RunFrame();
        if (!isSaved) {
            std::fprintf(stderr, "tower-engine-demo: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    engine.Run();
    return 0;
}
