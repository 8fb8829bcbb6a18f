#pragma once

#include <string>

#include "engine/TowerVec2.h"

class TowerInput;
class TowerUiCanvas;
class TowerUiElement;

// Drives a canvas's controls from the pointer (the first touch, or else the left mouse button):
// buttons and toggles click when pressed and released over them, scroll views follow a drag and glide
// on after it. A drag that starts on a button inside a scroll view scrolls and cancels the press.
class TowerUiPointer {
  public:
    // Movement (window pixels per layout unit × this) before a press on a scroll view becomes a drag.
    static constexpr float DRAG_THRESHOLD_UNITS = 10.0f;
    // Below this speed (layout units per second) a glide stops.
    static constexpr float MIN_GLIDE_SPEED = 1.0f;

    // Call once per frame after the canvas's layout pass; the next layout pass shows the new offsets.
    // The pressed and scrolled elements are remembered by path, so screens may rebuild their lists
    // (even from a click's callback) without leaving the pointer with an element that is gone.
    void Update(TowerUiCanvas& canvas, const TowerInput& input, float deltaSeconds);
    // Forgets the press in progress.
    void Reset(TowerUiCanvas& canvas);

    bool IsPressing() const { return isDown; }

  private:
    TowerUiElement* PressTarget(const TowerUiCanvas& canvas) const;
    TowerUiElement* ScrollTarget(const TowerUiCanvas& canvas) const;
    void Begin(TowerUiCanvas& canvas, TowerVec2 windowPoint);
    // deltaSeconds 0 moves without measuring the speed.
    void Move(TowerUiCanvas& canvas, TowerVec2 windowPoint, float deltaSeconds);
    void End(TowerUiCanvas& canvas, TowerVec2 windowPoint);
    void Glide(TowerUiElement& element, float deltaSeconds);
    void GlideAll(TowerUiElement& element, float deltaSeconds);
    static void Click(TowerUiCanvas& canvas, TowerUiElement& element);
    static bool IsUnder(const TowerUiElement* ancestor, const TowerUiElement* element);

    bool isDown = false;
    TowerVec2 start;
    TowerVec2 last;
    // Paths of the control under the press and of the scroll view around it; empty for none.
    std::string pressPath;
    std::string scrollPath;
    bool isDragging = false;
    TowerVec2 dragVelocity;
    bool hasDragVelocity = false;
};
