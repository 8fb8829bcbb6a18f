#pragma once

#include <string>
#include <string_view>

class TowerUiElement;

// The named parts of a panel that code fills. The layout file and the code go together: a part
// missing from the layout raises a TowerError naming its path.
struct TowerPanelElements {
    static TowerUiElement& Find(const TowerUiElement& root, std::string_view path);
    static void SetText(const TowerUiElement& root, std::string_view path, std::string text);
    static void SetVisible(const TowerUiElement& root, std::string_view path, bool isVisible);
};
