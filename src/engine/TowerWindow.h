#pragma once

#include "engine/TowerRect.h"

class TowerInput;

// The window the engine draws into, as the platform layer provides it.
class ITowerWindow {
  public:
    virtual ~ITowerWindow() = default;
    // Queues the platform's events since the last call.
    virtual void PollEvents(TowerInput& input) = 0;
    // Pixels of the render target (on a high-DPI screen more than the window's size in points).
    virtual TowerSize GetDrawableSize() const = 0;
    // The part of the drawable area not covered by notches or system bars; the whole of it on a desktop.
    virtual TowerRect GetSafeArea() const = 0;
    virtual void SetFullscreen(bool isFullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetVSync(bool isEnabled) = 0;
};

// A window that is only a size: no events, nothing shown. Tests and headless runs use it.
class TowerFixedWindow final : public ITowerWindow {
  public:
    explicit TowerFixedWindow(TowerSize size = {540, 960}) : size(size) {}
    void PollEvents(TowerInput&) override {}
    TowerSize GetDrawableSize() const override { return size; }
    TowerRect GetSafeArea() const override {
        return {0.0f, 0.0f, static_cast<float>(size.w), static_cast<float>(size.h)};
    }
    void SetFullscreen(bool value) override { isFullscreen = value; }
    bool IsFullscreen() const override { return isFullscreen; }
    void SetVSync(bool value) override { isVSync = value; }

    TowerSize size;
    bool isFullscreen = false;
    bool isVSync = true;
};
