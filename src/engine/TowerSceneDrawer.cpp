/*
 * Draws the visible sprites and texts of a scene through a camera, and finds the colliders under a
 * screen point. Draw sorts the objects back to front and takes each one's world position and
 * scale; DrawSprite and DrawText turn these into a window rectangle, drop it if it misses the
 * target, and pass the rest on to the painter or renderer. HitTest uses the same sort in reverse,
 * so what is drawn on top is also hit first.
 */
#include "engine/TowerSceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerRenderer.h"
#include "engine/TowerScreenCoords.h"
#include "engine/TowerSpritePainter.h"

namespace {
// Sorts visible objects by depth, then creation order.
std::vector<TowerSceneHandle> DrawOrder(const TowerScene& scene) {
    std::vector<TowerSceneHandle> handles;
    for (const auto h : scene.LiveHandles()) {
        const TowerSceneObject* o = scene.Find(h);
        // Objects with only a collider are listed for HitTest; Draw passes over them without
        // counting them.
        if ((o->sprite || o->text || o->collider) && scene.IsVisibleInHierarchy(h)) {
            handles.push_back(h);
        }
    }
    std::sort(handles.begin(), handles.end(), [&](TowerSceneHandle a, TowerSceneHandle b) {
        const TowerSceneObject* oa = scene.Find(a);
        const TowerSceneObject* ob = scene.Find(b);
        // Serials are unique within a scene, so the order is total and objects of equal depth do
        // not swap between frames.
        return oa->depth != ob->depth ? oa->depth < ob->depth : oa->serial < ob->serial;
    });
    return handles;
}

// A world rectangle (bottom-left corner) as window pixels of the camera's target.
TowerRect WorldToWindow(const TowerCamera& camera, const TowerRect& world) {
    const TowerVec2 a = camera.WorldToScreen({world.x, world.y});
    const TowerVec2 b = camera.WorldToScreen({world.Right(), world.Bottom()});
    // Two opposite corners are enough; min and abs give a positive size whichever way the axes
    // run.
    const TowerRect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return TowerScreenCoords::ScreenRectToWindow(screen, static_cast<float>(camera.ScreenSize().h));
}
}  // namespace

TowerSceneDrawer::TowerSceneDrawer(ITowerRenderer& r, TowerSpriteLibrary& s, ITowerFontMetrics& f)
    : renderer(r), sprites(s), fonts(f) {}

void TowerSceneDrawer::Draw(TowerScene& scene, const TowerCamera& camera) {
    // Reset before the early return, so an empty target reports 0 for both. An object with a
    // sprite and a text can count twice.
    lastDrawn = 0;
    lastCulled = 0;
    const TowerSize size = camera.ScreenSize();
    if (size.w <= 0 || size.h <= 0) {
        return;
    }
    const TowerRect target{0.0f, 0.0f, static_cast<float>(size.w), static_cast<float>(size.h)};
    order = DrawOrder(scene);
    for (const auto h : order) {
        TowerSceneObject& o = *scene.Find(h);
        const TowerVec2 position = scene.WorldPosition(h);
        const TowerVec2 scale = scene.WorldScale(h);
        if (o.sprite) {
            DrawSprite(o, position, scale, camera, target);
        }
        if (o.text && !o.text->text.empty()) {
            DrawText(o, position, scale, camera, target);
        }
    }
}

