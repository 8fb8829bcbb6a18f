#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/TowerColor.h"
#include "engine/TowerRect.h"
#include "engine/TowerSceneHandle.h"
#include "engine/TowerSpriteLibrary.h"
#include "engine/TowerTextStyle.h"

// The sprite a scene object shows. Sizes are world units.
struct TowerSceneSprite {
    std::string folder;
    std::string name;
    TowerColor color = TOWER_COLOR_WHITE;
    bool isFlippedX = false;
    bool isFlippedY = false;
    // Drawn size; zero takes the sprite's own size.
    TowerVec2 size;
    // Above zero, copies of the sprite repeat to the right over this length.
    float tiledLength = 0.0f;
    // Drawn 9-sliced (a sprite with slice borders): the corners keep their size at any drawn size.
    bool isSliced = false;
    // Looked up once, at the first draw after the name changed.
    TowerSpriteRef resolved;
    // The sprite library's generation it was resolved under; 0 before the first look-up.
    int resolvedGeneration = 0;
};

// A text label placed in the world; its size follows the camera's zoom.
struct TowerSceneText {
    std::string text;
    // Height of a line in world units.
    float worldHeight = 0.3f;
    bool isBold = false;
    TowerColor color = TOWER_COLOR_BLACK;
    // 0 left, 0.5 centre, 1 right of the object's position; the text's middle line sits on it.
    float alignX = 0.5f;
};

// One object of a screen's world. Reach it through TowerScene with its handle; never keep a pointer.
struct TowerSceneObject {
    std::string name;
    std::string templateName;
    TowerSceneHandle parent;
    std::vector<TowerSceneHandle> children;
    TowerVec2 localPosition;
    TowerVec2 localScale{1.0f, 1.0f};
    // Larger is drawn later (on top); equal depths keep creation order.
    int depth = 0;
    bool isVisible = true;
    std::optional<TowerSceneSprite> sprite;
    std::optional<TowerSceneText> text;
    // A box for ray tests, relative to the object's position, in its local units.
    std::optional<TowerRect> collider;
    // Creation order, for stable drawing of equal depths.
    std::uint64_t serial = 0;
};
