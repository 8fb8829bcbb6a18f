/*
 * Finds panel parts by path and sets their text or visibility; both setters go through Find, so a
 * wrong path throws before anything changes.
 */
#include "screens/TowerPanelElements.h"

#include "base/TowerError.h"
#include "engine/TowerUiElement.h"

// The root is const but the part found is not, so a const panel's parts can still be changed.
TowerUiElement& TowerPanelElements::Find(const TowerUiElement& root, std::string_view path) {
    TowerUiElement* element = root.FindPath(path);
    if (element == nullptr) {
        throw TowerError("layout element missing: " + root.Path() + "/" + std::string(path));
    }
    return *element;
}

void TowerPanelElements::SetText(const TowerUiElement& root, std::string_view path, std::string text) {
    TowerUiElement& element = Find(root, path);
    // Not every element carries a text, so this is checked before it is dereferenced.
    if (!element.text) {
        throw TowerError("layout element has no text: " + element.Path());
    }
    element.text->text = std::move(text);
}

void TowerPanelElements::SetVisible(const TowerUiElement& root, std::string_view path, bool isVisible) {
    Find(root, path).isVisible = isVisible;
}
