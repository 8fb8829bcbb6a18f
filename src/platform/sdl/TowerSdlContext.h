#pragma once

#include <memory>
#include <string>

// SDL and its image, font and mixer libraries, started once for the program and shut down with this
// object. Every other SDL object must go before it.
class TowerSdlContext {
  public:
    // Starts SDL's video and events (audio separately, by the audio object); nothing and a one-line
    // message when no display is available. SDL's headless drivers ("dummy", "offscreen") are used only
    // when SDL_VIDEODRIVER names them.
    static std::unique_ptr<TowerSdlContext> Create(std::string& error);
    ~TowerSdlContext();
    TowerSdlContext(const TowerSdlContext&) = delete;
    TowerSdlContext& operator=(const TowerSdlContext&) = delete;

    // The video driver in use ("x11", "wayland", "dummy", ...).
    std::string VideoDriver() const;

  private:
    TowerSdlContext() = default;
};
