#include "engine/TowerUiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerRenderer.h"
#include "engine/TowerSpritePainter.h"
#include "engine/TowerTextLayout.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLook.h"

TowerUiPainter::TowerUiPainter(ITowerRenderer& r, TowerSpriteLibrary& s, ITowerFontMetrics& f)
    : renderer(r), sprites(s), fonts(f) {}

void TowerUiPainter::Draw(TowerUiCanvas& canvas) {
    lastDrawn = 0;
    for (const auto& child : canvas.Root().Children()) {
        DrawElement(canvas, *child, 1.0f);
    }
}

void TowerUiPainter::DrawElement(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    if (!e.isVisible) {
        return;
    }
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
    const bool isOnScreen = e.windowRect.Intersects(e.windowClip) || e.windowRect.IsEmpty();
    if (isOnScreen) {
        const bool clips = e.windowRect.x < e.windowClip.x || e.windowRect.y < e.windowClip.y ||
                           e.windowRect.Right() > e.windowClip.Right() ||
                           e.windowRect.Bottom() > e.windowClip.Bottom();
        if (clips) {
            renderer.PushClip(e.windowClip);
        }
        if (e.rect) {
            DrawRect(canvas, e, opacity);
        }
        if (e.image) {
            DrawImage(canvas, e, opacity);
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
        if (radius >= 0.5f) {
            renderer.DrawRoundedRect(e.windowRect, radius, color, 0.0f);
        } else {
            renderer.FillRect(e.windowRect, color);
        }
    }
    if (look.outlineWidth > 0.0f && look.outlineColor.a > 0) {
        const float width = std::max(1.0f, std::round(look.outlineWidth * canvas.Scale()));
        renderer.DrawRoundedRect(e.windowRect, radius, look.outlineColor.WithAlphaScaled(opacity), width);
    }
}

void TowerUiPainter::DrawImage(TowerUiCanvas& canvas, TowerUiElement& e, float opacity) {
    TowerUiImageLook& look = *e.image;
    const TowerUiButtonLook* state = TowerUiCurrentLook(e);
    if (state != nullptr && state->spriteName && *state->spriteName != look.spriteName) {
        look.SetSprite(state->folder.value_or(look.folder), *state->spriteName);
    }
    if (look.resolvedGeneration != sprites.Generation()) {
        look.resolved = sprites.Resolve(look.folder, look.spriteName);
        look.resolvedGeneration = sprites.Generation();
    }
    TowerColor tint = look.tint;
    if (state != nullptr && state->color && !e.rect) {
        tint = *state->color;
    }
    tint = tint.WithAlphaScaled(opacity);
    TowerSpritePainter painter(renderer);
    if (look.isSliced) {
        // Slice borders are atlas pixels; at scale 2 an atlas pixel is half a layout unit.
        const float atlasScale = static_cast<float>(look.resolved.scale);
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
    float y = e.windowRect.y + (e.windowRect.h - layout.height) * look.alignY;
    for (const auto& line : layout.lines) {
        const float x = e.windowRect.x + (e.windowRect.w - line.width) * look.alignX;
        for (const auto& run : line.runs) {
            // Whole pixels keep the glyphs crisp.
            renderer.DrawText(run.text, {run.isBold, style.pixelSize}, {std::round(x + run.x), std::round(y)},
                              color);
        }
        y += layout.lineHeight;
    }
}