void TowerSceneDrawer::DrawSprite(TowerSceneObject& o, TowerVec2 position, TowerVec2 scale,
                                  const TowerCamera& camera, const TowerRect& target) {
    TowerSceneSprite& s = *o.sprite;
    // The resolved sprite is cached in the object and looked up again only when the library's
    // generation moves on or SetSprite has reset it.
    if (s.resolvedGeneration != sprites.Generation()) {
        s.resolved = sprites.Resolve(s.folder, s.name);
        s.resolvedGeneration = sprites.Generation();
    }
    const TowerVec2 natural = s.resolved.WorldSize();
    // Each axis falls back to the natural size on its own when its set size is 0 or less. The sign
    // of the scale is dropped here and returns as a flip below.
    const TowerVec2 tile{(s.size.x > 0.0f ? s.size.x : natural.x) * std::abs(scale.x),
                         (s.size.y > 0.0f ? s.size.y : natural.y) * std::abs(scale.y)};
    TowerVec2 pivot = s.resolved.info != nullptr ? s.resolved.info->pivot : TowerVec2{0.5f, 0.5f};
    // A flipped sprite under a mirrored scale is flipped twice, which cancels out.
    const bool flipX = s.isFlippedX != (scale.x < 0.0f);
    const bool flipY = s.isFlippedY != (scale.y < 0.0f);
    if (flipX) {
        // The pivot must stay on the same spot of the picture, so 0.25 from the left becomes 0.75
        // when mirrored.
        pivot.x = 1.0f - pivot.x;
    }
    if (flipY) {
        pivot.y = 1.0f - pivot.y;
    }
    const float width = s.tiledLength > 0.0f ? s.tiledLength * std::abs(scale.x) : tile.x;
    // The pivot is measured on one tile even for a tiled run, so changing the run's length moves
    // its right end and leaves the left one in place.
    const TowerRect world{position.x - pivot.x * tile.x, position.y - pivot.y * tile.y, width, tile.y};
    const TowerRect window = WorldToWindow(camera, world);
    if (!window.Intersects(target)) {
        ++lastCulled;
        return;
    }
    ++lastDrawn;
    TowerSpritePainter painter(renderer);
    if (s.tiledLength > 0.0f) {
        const float tileWindowWidth = tile.x * camera.PixelsPerUnit();
        // Tiles wholly left of the target are skipped, not drawn off screen.
        TowerRect visible = window;
        if (visible.x < 0.0f && tileWindowWidth > 0.0f) {
            // Whole tiles are skipped so the pattern does not shift. With tiles of 100 pixels and
            // a run from -250 to 750, 200 are skipped and the run starts at -50 with width 800.
            const float skipped = std::floor(-visible.x / tileWindowWidth) * tileWindowWidth;
            visible.x += skipped;
            visible.w -= skipped;
        }
        // Cuts the run beyond the right edge but leaves one tile to spare for the partly visible
        // one. In a target 400 wide, the run above shrinks to 400 + 50 + 100 = 550.
        visible.w = std::min(visible.w, target.Right() - visible.x + tileWindowWidth);
        visible.w = std::min(visible.w, window.Right() - visible.x);
        painter.DrawTiled(s.resolved, visible, tileWindowWidth, s.color, flipX);
        return;
    }
    if (s.isSliced) {
        // Slice borders are atlas pixels: at the camera's zoom one atlas pixel covers this many pixels.
        painter.DrawSliced(s.resolved, window, s.color, camera.PixelsPerUnit() / s.resolved.pixelsPerUnit);
        return;
    }
    painter.Draw(s.resolved, window, s.color, flipX, flipY);
}

void TowerSceneDrawer::DrawText(const TowerSceneObject& o, TowerVec2 position, TowerVec2 scale,
                                const TowerCamera& camera, const TowerRect& target) {
    const TowerSceneText& t = *o.text;
    // A text 0.5 units high at scale 1 and 64 pixels per unit gets size 32. A mirrored scale does
    // not mirror the text.
    const int pixelSize =
        static_cast<int>(std::lround(t.worldHeight * std::abs(scale.y) * camera.PixelsPerUnit()));
    // Too small to read, or absurdly large when zoomed far in: nothing is drawn.
    if (pixelSize < 4 || pixelSize > 512) {
        ++lastCulled;
        return;
    }
    const TowerTextStyle style{t.isBold, pixelSize};
    const float width = fonts.MeasureWidth(t.text, style);
    const float height = fonts.LineHeight(style);
    const TowerVec2 anchor = TowerScreenCoords::ScreenToWindow(camera.WorldToScreen(position),
                                                               static_cast<float>(camera.ScreenSize().h));
    // alignX is the share of the width left of the anchor: 0 starts there, 0.5 centres and 1 ends
    // there. Vertically the line is centred on the anchor.
    const TowerRect window{anchor.x - width * t.alignX, anchor.y - height * 0.5f, width, height};
    if (!window.Intersects(target)) {
        ++lastCulled;
        return;
    }
    ++lastDrawn;
    // The corner is rounded to whole pixels so that glyphs do not land between them.
    renderer.DrawText(t.text, style, {std::round(window.x), std::round(window.y)}, t.color);
}

std::vector<TowerSceneHandle> TowerSceneDrawer::HitTest(const TowerScene& scene, const TowerCamera& camera,
                                                        TowerVec2 screenPoint) {
    std::vector<TowerSceneHandle> hits;
    // Hidden objects are missing from this order, so they cannot be hit. It is built afresh and
    // leaves the list from the last Draw alone.
    for (const auto h : DrawOrder(scene)) {
        const auto box = scene.WorldCollider(h);
        if (box && camera.RayHitsBox(screenPoint, *box)) {
            hits.push_back(h);
        }
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}
