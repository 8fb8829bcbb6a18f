#pragma once

#include <string>

class TowerUiElement;

// A picture button's picture changed for good (a refused build button, a switch): its released and
// pressed looks follow, since they decide what the button draws.
struct TowerButtonSprite {
    // pressedName empty: the same picture when pressed.
    static void Set(TowerUiElement& button, const std::string& folder, const std::string& name,
                    const std::string& pressedName = {});
};
