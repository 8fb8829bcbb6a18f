#pragma once

#include "engine/TowerUiElement.h"

// The state look (normal, pressed, disabled, on, off) a control shows now; nullptr for other elements.
inline const TowerUiButtonLook* TowerUiCurrentLook(const TowerUiElement& e) {
    if (e.button) {
        if (!e.button->isEnabled) {
            return &e.button->disabled;
        }
        return e.button->isPressed ? &e.button->pressed : &e.button->normal;
    }
    if (e.toggle) {
        return e.toggle->isOn ? &e.toggle->on : &e.toggle->off;
    }
    return nullptr;
}
