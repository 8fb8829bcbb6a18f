/*
 * Draws a laid-out canvas through the renderer, walking the tree depth first so that children land
 * on top of their parents. Positions come from the windowRect and windowClip of the last layout
 * pass, which must therefore run first, while radii, line widths and font sizes are turned into
 * pixels with the canvas scale. Opacity is multiplied on the way down. Controls pick colours and
 * sprites through TowerUiCurrentLook.
 */
#include "engine/TowerUiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerRenderer.h"
#include "engine/TowerSpritePainter.h"
#include "engine/TowerTextLayout.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLook.h"

TowerUiPainter::TowerUiPainter(ITowerRenderer& r, TowerSpriteLibrary& s, ITowerFontMetrics& f)
    : renderer(r), sprites(s), fonts(f) {}

void TowerUiPainter::Draw(TowerUiCanvas& canvas) {
    // Counts the elements drawn in this pass, so it starts again from zero.
    lastDrawn = 0;
    for (const auto& child : canvas.Root().Children()) {
        DrawElement(canvas, *child, 1.0f);
    }
}

void TowerUiPainter::DrawElement(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    if (!e.isVisible) {
        return;
    }
    // Opacity passes to the children: a parent at 0.5 with a child at 0.5 shows the child at 0.25.
    // A disabled button therefore dims its label too.
    opacity *= e.alpha;
    if (!e.IsEnabled()) {
        opacity *= TowerUiButton::DISABLED_OPACITY;
    }
    if (opacity <= 0.0f || e.windowClip.IsEmpty()) {
        return;
    }
    // A toggle's checkmark shows only while it is on.
    if (e.name == "Checkmark" && e.Parent() != nullptr && e.Parent()->toggle && !e.Parent()->toggle->isOn) {
        return;
    }
    // An element without area is let through because its text or line can still have a size of its
    // own.
    const bool isOnScreen = e.windowRect.Intersects(e.windowClip) || e.windowRect.IsEmpty();
    if (isOnScreen) {
        const bool clips = e.windowRect.x < e.windowClip.x || e.windowRect.y < e.windowClip.y ||
                           e.windowRect.Right() > e.windowClip.Right() ||
                           e.windowRect.Bottom() > e.windowClip.Bottom();
        // A clip is pushed only when the box crosses the clip's edge. The same flag guards
        // PopClip, which keeps the two balanced.
        if (clips) {
            renderer.PushClip(e.windowClip);
        }
        // The parts go from back to front: background, picture, line, then text.
        if (e.rect) {
            DrawRect(canvas, e, opacity);
        }
        if (e.image) {
            DrawImage(canvas, e, opacity);
        }
        if (e.polyline) {
            DrawPolyline(canvas, e, opacity);
        }
        if (e.text) {
            DrawText(canvas, e, opacity);
        }
        if (clips) {
            renderer.PopClip();
        }
        ++lastDrawn;
    }
    // Children of a clipping viewport may still show where this element's own box does not.
    for (const auto& child : e.Children()) {
        DrawElement(canvas, *child, opacity);
    }
}

void TowerUiPainter::DrawRect(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    const TowerUiRectLook& look = *e.rect;
    const TowerUiButtonLook* state = TowerUiCurrentLook(e);
    const TowerColor color =
        (state != nullptr && state->color ? *state->color : look.color).WithAlphaScaled(opacity);
    const float radius = look.radius * canvas.Scale();
    if (color.a > 0) {
        // A radius under half a pixel would not show, so a plain rectangle is enough.
        if (radius >= 0.5f) {
            renderer.DrawRoundedRect(e.windowRect, radius, color, 0.0f);
        } else {
            renderer.FillRect(e.windowRect, color);
        }
    }
    if (look.outlineWidth > 0.0f && look.outlineColor.a > 0) {
        // At least one whole pixel, so a thin outline survives small scales: 1 unit at scale 0.4
        // rounds to 0 and is raised to 1.
        const float width = std::max(1.0f, std::round(look.outlineWidth * canvas.Scale()));
        renderer.DrawRoundedRect(e.windowRect, radius, look.outlineColor.WithAlphaScaled(opacity), width);
    }
}

