#pragma once

#include <string>
#include <vector>

#include "engine/TowerRenderer.h"

// What a test double renderer was asked to draw, one entry per call.
struct TowerRecordedDraw {
    enum class Kind { CLEAR, SPRITE, FILL_RECT, ROUNDED_RECT, TRIANGLES, TEXT, PUSH_CLIP, POP_CLIP };
    Kind kind = Kind::CLEAR;
    TowerRect rect;
    TowerColor color;
    int texture = -1;
    TowerSpriteDraw sprite;
    std::string text;
    TowerTextStyle style;
    float radius = 0.0f;
    float outlineWidth = 0.0f;
    std::vector<TowerVertex> vertices;
};

// Records every call instead of drawing; textures are numbered in load order with a chosen size.
class TowerRecordingRenderer final : public ITowerRenderer {
  public:
    explicit TowerRecordingRenderer(TowerSize output = {540, 960}) : outputSize(output) {}

    int LoadTexture(std::span<const std::uint8_t> pngBytes, bool keepMirrored) override;
    TowerSize GetTextureSize(int texture) const override;
    TowerSize GetOutputSize() const override { return outputSize; }
    void Clear(TowerColor color) override;
    void DrawSprite(const TowerSpriteDraw& draw) override;
    void FillRect(const TowerRect& rect, TowerColor color) override;
    void DrawRoundedRect(const TowerRect& rect, float radius, TowerColor color, float outlineWidth) override;
    void DrawTriangles(int texture, std::span<const TowerVertex> vertices) override;
    void DrawText(std::string_view text, const TowerTextStyle& style, TowerVec2 topLeft,
                  TowerColor color) override;
    void PushClip(const TowerRect& rect) override;
    void PopClip() override;
    TowerImage ReadPixels() override { return {outputSize.w, outputSize.h, {}}; }
    void Present() override { ++presentCount; }

    // The recorded calls of one kind.
    std::vector<TowerRecordedDraw> OfKind(TowerRecordedDraw::Kind kind) const;

    TowerSize outputSize;
    // Size every loaded texture reports.
    TowerSize textureSize = {256, 256};
    std::vector<TowerRecordedDraw> draws;
    std::vector<bool> mirroredTextures;
    int presentCount = 0;
};
