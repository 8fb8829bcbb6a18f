/*
 * Paints one sprite page per scale, saves it as PNG and writes a JSON index that tells where each
 * sprite lies. The rectangles painted and those in the index are separate lists of the same
 * numbers, so a sprite that moves has to be changed in both. Each step passes on an error text,
 * empty for success, and the first problem ends the work.
 */
#include "TowerSdlFixtureAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace {
// SDL_FillRect overwrites pixels without blending, so the alpha given here lands in the page as it
// is.
void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    const SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

std::string WriteScale(const std::filesystem::path& folder, int k) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 128 * k, 64 * k, 32, SDL_PIXELFORMAT_RGBA32);
    if (page == nullptr) {
        return SDL_GetError();
    }
    Fill(page, 0, 0, 128 * k, 64 * k, 0, 0, 0, 0);
    Fill(page, 0, 0, 32 * k, 32 * k, 0xE5, 0x39, 0x35, 255);
    Fill(page, 32 * k, 0, 16 * k, 32 * k, 0x4C, 0xAF, 0x50, 255);
    Fill(page, 48 * k, 0, 16 * k, 32 * k, 0x3C, 0x8D, 0xDE, 255);
    Fill(page, 64 * k, 0, 16 * k, 16 * k, 255, 255, 255, 128);
    Fill(page, 96 * k, 0, 24 * k, 24 * k, 0xD0, 0xD7, 0xE2, 255);
    // The centre goes over the border colour, so it must be painted second. It starts 8 in from
    // each side of the 24-wide panel: 96 + 8 = 104.
    Fill(page, 104 * k, 8 * k, 8 * k, 8 * k, 255, 255, 255, 255);
    const std::string s = std::to_string(k);
    const std::string pageName = "sprites@" + s + "x_0.png";
    const bool saved = IMG_SavePNG(page, (folder / pageName).string().c_str()) == 0;
    // Freed before the result is looked at, so that the failing path releases the page too.
    SDL_FreeSurface(page);
    if (!saved) {
        return IMG_GetError();
    }
    const auto px = [k](int v) { return std::to_string(v * k); };
    std::ofstream index(folder / ("sprites@" + s + "x.json"));
    // Pixels per unit grow with the page: 32 / 32 at scale 1 and 64 / 64 at scale 2 both make a
    // block one unit wide.
    index << R"({"format":1,"scale":)" << k << R"(,"pixelsPerUnit":)" << px(32) << R"(,"pages":[")"
          << pageName << R"("],"sprites":{)"
          << R"("red_block":{"folder":"buildings","page":0,"x":0,"y":0,"w":)" << px(32) << R"(,"h":)"
          << px(32) << R"(,"pivot":[0,0],"opaque":true},)"
          << R"("arrow":{"folder":"ui","page":0,"x":)" << px(32) << R"(,"y":0,"w":)" << px(32) << R"(,"h":)"
          << px(32) << R"(,"opaque":true},)"
          << R"("glass":{"folder":"ui","page":0,"x":)" << px(64) << R"(,"y":0,"w":)" << px(16) << R"(,"h":)"
          << px(16) << R"(},)"
          << R"("panel":{"folder":"ui","page":0,"x":)" << px(96) << R"(,"y":0,"w":)" << px(24) << R"(,"h":)"
          << px(24) << R"(,"opaque":true,"slice":[)" << px(8) << "," << px(8) << "," << px(8) << "," << px(8)
          << "]}}}";
    return index ? "" : "cannot write the index";
}
}  // namespace

std::string TowerWriteFixtureAtlas(const std::filesystem::path& folder) {
    std::error_code error;
    // With an error code the call doesn't throw; if the folder can't be made, saving the first
    // page fails and that is what gets returned.
    std::filesystem::create_directories(folder, error);
    for (const int k : {1, 2}) {
        if (std::string problem = WriteScale(folder, k); !problem.empty()) {
            return problem;
        }
    }
    return {};
}
