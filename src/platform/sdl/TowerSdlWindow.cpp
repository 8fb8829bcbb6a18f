/*
 * Opens the SDL window, answers questions about its size and state, and feeds SDL's events to the
 * engine's input. Sizes come in two units, points for the window and pixels for what is drawn, and
 * PollEvents works out the factors between them. The attached renderer is the preferred source of
 * pixel sizes; it is borrowed and can be absent, before the renderer is made and after it is
 * destroyed.
 */
#include "platform/sdl/TowerSdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/TowerInput.h"
#include "platform/sdl/TowerSdlEventTranslator.h"

std::unique_ptr<TowerSdlWindow> TowerSdlWindow::Create(const TowerSdlWindowOptions& options,
                                                       std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) {
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Keeps the user from shrinking the window to nothing.
    SDL_SetWindowMinimumSize(window, 1, 1);
    return std::unique_ptr<TowerSdlWindow>(new TowerSdlWindow(window));
}

TowerSdlWindow::~TowerSdlWindow() {
    SDL_DestroyWindow(window);
}

TowerSize TowerSdlWindow::GetWindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

TowerSize TowerSdlWindow::GetDrawableSize() const {
    int w = 0;
    int h = 0;
    // Without a renderer, or when its query fails, the window's own pixel size stands in.
    if (attachedRenderer == nullptr || SDL_GetRendererOutputSize(attachedRenderer, &w, &h) != 0) {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    }
    if (IsMinimised()) {
        // A minimised window may still report its old size; nothing of it shows.
        return {0, 0};
    }
    return {std::max(w, 0), std::max(h, 0)};
}

TowerRect TowerSdlWindow::GetSafeArea() const {
    const TowerSize size = GetDrawableSize();
    return {0.0f, 0.0f, static_cast<float>(size.w), static_cast<float>(size.h)};
}

bool TowerSdlWindow::IsMinimised() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

void TowerSdlWindow::SetFullscreen(bool isFullscreen) {
    // Desktop fullscreen covers the screen at its current resolution instead of switching the
    // display mode.
    SDL_SetWindowFullscreen(window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool TowerSdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void TowerSdlWindow::SetVSync(bool isEnabled) {
    // VSync belongs to the renderer, so without one the request is dropped, not remembered.
    if (attachedRenderer != nullptr) {
        SDL_RenderSetVSync(attachedRenderer, isEnabled ? 1 : 0);
    }
}

void TowerSdlWindow::PollEvents(TowerInput& input) {
    const TowerSize points = GetWindowSize();
    // GetDrawableSize would report 0 for a minimised window and make both factors 0, so the pixel
    // size is queried directly.
    int pw = 0;
    int ph = 0;
    if (attachedRenderer == nullptr || SDL_GetRendererOutputSize(attachedRenderer, &pw, &ph) != 0) {
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
    }
    // Mouse events count in points; the engine counts in pixels of the render target.
    const float sx = points.w > 0 ? static_cast<float>(pw) / static_cast<float>(points.w) : 1.0f;
    // A window 540×960 points with 1080×1920 pixels gives 2 for both factors; a window without
    // size falls back to 1.
    const float sy = points.h > 0 ? static_cast<float>(ph) / static_cast<float>(points.h) : 1.0f;
    SDL_Event event;
    // Empties the whole queue on each call; events the translator has no result for are dropped.
    while (SDL_PollEvent(&event) != 0) {
        if (const auto translated = TowerSdlEventTranslator::Translate(event, sx, sy)) {
            input.QueueEvent(*translated);
        }
    }
}
