/*
 * Wraps the pixels of an image in an SDL surface, without copying them, and has SDL_image write
 * that as a PNG.
 */
#include "platform/sdl/TowerSdlScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

bool TowerSdlScreenshot::SavePng(const TowerImage& image, const std::string& path, std::string& error) {
    // A buffer shorter than the size claims would be read past its end: 540×960 needs 2,073,600
    // bytes. A longer one is accepted and its tail ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "no pixels to write";
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const bool isSaved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!isSaved) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return isSaved;
}
