/*
 * Turns a sprite reference, a target rectangle and a colour into calls on the renderer. Plain,
 * sliced, tiled and horizontally filled sprites go through DrawRegion, which sends one textured
 * rectangle, while radial fills go through DrawRadial, which builds triangles. The public methods
 * catch an invalid sprite before DrawRegion, because that method reads sprite.info directly. The
 * painter keeps nothing between calls but the renderer reference, so what shows on top depends on
 * the order of the calls.
 */
#include "engine/TowerSpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/TowerRenderer.h"

void TowerSpritePainter::Draw(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color,
                              bool isFlippedX, bool isFlippedY) {
    // The placeholder takes over the caller's alpha, so a missing sprite fades together with the
    // element it belongs to.
    if (!sprite.IsValid()) {
        renderer.FillRect(dest,
                          TOWER_COLOR_MISSING_SPRITE.WithAlphaScaled(static_cast<float>(color.a) / 255.0f));
        return;
    }
    const TowerSpriteInfo& info = *sprite.info;
    DrawRegion(sprite, info.x, info.y, info.w, info.h, dest, color, isFlippedX, isFlippedY);
}

// The sprite must be valid here. The source rectangle is in pixels of the texture, not relative to
// the sprite, so callers add info.x and info.y themselves.
void TowerSpritePainter::DrawRegion(const TowerSpriteRef& sprite, int sx, int sy, int sw, int sh,
                                    const TowerRect& dest, TowerColor color, bool isFlippedX,
                                    bool isFlippedY) {
    // Slicing can produce cells without width or height, for instance when a border is 0; they end
    // here and cost no draw call.
    if (dest.IsEmpty() || sw <= 0 || sh <= 0) {
        return;
    }
    TowerSpriteDraw draw;
    draw.texture = sprite.texture;
    draw.srcX = sx;
    draw.srcY = sy;
    draw.srcW = sw;
    draw.srcH = sh;
    draw.dest = dest;
    draw.color = color;
    draw.isFlippedX = isFlippedX;
    draw.isFlippedY = isFlippedY;
    // A sprite without transparent pixels still needs blending once the tint is translucent, so
    // both conditions must hold.
    draw.isOpaque = sprite.info->isOpaque && color.a == 255;
    renderer.DrawSprite(draw);
}

void TowerSpritePainter::DrawSliced(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color,
                                    float borderScale) {
    if (!sprite.IsValid() || !sprite.info->slice) {
        Draw(sprite, dest, color);
        return;
    }
    const TowerSpriteInfo& info = *sprite.info;
    const auto [left, top, right, bottom] = *info.slice;
    // Borders shrink together when the target is smaller than the two borders.
    float k = borderScale;
    // One factor serves both axes, so corners keep their proportions. With left and right 20,
    // borderScale 2 and a width of 60, the borders would need 80, so k drops to 60 / 40 = 1.5 and
    // each border becomes 30 wide, leaving nothing for the middle. The test for a positive sum
    // keeps the division away from zero.
    if (static_cast<float>(left + right) * k > dest.w && left + right > 0) {
        k = dest.w / static_cast<float>(left + right);
    }
    // This test uses the k already reduced for the width, so the height can only shrink it
    // further.
    if (static_cast<float>(top + bottom) * k > dest.h && top + bottom > 0) {
        k = std::min(k, dest.h / static_cast<float>(top + bottom));
    }
    // Four cut positions per axis bound three columns and three rows. Source cuts stay in whole
    // texture pixels; only the target cuts are scaled by k.
    const std::array<int, 4> srcX = {info.x, info.x + left, info.x + info.w - right, info.x + info.w};
    const std::array<int, 4> srcY = {info.y, info.y + top, info.y + info.h - bottom, info.y + info.h};
    const std::array<float, 4> dstX = {dest.x, dest.x + static_cast<float>(left) * k,
                                       dest.Right() - static_cast<float>(right) * k, dest.Right()};
    const std::array<float, 4> dstY = {dest.y, dest.y + static_cast<float>(top) * k,
                                       dest.Bottom() - static_cast<float>(bottom) * k, dest.Bottom()};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            const TowerRect cell{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            DrawRegion(sprite, srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row],
                       cell, color, false, false);
        }
    }
}

void TowerSpritePainter::DrawFilled(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color,
                                    TowerFillMethod method, float amount) {
    // After clamping, a full amount takes the plain path and zero draws nothing, not even the
    // placeholder of an invalid sprite.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == TowerFillMethod::NONE || amount >= 1.0f) {
        Draw(sprite, dest, color);
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    if (!sprite.IsValid()) {
        FillColor(dest, TOWER_COLOR_MISSING_SPRITE, method, amount);
        return;
    }
    const TowerSpriteInfo& info = *sprite.info;
    if (method == TowerFillMethod::HORIZONTAL) {
        // Source and target are cut by the same share, so the image is revealed rather than
        // squeezed. The source is rounded to whole pixels and is at least 1: a 10 pixel wide
        // sprite at 0.25 gives 2.5, rounded to 3, while a 100 wide target is cut to exactly 25.
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(info.w) * amount)));
        DrawRegion(sprite, info.x, info.y, sw, info.h, {dest.x, dest.y, dest.w * amount, dest.h}, color,
                   false, false);
        return;
    }
    // Triangles take texture coordinates as fractions of the whole page, so its size is needed,
    // and a size of zero would divide by zero.
    const TowerSize page = renderer.GetTextureSize(sprite.texture);
    if (page.w <= 0 || page.h <= 0) {
        return;
    }
    const float pw = static_cast<float>(page.w);
    const float ph = static_cast<float>(page.h);
    DrawRadial(sprite.texture, dest, color, amount, static_cast<float>(info.x) / pw,
               static_cast<float>(info.y) / ph, static_cast<float>(info.x + info.w) / pw,
               static_cast<float>(info.y + info.h) / ph);
}

