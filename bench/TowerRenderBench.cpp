// Drawing costs with SDL's software renderer on the dummy video driver, at 540×960: opaque copies,
// blended copies, flipped copies from the mirrored page and flipped at draw time, and a full layout
// frame. Run: build/release/bench/tower_render_bench
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "engine/TowerUiPainter.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "platform/sdl/TowerSdlContext.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlWindow.h"

namespace {
// A multiple of the 16 cells on the page, so a frame draws each cell equally often: 400 / 16 = 25
// times.
constexpr int SPRITES_PER_FRAME = 400;
constexpr int SPRITE_SIZE = 64;

// One software-rendered window and a 256×256 page of 64×64 cells, kept for every benchmark.
struct RenderSetup {
    // Members are destroyed in reverse order, so the renderer goes first, then the fonts and the
    // window, and the SDL context last. Keep the context declared above what is built on it.
    std::unique_ptr<TowerSdlContext> sdl;
    TowerMemoryResourceStore emptyStore;
    TowerFolderResourceStore assets{{TOWER_BUILD_ASSETS_DIR}};
    TowerMemoryLog log;
    std::unique_ptr<TowerSdlWindow> window;
    std::unique_ptr<TowerSdlFonts> fonts;
    std::unique_ptr<TowerSdlRenderer> renderer;
    // Both page handles stay at -1 when the constructor returns early. DrawSprites tests the
    // renderer before it uses them.
    int mirroredPage = -1;
    int plainPage = -1;

    RenderSetup() {
        // Has to come before the context is created, because SDL picks its video driver when video
        // starts. The final 1 replaces a value already set in the environment, so no real display
        // is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        sdl = TowerSdlContext::Create(error);
        // Leaves the window, fonts and renderer null. The benchmarks that draw look for the null
        // renderer and skip with a message.
        if (!sdl) {
            return;
        }
        window = TowerSdlWindow::Create({540, 960, "bench", true}, error);
        fonts = std::make_unique<TowerSdlFonts>(assets, log);
        renderer = TowerSdlRenderer::Create(*window, *fonts, {true, false}, error);
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        // Cells fill the page row by row, each in its own colour: i = 5 lands at (64, 64) with
        // colour (100, 120, 150). Alpha is 255 throughout, so translucency in the blended run
        // comes from the draw colour alone.
        for (int i = 0; i < 16; ++i) {
            const SDL_Rect cell{(i % 4) * SPRITE_SIZE, (i / 4) * SPRITE_SIZE, SPRITE_SIZE, SPRITE_SIZE};
            SDL_FillRect(page, &cell,
                         SDL_MapRGBA(page->format, Uint8(40 + i * 12), 120, Uint8(200 - i * 10), 255));
        }
        // The process id keeps two runs at the same time from overwriting each other's page.
        const auto path = std::filesystem::temp_directory_path() /
                          ("tower_render_bench_page_" + std::to_string(getpid()) + ".png");
        // LoadTexture is given the bytes of an image file, so the surface is written out as PNG
        // and read back.
        IMG_SavePNG(page, path.string().c_str());
        SDL_FreeSurface(page);
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a vector.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        // The same bytes are loaded twice, so the two pages differ only in the mirror flag.
        mirroredPage = renderer->LoadTexture(bytes, true);
        plainPage = renderer->LoadTexture(bytes, false);
        std::filesystem::remove(path);
    }
};

// Built on the first call and then shared. Callers ask for it ahead of their timing loop, so the
// setup is not measured, and BM_UiLayoutPass never needs it.
RenderSetup& Setup() {
    static RenderSetup setup;
    return setup;
}

enum class Mode { OPAQUE, BLENDED, FLIPPED_MIRRORED_PAGE, FLIPPED_AT_DRAW };

// All modes draw the same cells at the same places, so differences in time come from the page, the
// opacity flag, the colour and the flip.
void DrawSprites(benchmark::State& state, Mode mode) {
    RenderSetup& s = Setup();
    if (!s.renderer) {
        state.SkipWithError("no SDL renderer on the dummy driver");
        return;
    }
    for (auto _ : state) {
        s.renderer->Clear({142, 201, 240, 255});
        for (int i = 0; i < SPRITES_PER_FRAME; ++i) {
            TowerSpriteDraw d;
            // Only the flip at draw time reads the plain page. The opaque and blended modes use
            // the mirrored page too, but without asking for a flip.
            d.texture = mode == Mode::FLIPPED_AT_DRAW ? s.plainPage : s.mirroredPage;
            d.srcX = (i % 4) * SPRITE_SIZE;
            // The second remainder wraps back to the top row after 16 sprites: i = 16 gives 16 / 4
            // = 4, then row 0.
            d.srcY = ((i / 4) % 4) * SPRITE_SIZE;
            d.srcW = SPRITE_SIZE;
            d.srcH = SPRITE_SIZE;
            // Scatters the sprites while keeping each one wholly inside the window: x stays below
            // 476 and y below 896. For example, i = 13 gives x = 481 % 476 = 5 and y = 689.
            d.dest = {static_cast<float>((i * 37) % (540 - SPRITE_SIZE)),
                      static_cast<float>((i * 53) % (960 - SPRITE_SIZE)), SPRITE_SIZE, SPRITE_SIZE};
            d.isOpaque = mode != Mode::BLENDED;
            d.color = mode == Mode::BLENDED ? TowerColor{255, 255, 255, 200} : TOWER_COLOR_WHITE;
            d.isFlippedX = mode == Mode::FLIPPED_MIRRORED_PAGE || mode == Mode::FLIPPED_AT_DRAW;
            s.renderer->DrawSprite(d);
        }
        s.renderer->Present();
    }
    // Makes the reported items per second mean sprites per second, not frames.
    state.SetItemsProcessed(state.iterations() * SPRITES_PER_FRAME);
    state.counters["sprites/frame"] = SPRITES_PER_FRAME;
}

void BM_SpritesOpaque(benchmark::State& state) {
    DrawSprites(state, Mode::OPAQUE);
}
void BM_SpritesBlended(benchmark::State& state) {
    DrawSprites(state, Mode::BLENDED);
}
void BM_SpritesFlippedFromMirroredPage(benchmark::State& state) {
    DrawSprites(state, Mode::FLIPPED_MIRRORED_PAGE);
}
void BM_SpritesFlippedAtDrawTime(benchmark::State& state) {
    DrawSprites(state, Mode::FLIPPED_AT_DRAW);
}
BENCHMARK(BM_SpritesOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesBlended)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesFlippedFromMirroredPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesFlippedAtDrawTime)->Unit(benchmark::kMillisecond);

