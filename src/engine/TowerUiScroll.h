#pragma once

#include <string>

#include "engine/TowerVec2.h"

class TowerUiElement;

// A scroll view: its viewport clips, its content (bigger than the viewport) moves under a drag and
// glides on after it, slowing down, never past either end.
struct TowerUiScroll {
    bool isVertical = true;
    bool isHorizontal = false;
    // Paths below the scroll view element.
    std::string viewportPath = "Viewport";
    std::string contentPath = "Viewport/Content";
    // How far the content has moved, layout units; positive moves the content up or left.
    TowerVec2 offset;
    // Layout units per second while gliding.
    TowerVec2 velocity;
    bool isDragging = false;
    // Share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Set by the layout pass.
    TowerVec2 maxOffset;
    TowerUiElement* viewport = nullptr;
    TowerUiElement* content = nullptr;
};