void TowerSpritePainter::FillColor(const TowerRect& dest, TowerColor color, TowerFillMethod method,
                                   float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == TowerFillMethod::NONE || amount >= 1.0f) {
        renderer.FillRect(dest, color);
    } else if (amount > 0.0f && method == TowerFillMethod::HORIZONTAL) {
        renderer.FillRect({dest.x, dest.y, dest.w * amount, dest.h}, color);
    } else if (amount > 0.0f) {
        // With -1 in place of a texture, the fan carries only the colour, and the coordinates are
        // mere filler.
        DrawRadial(-1, dest, color, amount, 0.0f, 0.0f, 1.0f, 1.0f);
    }
}

void TowerSpritePainter::DrawRadial(int texture, const TowerRect& dest, TowerColor color, float amount,
                                    float u0, float v0, float u1, float v1) {
    // A fan around the centre, swept clockwise from twelve o'clock; each step's end point is where the
    // ray at that angle leaves the rectangle, so the fill follows the rectangle's edges.
    const TowerVec2 centre = dest.Centre();
    // Texture coordinates follow from the position within dest, so the image stays in place while
    // the sweep grows over it.
    const auto vertexAt = [&](TowerVec2 p) {
        TowerVertex v;
        v.position = p;
        v.color = color;
        v.u = u0 + (u1 - u0) * ((p.x - dest.x) / dest.w);
        v.v = v0 + (v1 - v0) * ((p.y - dest.y) / dest.h);
        return v;
    };
    // Angle 0 points up because y grows downwards. The ray is scaled to reach the nearer of the
    // vertical and horizontal sides; a direction almost parallel to a side gets a huge distance,
    // so the other side decides.
    const auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        const float hx = dest.w * 0.5f;
        const float hy = dest.h * 0.5f;
        const float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return TowerVec2{centre.x + dx * t, centre.y + dy * t};
    };
    const float turn = 2.0f * std::numbers::pi_v<float>;
    const float sweep = amount * turn;
    // Fan steps of at most 1/32 of a turn, plus the rectangle's corners, so the edge stays straight.
    std::vector<float> angles;
    for (int k = 0; k < 32 && static_cast<float>(k) * turn / 32.0f < sweep; ++k) {
        angles.push_back(static_cast<float>(k) * turn / 32.0f);
    }
    // The angle from twelve o'clock to the top right corner; the other three follow by symmetry. A
    // square gives an eighth of a turn, a wider rectangle more. Without these points a triangle
    // would cut across the corner.
    const float corner = std::atan2(dest.w * 0.5f, dest.h * 0.5f);
    for (const float a : {corner, turn * 0.5f - corner, turn * 0.5f + corner, turn - corner}) {
        if (a < sweep) {
            angles.push_back(a);
        }
    }
    // The exact end angle closes the fan, so the fill is not rounded to a step. The corners were
    // added out of order, hence the sort.
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    std::vector<TowerVertex> vertices;
    vertices.reserve(angles.size() * 3);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner can coincide with a step and would give a triangle without area. On a square at
        // amount 0.25 there are steps 0 to 7, the corner (equal to step 4) and the end angle: ten
        // angles, but eight triangles.
        if (angles[i + 1] - angles[i] < 1e-5f) {
            continue;
        }
        vertices.push_back(vertexAt(centre));
        vertices.push_back(vertexAt(edgePoint(angles[i])));
        vertices.push_back(vertexAt(edgePoint(angles[i + 1])));
    }
    renderer.DrawTriangles(texture, vertices);
}

void TowerSpritePainter::DrawTiled(const TowerSpriteRef& sprite, const TowerRect& dest, float tileWidth,
                                   TowerColor color, bool isFlippedX) {
    if (tileWidth <= 0.0f || dest.IsEmpty()) {
        return;
    }
    // The tolerance of 0.01 keeps rounding errors in the summed x from adding a sliver of a copy
    // at the right edge.
    for (float x = dest.x; x < dest.Right() - 0.01f; x += tileWidth) {
        const float w = std::min(tileWidth, dest.Right() - x);
        const TowerRect cell{x, dest.y, w, dest.h};
        if (w >= tileWidth - 0.01f || !sprite.IsValid()) {
            Draw(sprite, cell, color, isFlippedX);
            continue;
        }
        // The last copy shows only the share of the sprite that fits.
        const TowerSpriteInfo& info = *sprite.info;
        // With a width of 100 and tiles of 40, the copies start at 0, 40 and 80, and the last has
        // room for 20. A 32 pixel wide sprite then contributes 32 * 20 / 40 = 16 pixels.
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(info.w) * w / tileWidth)));
        // A mirrored copy begins with the sprite's right side, so the cut piece is taken from
        // there.
        const int sx = isFlippedX ? info.x + info.w - sw : info.x;
        DrawRegion(sprite, sx, info.y, sw, info.h, cell, color, isFlippedX, false);
    }
}
