/*
 * Draws whole frames with the software renderer and compares single pixels with colours worked out
 * from the fixture atlas and the layout. A test builds the engine, loads the atlas, fills the
 * scene and canvas, and then takes one frame as an image. One test does this at 540×960 with the
 * scale 1 atlas, the other at tablet size with the scale 2 atlas, and both use the same panel
 * layout. The first also sends its image through the PNG writer and back.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TowerSdlFixtureAtlas.h"
#include "TowerSdlTestSetup.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerRecordingAudio.h"
#include "engine/TowerUiLayoutLoader.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "platform/sdl/TowerSdlRenderer.h"
#include "platform/sdl/TowerSdlScreenshot.h"
#include "platform/sdl/TowerSdlWindow.h"

namespace {
constexpr TowerColor SKY{0x8E, 0xC9, 0xF0, 0xFF};

// Compares each colour channel by itself and leaves alpha out.
bool Near(TowerColor a, TowerColor b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(TowerColor c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Dark pixels (text) inside a window rectangle of the image.
int DarkPixels(const TowerImage& image, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const TowerColor c = image.At(x, y);
            // The text colour #263238 adds up to 38 + 50 + 56 = 144 and counts. White (765), the
            // sky (583) and a pixel half text and half white (about 454) don't, so faint glyph
            // edges are left out.
            count += c.r + c.g + c.b < 200 ? 1 : 0;
        }
    }
    return count;
}

// A whole engine on SDL's dummy video driver with the software renderer, the fixture atlas and the
// build's fonts.
struct SdlEngine {
    // Members are built in this order and destroyed in reverse, so SDL starts before everything
    // else and stops after it.
    std::unique_ptr<TowerSdlContext> sdl = TowerStartSdlForTests();
    std::filesystem::path folder = TowerSdlTestFolder("screenshot");
    // Two roots: the atlas comes from the test's own folder and the fonts from the build's assets.
    TowerFolderResourceStore resources{{folder, TOWER_BUILD_ASSETS_DIR}};
    TowerMemoryLog log;
    std::unique_ptr<TowerSdlWindow> window;
    std::unique_ptr<TowerSdlFonts> fonts;
    std::unique_ptr<TowerSdlRenderer> renderer;
    TowerRecordingAudio audio;
    TowerFrameClock clock = TowerFrameClock::Fixed();
    TowerNoFramePacer pacer;
    std::unique_ptr<TowerEngine> engine;

    // A constructor can't use gtest's ASSERT macros, because they return a value. Failures are
    // recorded with EXPECT instead, and the tests check the engine pointer before they go on.
    explicit SdlEngine(TowerSize size) {
        EXPECT_EQ(TowerWriteFixtureAtlas(folder / "sprites"), "");
        std::string error;
        window = TowerSdlWindow::Create({size.w, size.h, "test", true}, error);
        EXPECT_NE(window, nullptr) << error;
        fonts = std::make_unique<TowerSdlFonts>(resources, log);
        EXPECT_TRUE(fonts->IsLoaded()) << "the build copies the DejaVu fonts into its assets";
        renderer = TowerSdlRenderer::Create(*window, *fonts, {true, false}, error);
        EXPECT_NE(renderer, nullptr) << error;
        engine = std::make_unique<TowerEngine>(
            TowerEngineServices{*window, *renderer, *fonts, audio, resources, log, clock, pacer});
    }
    ~SdlEngine() {
        // The engine was given references to the services, so it goes first. The renderer draws
        // into the window and was created with the fonts, so it goes before both.
        engine.reset();
        renderer.reset();
        fonts.reset();
        window.reset();
        std::filesystem::remove_all(folder);
    }
    TowerImage Frame() {
        TowerImage image;
        // Reads the pixels within the frame, because SDL doesn't promise to keep the back buffer's
        // contents after presenting it. The hook writes to the local image by reference, so the
        // image is filled by the time RunFrame returns.
        engine->SetFrameEndHook([&](TowerEngine&) { image = renderer->ReadPixels(); });
        engine->RunFrame();
        return image;
    }
};

// The panel covers x 40..340 and y 40..160, and its label starts at x 40 + 20 = 60. The ring
// covers x 400..500 and y 40..140, with its centre at (450, 90). The probes in the tests are
// worked out from these numbers.
constexpr const char* PANEL_LAYOUT = R"({"elements": [
  {"name": "Panel", "type": "rect", "anchor": "top-left", "offset": [40, 40], "size": [300, 120],
   "color": "#FFFFFF", "radius": 24, "outlineColor": "#263238", "outlineWidth": 2,
   "children": [{"name": "Label", "type": "text", "text": "Tower 42", "fontSize": 32, "bold": true,
                 "textColor": "#263238", "anchor": "left", "offset": [20, 0], "size": [260, 60], "align": "left"}]},
  {"name": "Ring", "type": "image", "anchor": "top-left", "offset": [400, 40], "size": [100, 100],
   "sprite": "ui/glass", "tint": "#E53935", "fill": "radial", "fillAmount": 0.25}
]})";
}  // namespace

TEST(TowerSdlScreenshot, ShowsSpritesARoundedPanelAndTextWhereTheyBelong) {
    SdlEngine e({540, 960});
    ASSERT_NE(e.engine, nullptr);
    ASSERT_TRUE(e.engine->Sprites().Load(e.resources, "sprites", 1));
    e.engine->RunFrame();
    TowerScene& scene = e.engine->Scene();
    TowerCamera& camera = e.engine->Camera();
    camera.SetPosition({0, 0});
    // Size 6 is half the visible height, so 12 units share 960 pixels. With the camera at the
    // origin, world (x, y) lands on window (270 + 80x, 480 - 80y).
    camera.SetOrthographicSize(6.0f);  // 80 pixels a unit: a 32-pixel sprite covers 80×80
    const TowerSceneHandle block = scene.Create("Block");
    scene.SetSprite(block, "buildings", "red_block");
    // The pivot is the bottom-left corner: x starts at 270 - 160 = 110, and the block rises from y
    // 480 + 160 = 640.
    scene.SetLocalPosition(block, {-2, -2});  // window x 110..190, y 560..640
    const TowerSceneHandle arrow = scene.Create("Arrow");
    scene.SetSprite(arrow, "ui", "arrow");
    // The index gives this sprite no pivot, so it is centred: 80 pixels wide around 350 is
    // 310..390, and the probes at 320 and 380 lie 10 pixels inside each end.
    scene.SetLocalPosition(arrow, {1, -1.5f});  // centred at window (350, 600)
    const TowerSceneHandle flipped = scene.Create("Flipped");
    scene.SetSprite(flipped, "ui", "arrow");
    scene.Find(flipped)->sprite->isFlippedX = true;
    scene.SetLocalPosition(flipped, {2.5f, -1.5f});  // centred at window (470, 600)
    const TowerSceneHandle missing = scene.Create("Missing");
    scene.SetSprite(missing, "ui", "not_in_the_atlas");
    scene.SetLocalPosition(missing, {-2, 2});  // centred at window (110, 320), 1×1 unit
    ASSERT_EQ(TowerUiLayoutLoader::Load(PANEL_LAYOUT, e.engine->Canvas()), "");

    const TowerImage image = e.Frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The corner probe (41, 41) is about 32.5 pixels from the corner circle's centre (64, 64),
    // beyond the radius of 24, so the sky must show. The outline probe is the middle of the top
    // edge. The inside probe lies low and to the right, clear of the text.
    const struct {
        const char* what;
        int x, y;
        TowerColor expected;
    } probes[] = {
        {"sky", 270, 900, SKY},
        {"red block", 150, 600, {0xE5, 0x39, 0x35, 255}},
        {"arrow's left half", 320, 600, {0x4C, 0xAF, 0x50, 255}},
        {"arrow's right half", 380, 600, {0x3C, 0x8D, 0xDE, 255}},
        {"flipped arrow's left half", 440, 600, {0x3C, 0x8D, 0xDE, 255}},
        {"flipped arrow's right half", 500, 600, {0x4C, 0xAF, 0x50, 255}},
        {"missing sprite", 110, 320, TOWER_COLOR_MISSING_SPRITE},
        {"panel inside", 300, 140, TOWER_COLOR_WHITE},
        {"panel's rounded corner stays sky", 41, 41, SKY},
        {"panel's outline on its top edge", 190, 40, {0x26, 0x32, 0x38, 255}},
    };
    for (const auto& p : probes) {
        const TowerColor got = image.At(p.x, p.y);
        // A tolerance of 40 still tells the colours apart: even the sky and the arrow's blue
        // differ by 82 in red.
        EXPECT_TRUE(Near(got, p.expected, 40))
            << p.what << " at " << p.x << "," << p.y << ": " << Describe(got);
    }
    // The ring is white glass at half alpha, tinted red, over the sky: red and sky mixed.
    const TowerColor ring = image.At(470, 70);
    // Alpha 128 is about 0.502, so red is 229 × 0.502 + 142 × 0.498 ≈ 185 (0xB9). Green and blue
    // come to 129 and 146 in the same way.
    EXPECT_TRUE(Near(ring, {0xB9, 0x81, 0x92, 255}, 12)) << Describe(ring);
    // A quarter fill covers the upper right, where the previous probe was; this point is to the
    // lower left of the centre.
    EXPECT_TRUE(Near(image.At(430, 120), SKY)) << "the ring's unfilled three quarters";
    // "Tower 42" in bold 32 px from x 60: dark pixels inside its box, none right of it.
    EXPECT_GT(DarkPixels(image, 60, 75, 170, 50), 300);
    // x 250..330 is still on the white panel, which ends at 340, so a dark pixel here could only
    // be text running too wide.
    EXPECT_EQ(DarkPixels(image, 250, 75, 80, 50), 0);
    EXPECT_TRUE(e.log.Contains("missing sprite \"ui/not_in_the_atlas\""));

    // The PNG writer keeps the pixels.
    const std::string png = (e.folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(TowerSdlScreenshot::SavePng(image, png, error)) << error;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader chooses its own pixel format. RGBA32 means the bytes R, G, B, A in that order on
    // any machine, which the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are stepped by the pitch, in bytes, since a row may be padded. This is the pixel at
    // (150, 600), inside the red block.
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + 600 * rgba->pitch + 150 * 4;
    // An exact match, alpha included, as PNG loses nothing.
    EXPECT_EQ((TowerColor{pixel[0], pixel[1], pixel[2], pixel[3]}), image.At(150, 600));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    // An image without pixels must be refused, even though the path is one that has just been
    // written to.
    EXPECT_FALSE(TowerSdlScreenshot::SavePng(TowerImage{}, png, error));
}

TEST(TowerSdlScreenshot, TabletSizeUsesTheTwoTimesAtlasAndScalesTheLayout) {
    SdlEngine e({1536, 2048});
    ASSERT_NE(e.engine, nullptr);
    e.engine->RunFrame();
    const float scale = e.engine->Canvas().Scale();
    // The height decides: 2048 / 960 ≈ 2.13. Against the other test's 540-wide window the width
    // would have given about 2.84.
    EXPECT_NEAR(scale, 2048.0f / 960.0f, 1e-4f);
    // The atlas is chosen from the canvas scale, so it is loaded after the scale is known; 2.13
    // selects the scale 2 pages.
    ASSERT_TRUE(e.engine->Sprites().Load(e.resources, "sprites", TowerSpriteLibrary::ChooseScale(scale)));
    EXPECT_EQ(e.engine->Sprites().LoadedScale(), 2);
    ASSERT_EQ(TowerUiLayoutLoader::Load(PANEL_LAYOUT, e.engine->Canvas()), "");
    const TowerImage image = e.Frame();
    ASSERT_EQ(image.width, 1536);
    // The panel covers 40..340 layout units, so 85..725 pixels across.
    EXPECT_TRUE(
        Near(image.At(static_cast<int>(300 * scale), static_cast<int>(140 * scale)), TOWER_COLOR_WHITE));
    // This is pixel (87, 87), while the panel's corner is near 85 and its radius grows to about
    // 51, so the point is still outside the curve.
    EXPECT_TRUE(Near(image.At(static_cast<int>(41 * scale), static_cast<int>(41 * scale)), SKY));
    // Text area grows with the square of the scale, about 4.55 times here, so the minimum is four
    // times the 300 of the smaller window.
    EXPECT_GT(DarkPixels(image, static_cast<int>(60 * scale), static_cast<int>(75 * scale),
                         static_cast<int>(170 * scale), static_cast<int>(50 * scale)),
              1200)
        << "the text is drawn at its scaled size, not stretched";
}
