/*
 * Switches a button's own image and both of its looks to a new picture together, and changes
 * nothing when the image already shows it.
 */
#include "screens/TowerButtonSprite.h"

#include "engine/TowerUiElement.h"

void TowerButtonSprite::Set(TowerUiElement& button, const std::string& folder, const std::string& name,
                            const std::string& pressedName) {
    if (button.image && button.image->spriteName == name && button.image->folder == folder) {
        return;
    }
    if (button.image) {
        button.image->SetSprite(folder, name);
    }
    // Image and button are optional parts, checked apart.
    if (button.button) {
        button.button->normal.folder = folder;
        button.button->normal.spriteName = name;
        button.button->pressed.folder = folder;
        button.button->pressed.spriteName = pressedName.empty() ? name : pressedName;
    }
}
