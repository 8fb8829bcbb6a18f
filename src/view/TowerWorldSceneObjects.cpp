/*
 * Gathers the steps the world views share for making a sprite object and changing its look.
 * CreateSprite does the whole setup and returns the handle; the setters look the object up by that
 * handle each time and do nothing if it or its sprite is absent.
 */
#include "view/TowerWorldSceneObjects.h"

#include "engine/TowerScene.h"
#include "view/TowerWorldDepth.h"

TowerSceneHandle TowerWorldSceneObjects::CreateSprite(TowerScene& scene, std::string_view name,
                                                      std::string_view folder, std::string_view sprite,
                                                      TowerVec2 position, float z, TowerVec2 size,
                                                      TowerSceneHandle parent) {
    const TowerSceneHandle handle = scene.Create(name, parent);
    scene.SetSprite(handle, folder, sprite);
    scene.SetLocalPosition(handle, position);
    scene.SetDepth(handle, TowerWorldDepth::ToDrawOrder(z));
    // A size of zero both ways leaves the sprite's size alone. One positive side is enough to
    // replace both, so {2, 0} would set the height to 0.
    if (size.x > 0.0f || size.y > 0.0f) {
        scene.Find(handle)->sprite->size = size;
    }
    return handle;
}

void TowerWorldSceneObjects::SetColor(TowerScene& scene, TowerSceneHandle handle, TowerColor color) {
    if (TowerSceneObject* o = scene.Find(handle); o != nullptr && o->sprite) {
        o->sprite->color = color;
    }
}

void TowerWorldSceneObjects::SetSize(TowerScene& scene, TowerSceneHandle handle, TowerVec2 size) {
    if (TowerSceneObject* o = scene.Find(handle); o != nullptr && o->sprite) {
        o->sprite->size = size;
    }
}

void TowerWorldSceneObjects::SetFlippedX(TowerScene& scene, TowerSceneHandle handle, bool isFlipped) {
    if (TowerSceneObject* o = scene.Find(handle); o != nullptr && o->sprite) {
        o->sprite->isFlippedX = isFlipped;
    }
}

void TowerWorldSceneObjects::SetColorAndVisibility(TowerScene& scene, TowerSceneHandle handle,
                                                   TowerColor color) {
    SetColor(scene, handle, color);
    // Only alpha 0 hides the object; alpha 1 still counts as visible.
    scene.SetVisible(handle, color.a > 0);
}