void TowerUiPainter::DrawImage(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    TowerUiImageLook& look = *e.image;
    const TowerUiButtonLook* state = TowerUiCurrentLook(e);
    // The state's sprite replaces the image's own name. Comparing names first avoids resetting the
    // look, and resolving it again, on every draw.
    if (state != nullptr && state->spriteName && *state->spriteName != look.spriteName) {
        look.SetSprite(state->folder.value_or(look.folder), *state->spriteName);
    }
    // A changed generation makes the stored reference stale, so it is looked up again; otherwise
    // the earlier result is reused.
    if (look.resolvedGeneration != sprites.Generation()) {
        look.resolved = sprites.Resolve(look.folder, look.spriteName);
        look.resolvedGeneration = sprites.Generation();
    }
    TowerColor tint = look.tint;
    // A state colour goes to the rectangle when there is one, and tints the picture only when
    // there is not.
    if (state != nullptr && state->color && !e.rect) {
        tint = *state->color;
    }
    tint = tint.WithAlphaScaled(opacity);
    TowerSpritePainter painter(renderer);
    if (look.isSliced) {
        // Slice borders are atlas pixels; at scale 2 an atlas pixel is half a layout unit.
        const float atlasScale = static_cast<float>(look.resolved.scale);
        // At canvas scale 1.5 and atlas scale 2, one border pixel covers 0.75 window pixels.
        painter.DrawSliced(look.resolved, e.windowRect, tint, canvas.Scale() / atlasScale);
    } else {
        painter.DrawFilled(look.resolved, e.windowRect, tint, look.fillMethod, look.fillAmount);
    }
}

void TowerUiPainter::DrawText(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    const TowerUiTextLook& look = *e.text;
    const std::string shown = canvas.ShownText(e);
    if (shown.empty()) {
        return;
    }
    const TowerTextStyle style{look.isBold,
                               std::max(1, static_cast<int>(std::lround(look.fontSize * canvas.Scale())))};
    const TowerTextLayout layout =
        TowerTextLayout::Build(shown, style, look.isWrapping ? e.windowRect.w : 0.0f, fonts);
    const TowerColor color = look.color.WithAlphaScaled(opacity);
    // A box 40 high with text 20 high at alignY 0.5 starts the text 10 below the top. Text taller
    // than its box makes the free space negative, so when centred it sticks out evenly at both
    // ends.
    float y = e.windowRect.y + (e.windowRect.h - layout.height) * look.alignY;
    for (const auto& line : layout.lines) {
        // Lines are aligned one by one, by their own width.
        const float x = e.windowRect.x + (e.windowRect.w - line.width) * look.alignX;
        for (const auto& run : line.runs) {
            // Whole pixels keep the glyphs crisp.
            renderer.DrawText(run.text, {run.isBold, style.pixelSize}, {std::round(x + run.x), std::round(y)},
                              color);
        }
        // The unrounded height is added up, so rounding errors do not grow: a height of 20.4 from
        // 0 puts lines at 0, 20 and 41.
        y += layout.lineHeight;
    }
}

void TowerUiPainter::DrawPolyline(TowerUiCanvas& canvas, const TowerUiElement& e, float opacity) {
    const TowerUiPolylineLook& look = *e.polyline;
    const TowerColor color = look.color.WithAlphaScaled(opacity);
    if (color.a == 0 || look.points.empty()) {
        return;
    }
    const TowerRect& r = e.windowRect;
    // Points are fractions of the element's box, so (0.5, 1) is the middle of its bottom edge.
    const auto at = [&r](TowerVec2 p) { return TowerVec2{r.x + p.x * r.w, r.y + p.y * r.h}; };
    const float halfWidth = std::max(0.5f, look.width * canvas.Scale() * 0.5f);
    std::vector<TowerVertex> vertices;
    vertices.reserve(look.points.size() * 6);
    // Each segment is a quad as wide as the line, across its direction.
    for (std::size_t i = 1; i < look.points.size(); ++i) {
        const TowerVec2 a = at(look.points[i - 1]);
        const TowerVec2 b = at(look.points[i]);
        const TowerVec2 d = b - a;
        const float length = d.Length();
        // Two equal points have no direction, and the division below would be by zero.
        if (length <= 0.0f) {
            continue;
        }
        // The direction turned by a quarter and scaled to half the width: a segment along (10, 0)
        // with half width 2 gives (0, 2).
        const TowerVec2 n{-d.y / length * halfWidth, d.x / length * halfWidth};
        const TowerVertex corners[4] = {{a + n, color}, {b + n, color}, {b - n, color}, {a - n, color}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 make up the quad.
        for (const int k : {0, 1, 2, 0, 2, 3}) {
            vertices.push_back(corners[k]);
        }
    }
    if (!vertices.empty()) {
        renderer.DrawTriangles(-1, vertices);
    }
    // Square dots on the points close the joints and mark the values.
    const float dot = std::max(look.dotSize * canvas.Scale(), look.dotSize > 0.0f ? 0.0f : halfWidth * 2.0f);
    // Without a dotSize the dots are as wide as the line. A single point has no segment but still
    // gets its dot.
    for (const TowerVec2 p : look.points) {
        const TowerVec2 c = at(p);
        renderer.FillRect({c.x - dot * 0.5f, c.y - dot * 0.5f, dot, dot}, color);
    }
}
