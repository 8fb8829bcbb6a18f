/*
 * Builds and searches the element tree that the loader fills and the painter and dump writer walk.
 * A parent owns its children through unique_ptr, while a child points back with a plain pointer
 * that AddChild sets. Lookups go down by name, and Path and the visibility test go up through the
 * parents.
 */
#include "engine/TowerUiElement.h"

#include <algorithm>

// The kind decides which optional part exists from the start; the others stay empty, and the
// loader may add looks later, such as a text on a button.
TowerUiElement::TowerUiElement(std::string n, TowerUiElementKind k) : name(std::move(n)), kind(k) {
    switch (kind) {
        case TowerUiElementKind::BUTTON:
            button.emplace();
            break;
        case TowerUiElementKind::TOGGLE:
            toggle.emplace();
            break;
        case TowerUiElementKind::SCROLL_VIEW:
            scroll.emplace();
            break;
        case TowerUiElementKind::RECT:
            rect.emplace();
            break;
        case TowerUiElementKind::IMAGE:
            image.emplace();
            break;
        case TowerUiElementKind::TEXT:
            text.emplace();
            break;
        case TowerUiElementKind::CONTAINER:
            break;
    }
}

// The child must not be null. The returned reference survives later additions, because the vector
// moves only the pointers, but it dies when the child is removed.
TowerUiElement& TowerUiElement::AddChild(std::unique_ptr<TowerUiElement> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

TowerUiElement& TowerUiElement::AddChild(std::string childName, TowerUiElementKind childKind) {
    return AddChild(std::make_unique<TowerUiElement>(std::move(childName), childKind));
}

void TowerUiElement::ClearChildren() {
    children.clear();
}

// Looks among direct children by address. On success the child and its whole subtree are
// destroyed, so the pointer passed in must not be used again.
bool TowerUiElement::RemoveChild(const TowerUiElement* child) {
    const auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children.end()) {
        return false;
    }
    children.erase(it);
    return true;
}

// With duplicate names the first child added wins.
TowerUiElement* TowerUiElement::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes one name off the front per round: "A/B" finds A, then looks for B inside it. An empty path
// gives this element itself.
TowerUiElement* TowerUiElement::FindPath(std::string_view path) const {
    const TowerUiElement* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        if (current == nullptr) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<TowerUiElement*>(current);
}

std::string TowerUiElement::Path() const {
    if (parent == nullptr) {
        return {};
    }
    const std::string above = parent->Path();
    return above.empty() ? name : above + "/" + name;
}

bool TowerUiElement::IsVisibleInHierarchy() const {
    for (const TowerUiElement* e = this; e != nullptr; e = e->parent) {
        if (!e->isVisible) {
            return false;
        }
    }
    return true;
}

// Looks at this element alone; a disabled parent does not count here.
bool TowerUiElement::IsEnabled() const {
    if (button) {
        return button->isEnabled;
    }
    if (toggle) {
        return toggle->isEnabled;
    }
    return true;
}

bool TowerUiElement::DefaultBlocksPointer() const {
    // Panels (rectangles and images) and controls catch the pointer; bare texts and containers do not.
    return kind != TowerUiElementKind::TEXT && kind != TowerUiElementKind::CONTAINER;
}
