#pragma once

#include <functional>
#include <string>

#include "engine/TowerUiButtonLook.h"

// An on/off element: a click flips it. A child named "Checkmark" is shown only while it is on.
struct TowerUiToggle {
    bool isOn = false;
    bool isEnabled = true;
    TowerUiButtonLook on;
    TowerUiButtonLook off;
    std::string eventName;
    std::function<void(bool)> onChanged;
};
