#pragma once

#include <functional>
#include <string>
#include <string_view>

class TowerUiCanvas;
class TowerUiElement;

// The named parts of a panel that code fills. The layout file and the code go together: a part
// missing from the layout raises a TowerError naming its path.
struct TowerPanelElements {
    static TowerUiElement& Find(const TowerUiElement& root, std::string_view path);
    static void SetText(const TowerUiElement& root, std::string_view path, std::string text);
    static void SetVisible(const TowerUiElement& root, std::string_view path, bool isVisible);
    // The button at path runs action when clicked; a part that is no button raises a TowerError.
    static void OnClick(const TowerUiElement& root, std::string_view path, std::function<void()> action);
    // A hidden copy of the layout template under the canvas's root, named as the template.
    static TowerUiElement& InstantiateHidden(TowerUiCanvas& canvas, std::string_view templateName);
};
