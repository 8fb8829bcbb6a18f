#pragma once

#include <cstdint>

#include "engine/TowerVec2.h"

enum class TowerKey { ESCAPE, BACK, F11 };

// One platform event, as the SDL side (or the input-script player) hands it over.
struct TowerInputEvent {
    enum class Type {
        FINGER_DOWN,
        FINGER_MOVE,
        FINGER_UP,
        FINGER_CANCEL,
        MOUSE_DOWN,
        MOUSE_UP,
        MOUSE_MOVE,
        WHEEL,
        KEY_DOWN,
        QUIT,
    };
    Type type = Type::MOUSE_MOVE;
    // Fingers: the platform's id and the position as fractions of the window (0..1, top-left origin).
    std::int64_t fingerId = 0;
    TowerVec2 normalized;
    // Mouse: window pixels of the render target (top-left origin); button 0 left, 1 right, 2 middle.
    TowerVec2 window;
    int button = 0;
    // Wheel: steps, positive away from the user.
    float wheel = 0.0f;
    TowerKey key = TowerKey::ESCAPE;

    static TowerInputEvent Finger(Type type, std::int64_t id, TowerVec2 normalized) {
        TowerInputEvent e;
        e.type = type;
        e.fingerId = id;
        e.normalized = normalized;
        return e;
    }
    static TowerInputEvent Mouse(Type type, TowerVec2 window, int button = 0) {
        TowerInputEvent e;
        e.type = type;
        e.window = window;
        e.button = button;
        return e;
    }
    static TowerInputEvent Wheel(float steps) {
        TowerInputEvent e;
        e.type = Type::WHEEL;
        e.wheel = steps;
        return e;
    }
    static TowerInputEvent Key(TowerKey key) {
        TowerInputEvent e;
        e.type = Type::KEY_DOWN;
        e.key = key;
        return e;
    }
};
