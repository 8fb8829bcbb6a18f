#include "platform/sdl/TowerSdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

std::unique_ptr<TowerSdlContext> TowerSdlContext::Create(std::string& error) {
    // Touches and mouse stay apart: the engine turns the mouse into a pointer itself, and SDL's own
    // synthesis would report every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (SDL video: ") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing; only a run that asked for one
    // (SDL_VIDEODRIVER=dummy in tests, offscreen for screenshots) may have it.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        error = "no display available (SDL found only its \"" + driver + "\" video driver)";
        SDL_Quit();
        return nullptr;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image cannot read PNG: ") + IMG_GetError();
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<TowerSdlContext>(new TowerSdlContext());
}

TowerSdlContext::~TowerSdlContext() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::string TowerSdlContext::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}