// A screen-like layout: a top bar, a panel of texts and a list of 60 rows of a button and two texts.
std::unique_ptr<TowerUiCanvas> ListScreen() {
    auto canvas = std::make_unique<TowerUiCanvas>();
    // Load reports failure through a non-empty string. The row is a template, so none appears
    // until it is instantiated below.
    const std::string error = TowerUiLayoutLoader::Load(R"({"elements": [
      {"name": "TopBar", "type": "rect", "anchor": "top-stretch", "size": [0, 64], "color": "#FFFFFFF2",
       "children": [{"name": "Money", "type": "text", "text": "<b>$ 12,500</b>", "anchor": "left", "size": [200, 40]}]},
      {"name": "List", "type": "scroll", "anchor": "stretch", "offset": [0, 40], "size": [-24, -160],
       "children": [{"name": "Viewport", "type": "rect", "anchor": "stretch", "size": [0, 0], "radius": 12,
         "children": [{"name": "Content", "anchor": "top-stretch", "size": [0, 0],
                       "stack": {"direction": "vertical", "spacing": 8, "padding": 8, "fit": true}}]}]}],
      "templates": {"Row": {"type": "button", "anchor": "top-stretch", "size": [-16, 64], "color": "#3C8DDE",
        "radius": 12, "children": [
          {"name": "Name", "type": "text", "text": "Office", "bold": true, "anchor": "left", "size": [200, 30]},
          {"name": "Price", "type": "text", "text": "$ 1,200", "anchor": "right", "size": [120, 30]}]}}})",
                                                        *canvas);
    if (!error.empty()) {
        return nullptr;
    }
    // The path is built from the element names in the JSON above, so renaming one there means
    // changing it here and in BM_UiLayoutPass.
    TowerUiElement* content = canvas->Find("List/Viewport/Content");
    for (int i = 0; i < 60; ++i) {
        canvas->Instantiate("Row", *content, "Row" + std::to_string(i));
    }
    return canvas;
}

void BM_UiLayoutPass(benchmark::State& state) {
    auto canvas = ListScreen();
    if (!canvas) {
        state.SkipWithError("the layout does not load");
        return;
    }
    canvas->SetWindow({540, 960});
    for (auto _ : state) {
        canvas->Layout();
        // Reads the last row's rectangle so that the result of the pass is used. Row59 exists
        // because ListScreen adds rows 0 to 59.
        benchmark::DoNotOptimize(canvas->Find("List/Viewport/Content/Row59")->windowRect);
    }
    state.counters["elements"] = 4 + 60 * 3 + 3;
}
BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond);

// Layout and drawing of the same screen with the software renderer, texts from the cache.
void BM_UiFrameSoftware(benchmark::State& state) {
    RenderSetup& s = Setup();
    // The renderer is created after the fonts, so a non-null renderer means the fonts pointer may
    // be followed. The order of the two tests matters.
    if (!s.renderer || !s.fonts->IsLoaded()) {
        state.SkipWithError("no SDL renderer or fonts");
        return;
    }
    auto canvas = ListScreen();
    if (!canvas) {
        state.SkipWithError("the layout does not load");
        return;
    }
    canvas->SetWindow({540, 960});
    TowerSpriteLibrary sprites(*s.renderer, s.log);
    TowerUiPainter painter(*s.renderer, sprites, *s.fonts);
    for (auto _ : state) {
        // Layout runs before drawing so the painter works from current rectangles, and it counts
        // towards the frame time.
        canvas->Layout();
        s.renderer->Clear({142, 201, 240, 255});
        painter.Draw(*canvas);
        s.renderer->Present();
    }
    state.counters["drawn"] = painter.LastDrawnCount();
}
BENCHMARK(BM_UiFrameSoftware)->Unit(benchmark::kMillisecond);
}  // namespace

// Defines main, as TowerClockBench.cpp does too, so the two cannot be linked into one program.
BENCHMARK_MAIN();
