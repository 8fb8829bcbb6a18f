#pragma once

// Places an element's children one after another (a list), optionally growing the element to fit them.
struct TowerUiStack {
    bool isVertical = true;
    float spacing = 0.0f;
    float padding = 0.0f;
    // The element's height (vertical) or width (horizontal) becomes what its children need.
    bool fitsContent = false;
};
