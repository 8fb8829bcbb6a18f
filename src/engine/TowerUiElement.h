#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TowerRect.h"
#include "engine/TowerUiButton.h"
#include "engine/TowerUiImageLook.h"
#include "engine/TowerUiPolylineLook.h"
#include "engine/TowerUiRectLook.h"
#include "engine/TowerUiScroll.h"
#include "engine/TowerUiStack.h"
#include "engine/TowerUiTextLook.h"
#include "engine/TowerUiToggle.h"

enum class TowerUiElementKind { CONTAINER, RECT, IMAGE, TEXT, BUTTON, TOGGLE, SCROLL_VIEW };

// One element of a screen layout. Positions are layout units of the canvas's reference resolution
// with the origin at the top-left and y down: anchors are fractions of the parent (0,0 its top-left,
// 1,1 its bottom-right), the pivot is a fraction of the element itself, offset moves the pivot from
// the anchors' reference point, and size adds to the anchors' span (with equal anchors it is the size).
class TowerUiElement {
  public:
    TowerUiElement(std::string name, TowerUiElementKind kind);

    TowerUiElement& AddChild(std::unique_ptr<TowerUiElement> child);
    TowerUiElement& AddChild(std::string childName, TowerUiElementKind childKind);
    // Removes every child (for lists rebuilt from data). Pointers to them die here.
    void ClearChildren();
    bool RemoveChild(const TowerUiElement* child);

    TowerUiElement* FindChild(std::string_view childName) const;
    // Names joined by '/', below this element.
    TowerUiElement* FindPath(std::string_view path) const;
    // This element's path from the canvas root (the root itself not included).
    std::string Path() const;

    const std::vector<std::unique_ptr<TowerUiElement>>& Children() const { return children; }
    TowerUiElement* Parent() const { return parent; }

    // Visible itself and all its parents.
    bool IsVisibleInHierarchy() const;
    // Takes part in the pointer-over-layout test and catches presses.
    bool BlocksPointer() const { return blocksPointer.value_or(DefaultBlocksPointer()); }
    bool IsInteractive() const { return button.has_value() || toggle.has_value() || scroll.has_value(); }
    // Button or toggle enabled (true for other elements).
    bool IsEnabled() const;

    std::string name;
    TowerUiElementKind kind;
    TowerVec2 anchorMin{0.5f, 0.5f};
    TowerVec2 anchorMax{0.5f, 0.5f};
    TowerVec2 pivot{0.5f, 0.5f};
    TowerVec2 offset;
    TowerVec2 size{100.0f, 100.0f};
    bool isVisible = true;
    float alpha = 1.0f;
    // Children are drawn and hit only inside this element (a viewport).
    bool clipsChildren = false;
    std::optional<bool> blocksPointer;

    std::optional<TowerUiRectLook> rect;
    std::optional<TowerUiImageLook> image;
    std::optional<TowerUiPolylineLook> polyline;
    std::optional<TowerUiTextLook> text;
    std::optional<TowerUiButton> button;
    std::optional<TowerUiToggle> toggle;
    std::optional<TowerUiScroll> scroll;
    std::optional<TowerUiStack> stack;

    // Results of the last layout pass: layout units, and window pixels of the render target.
    TowerRect layoutRect;
    TowerRect windowRect;
    // The window area this element may show in (its clipping viewports), empty when none is left.
    TowerRect windowClip;
    // The scroll view whose content this element is, set by the layout pass.
    TowerUiElement* scrollOwner = nullptr;

  private:
    bool DefaultBlocksPointer() const;

    TowerUiElement* parent = nullptr;
    std::vector<std::unique_ptr<TowerUiElement>> children;
};
