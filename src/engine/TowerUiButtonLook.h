#pragma once

#include <optional>
#include <string>

#include "engine/TowerColor.h"

// What a button or toggle looks like in one state; unset parts keep the element's own look.
struct TowerUiButtonLook {
    std::optional<TowerColor> color;
    std::optional<std::string> folder;
    std::optional<std::string> spriteName;
};
