#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/TowerColor.h"
#include "engine/TowerImage.h"
#include "engine/TowerRect.h"
#include "engine/TowerTextStyle.h"

// A region of a texture page drawn into a rectangle of the render target (pixels, top-left origin).
struct TowerSpriteDraw {
    int texture = -1;
    // Source region in texture pixels.
    int srcX = 0;
    int srcY = 0;
    int srcW = 0;
    int srcH = 0;
    TowerRect dest;
    TowerColor color = TOWER_COLOR_WHITE;
    bool isFlippedX = false;
    bool isFlippedY = false;
    // Every source pixel is opaque: with a white, fully opaque colour the renderer may copy without
    // blending, which the software renderer does several times faster.
    bool isOpaque = false;
};

// A corner of a textured or plain triangle list; u, v in fractions of the texture.
struct TowerVertex {
    TowerVec2 position;
    TowerColor color = TOWER_COLOR_WHITE;
    float u = 0.0f;
    float v = 0.0f;
};

// What every screen draws through. Coordinates are pixels of the render target, origin top-left.
class ITowerRenderer {
  public:
    virtual ~ITowerRenderer() = default;

    // A texture from PNG bytes (straight alpha); keepMirrored also makes a mirrored copy at once, so
    // horizontally flipped draws are plain copies. Returns -1 when the bytes are no image.
    virtual int LoadTexture(std::span<const std::uint8_t> pngBytes, bool keepMirrored) = 0;
    virtual TowerSize GetTextureSize(int texture) const = 0;

    virtual TowerSize GetOutputSize() const = 0;
    virtual void Clear(TowerColor color) = 0;
    virtual void DrawSprite(const TowerSpriteDraw& draw) = 0;
    virtual void FillRect(const TowerRect& rect, TowerColor color) = 0;
    // Corners rounded with radius pixels; outlineWidth 0 fills, above 0 draws only the edge.
    virtual void DrawRoundedRect(const TowerRect& rect, float radius, TowerColor color,
                                 float outlineWidth) = 0;
    // Triangles (three vertices each) from a texture, or plain colour with texture -1.
    virtual void DrawTriangles(int texture, std::span<const TowerVertex> vertices) = 0;
    // One line of text with its top-left corner at topLeft; the colour includes alpha.
    virtual void DrawText(std::string_view text, const TowerTextStyle& style, TowerVec2 topLeft,
                          TowerColor color) = 0;
    // Clips drawing to the intersection of rect with the clip already in force.
    virtual void PushClip(const TowerRect& rect) = 0;
    virtual void PopClip() = 0;
    virtual TowerImage ReadPixels() = 0;
    virtual void Present() = 0;
};
