#pragma once

#include <functional>
#include <string>

#include "engine/TowerUiButtonLook.h"

// A pressable element: a click runs the callback and sends the event name to the canvas listener.
// A disabled button takes no clicks and is drawn at 40 % opacity.
struct TowerUiButton {
    static constexpr float DISABLED_OPACITY = 0.4f;

    bool isEnabled = true;
    // The pointer went down on it and is still over it.
    bool isPressed = false;
    TowerUiButtonLook normal;
    TowerUiButtonLook pressed;
    TowerUiButtonLook disabled;
    std::string eventName;
    std::function<void()> onClick;
};
