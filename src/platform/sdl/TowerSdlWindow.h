#pragma once

#include <memory>
#include <string>

#include "engine/TowerWindow.h"

struct SDL_Window;
struct SDL_Renderer;

struct TowerSdlWindowOptions {
    // Window size in points; portrait phone proportions by default.
    int width = 540;
    int height = 960;
    std::string title = "Tower";
    bool isHidden = false;
};

// The game's window: resizable, high-DPI aware (the render target may have more pixels than the
// window has points), F11 fullscreen on the desktop, the whole window as the safe area.
class TowerSdlWindow final : public ITowerWindow {
  public:
    // Nothing and a one-line message when the window cannot be made.
    static std::unique_ptr<TowerSdlWindow> Create(const TowerSdlWindowOptions& options, std::string& error);
    ~TowerSdlWindow() override;
    TowerSdlWindow(const TowerSdlWindow&) = delete;
    TowerSdlWindow& operator=(const TowerSdlWindow&) = delete;

    void PollEvents(TowerInput& input) override;
    TowerSize GetDrawableSize() const override;
    TowerRect GetSafeArea() const override;
    void SetFullscreen(bool isFullscreen) override;
    bool IsFullscreen() const override;
    void SetVSync(bool isEnabled) override;

    // Window size in points (what the desktop and xdotool count in).
    TowerSize GetWindowSize() const;
    bool IsMinimised() const;
    SDL_Window* Handle() const { return window; }
    // The renderer drawing into this window, so that sizes are read from its output.
    void AttachRenderer(SDL_Renderer* renderer) { attachedRenderer = renderer; }

  private:
    explicit TowerSdlWindow(SDL_Window* window) : window(window) {}

    SDL_Window* window;
    SDL_Renderer* attachedRenderer = nullptr;
};
