#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/TowerInputEvent.h"
#include "engine/TowerRect.h"
#include "engine/TowerTouch.h"

// Platform events turned into per-frame state: touches with phases and deltas, mouse buttons, the
// wheel and the keys. Events are queued as they come and applied at the start of a frame.
//
// A press and its release that arrive in the same frame (a fast click, xdotool) are spread over two
// frames: the release and everything after it wait for the next frame, so the press is always seen.
class TowerInput {
  public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    void QueueEvent(const TowerInputEvent& event) { pending.push_back(event); }
    // Applies this frame's events; screenSize converts finger fractions and window pixels to screen pixels.
    void BeginFrame(TowerSize screenSize);

    const std::vector<TowerTouch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }

    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame
    bool GetMouseButton(int button) const;      // held at the end of this frame
    // Screen pixels (origin bottom-left).
    TowerVec2 MousePosition() const { return mouseScreen; }
    // Window pixels (origin top-left).
    TowerVec2 MouseWindowPosition() const { return mouseWindow; }
    bool HasMouse() const { return hasMouse; }
    // Wheel steps this frame, positive away from the user.
    float WheelDelta() const { return wheel; }

    // Escape or the Android back key went down this frame.
    bool IsBackPressed() const {
        return keys[static_cast<std::size_t>(TowerKey::ESCAPE)] ||
               keys[static_cast<std::size_t>(TowerKey::BACK)];
    }
    bool WasKeyPressed(TowerKey key) const { return keys[static_cast<std::size_t>(key)]; }
    bool IsQuitRequested() const { return isQuitRequested; }

    TowerSize ScreenSize() const { return screenSize; }

  private:
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const TowerInputEvent& event);
    TowerTouch* FindTouch(std::int64_t id);
    TowerVec2 FingerToScreen(TowerVec2 normalized) const;
    TowerVec2 WindowToScreen(TowerVec2 window) const;

    std::deque<TowerInputEvent> pending;
    std::vector<TowerTouch> touches;
    // Fingers that went down this frame, so a lift in the same frame waits.
    std::vector<std::int64_t> fingersBegunThisFrame;
    std::array<bool, MOUSE_BUTTON_COUNT> held{};
    std::array<bool, MOUSE_BUTTON_COUNT> wentDown{};
    std::array<bool, MOUSE_BUTTON_COUNT> wentUp{};
    std::array<bool, 3> keys{};
    TowerVec2 mouseScreen;
    TowerVec2 mouseWindow;
    bool hasMouse = false;
    float wheel = 0.0f;
    bool isQuitRequested = false;
    TowerSize screenSize;
};
