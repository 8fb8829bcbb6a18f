/*
 * Builds and keeps the white disc and ring textures that rounded rectangles take their corners
 * from. Get looks up a pair of radius and ring width, and on a miss computes the alpha of each
 * pixel by sampling, then uploads the result. The textures stay until the destructor, which has to
 * run while the renderer still exists.
 */
#include "platform/sdl/TowerSdlRoundedCorners.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
// Share of the pixel (px, py) inside the circle of radius r around (centre, centre), by 4×4 samples.
float Coverage(int px, int py, float centre, float r) {
    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel each way, giving an edge 17
    // possible levels.
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4.0f - centre;
            const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4.0f - centre;
            if (x * x + y * y <= r * r) {
                ++inside;
            }
        }
    }
    return static_cast<float>(inside) / 16.0f;
}
}  // namespace

TowerSdlRoundedCorners::~TowerSdlRoundedCorners() {
    for (auto& [key, texture] : textures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* TowerSdlRoundedCorners::Get(int radius, int ringWidth) {
    // Clamped before the key is built, so requests that end up alike share one texture.
    radius = std::clamp(radius, 1, 1024);
    ringWidth = std::clamp(ringWidth, 0, radius);
    const auto key = std::make_pair(radius, ringWidth);
    if (const auto it = textures.find(key); it != textures.end()) {
        return it->second;
    }
    const int size = radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (surface != nullptr) {
        const float outer = static_cast<float>(radius);
        const float inner = static_cast<float>(radius - ringWidth);
        for (int y = 0; y < size; ++y) {
            auto* row =
                static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < size; ++x) {
                float alpha = Coverage(x, y, outer, outer);
                // A ring is the outer disc minus the inner one. When the ring is as wide as the
                // radius there is no hole, and the disc stays whole.
                if (ringWidth > 0 && inner > 0.0f) {
                    alpha = std::max(0.0f, alpha - Coverage(x, y, outer, inner));
                }
                Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
                // RGBA32 means this byte order on every machine. Colour stays white even where
                // alpha is 0, leaving the shape to alpha alone.
                p[0] = 255;
                p[1] = 255;
                p[2] = 255;
                // With 8 of 16 samples inside, 0.5 · 255 = 127.5 is stored as 128.
                p[3] = static_cast<Uint8>(std::lround(alpha * 255.0f));
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failure is stored as nullptr too, so it is not tried again on every draw.
    textures[key] = texture;
    return texture;
}
