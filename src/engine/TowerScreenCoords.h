#pragma once

#include "engine/TowerRect.h"
#include "engine/TowerVec2.h"

// The one place where window pixels (origin top-left, y down: SDL events, the layout, UI dumps,
// screenshots) and screen pixels (origin bottom-left, y up: touches and the camera) meet.
// Both are pixels of the render target.
class TowerScreenCoords {
  public:
    static constexpr TowerVec2 WindowToScreen(TowerVec2 window, float screenHeight) {
        return {window.x, screenHeight - window.y};
    }
    static constexpr TowerVec2 ScreenToWindow(TowerVec2 screen, float screenHeight) {
        return {screen.x, screenHeight - screen.y};
    }
    // A window rectangle as a screen rectangle (x, y its bottom-left corner).
    static constexpr TowerRect WindowRectToScreen(const TowerRect& window, float screenHeight) {
        return {window.x, screenHeight - window.Bottom(), window.w, window.h};
    }
    static constexpr TowerRect ScreenRectToWindow(const TowerRect& screen, float screenHeight) {
        return {screen.x, screenHeight - screen.Bottom(), screen.w, screen.h};
    }
};
