#pragma once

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
    void Update(TowerUiCanvas& canvas, const TowerInput& input, float deltaSeconds);
    // Forgets the press in progress (the screen changed, or the pressed element is about to go).
    void Reset();

    bool IsPressing() const { return isDown; }

  private:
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
    TowerUiElement* pressTarget = nullptr;
    TowerUiElement* scrollTarget = nullptr;
    bool isDragging = false;
    TowerVec2 dragVelocity;
    bool hasDragVelocity = false;
};
