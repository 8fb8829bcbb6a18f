#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TowerUiElement.h"

// The root of a screen layout: a reference resolution (540×960 portrait) scaled to fit the window's
// safe area, the layout pass that turns anchors into window rectangles, and the pointer tests.
class TowerUiCanvas {
  public:
    static constexpr TowerVec2 DEFAULT_REFERENCE{540.0f, 960.0f};

    explicit TowerUiCanvas(TowerVec2 referenceResolution = DEFAULT_REFERENCE);

    TowerUiElement& Root() { return *root; }
    const TowerUiElement& Root() const { return *root; }
    TowerUiElement* Find(std::string_view path) const { return root->FindPath(path); }
    // The centre of a shown element in window pixels (what a scripted "tap NAME" presses), or nothing
    // when the path names no element, or one that is hidden or clipped away.
    std::optional<TowerVec2> ShownCentre(std::string_view path) const;

    void SetReferenceResolution(TowerVec2 reference);
    TowerVec2 ReferenceResolution() const { return reference; }
    // The render target's size and the part of it that is safe to use (the whole of it on the desktop).
    void SetWindow(TowerSize pixels);
    void SetWindow(TowerSize pixels, const TowerRect& safeArea);
    // Window pixels per layout unit: the reference resolution fits inside the safe area. Never zero.
    float Scale() const { return scale; }
    TowerSize WindowSize() const { return window; }

    // Computes every element's rectangle; call after changing the tree or the window.
    void Layout();

    // The topmost visible element under a window point that catches the pointer, or nullptr.
    TowerUiElement* HitTest(TowerVec2 windowPoint) const;
    // Whether a screen point (origin bottom-left, as touches report it) is over the layout.
    bool IsPointerOverLayout(TowerVec2 screenPoint) const;

    // Element templates of the layout file, for rows of lists built from data.
    void AddTemplate(std::string name, std::unique_ptr<TowerUiElement> element);
    // A copy of the named template added under parent, or nullptr for an unknown name.
    TowerUiElement* Instantiate(std::string_view templateName, TowerUiElement& parent,
                                std::string childName) const;
    bool HasTemplate(std::string_view name) const;

    // Turns text keys into the text shown; without it a key shows as itself.
    void SetTextResolver(std::function<std::string(std::string_view)> resolver) {
        textResolver = std::move(resolver);
    }
    std::string ShownText(const TowerUiElement& element) const;

    // Receives the event names of clicked buttons and toggles.
    void SetEventListener(std::function<void(std::string_view, TowerUiElement&)> listener) {
        eventListener = std::move(listener);
    }
    void SendEvent(std::string_view eventName, TowerUiElement& element) const;

  private:
    void LayoutElement(TowerUiElement& element, const TowerRect& parentRect, const TowerRect& clip);
    void LayoutChildren(TowerUiElement& element, const TowerRect& clip);
    TowerUiElement* HitTestElement(TowerUiElement& element, TowerVec2 windowPoint) const;
    TowerRect ToWindow(const TowerRect& layout) const;

    std::unique_ptr<TowerUiElement> root;
    TowerVec2 reference;
    TowerSize window{540, 960};
    TowerRect safeArea{0.0f, 0.0f, 540.0f, 960.0f};
    float scale = 1.0f;
    std::map<std::string, std::unique_ptr<TowerUiElement>, std::less<>> templates;
    std::function<std::string(std::string_view)> textResolver;
    std::function<void(std::string_view, TowerUiElement&)> eventListener;
};

// A deep copy of an element and its children (callbacks included).
std::unique_ptr<TowerUiElement> TowerUiCloneElement(const TowerUiElement& element);
