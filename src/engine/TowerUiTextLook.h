#pragma once

#include <string>

#include "engine/TowerColor.h"

// Text set inside the element. The text shown is text, or else the translation of textKey.
struct TowerUiTextLook {
    std::string text;
    std::string textKey;
    bool isBold = false;
    // Layout units; the drawn size follows the canvas scale.
    float fontSize = 18.0f;
    TowerColor color{0x26, 0x32, 0x38, 0xFF};
    // 0 left/top, 0.5 centre, 1 right/bottom.
    float alignX = 0.5f;
    float alignY = 0.5f;
    bool isWrapping = false;
};
