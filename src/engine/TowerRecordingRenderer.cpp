/*
 * Turns each drawing and clipping call into one entry appended to draws, so a test can check what
 * was asked for and in what order. An entry's kind tells which of its fields were filled in; the
 * others keep their defaults. Clips are recorded but not applied to later entries, and nothing
 * here empties draws between frames.
 */
#include "engine/TowerRecordingRenderer.h"

int TowerRecordingRenderer::LoadTexture(std::span<const std::uint8_t> pngBytes, bool keepMirrored) {
    if (pngBytes.empty()) {
        // A failed load takes no number, so the next successful one continues the sequence without
        // a gap.
        return -1;
    }
    // The bytes are not decoded, so any non-empty input counts as an image.
    mirroredTextures.push_back(keepMirrored);
    // The vector's length doubles as the texture counter: the first load makes the size 1 and
    // returns 0.
    return static_cast<int>(mirroredTextures.size()) - 1;
}

TowerSize TowerRecordingRenderer::GetTextureSize(int texture) const {
    if (texture < 0 || texture >= static_cast<int>(mirroredTextures.size())) {
        return {};
    }
    // Read at call time, so changing textureSize also changes what textures loaded earlier report.
    return textureSize;
}

void TowerRecordingRenderer::Clear(TowerColor color) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::CLEAR;
    d.color = color;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::DrawSprite(const TowerSpriteDraw& draw) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::SPRITE;
    // The common fields are filled as well as sprite, so checks on position or colour work alike
    // for different kinds.
    d.rect = draw.dest;
    d.color = draw.color;
    d.texture = draw.texture;
    d.sprite = draw;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::FillRect(const TowerRect& rect, TowerColor color) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::FILL_RECT;
    d.rect = rect;
    d.color = color;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::DrawRoundedRect(const TowerRect& rect, float radius, TowerColor color,
                                             float outlineWidth) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::ROUNDED_RECT;
    d.rect = rect;
    d.color = color;
    d.radius = radius;
    d.outlineWidth = outlineWidth;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::DrawTriangles(int texture, std::span<const TowerVertex> vertices) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::TRIANGLES;
    d.texture = texture;
    // The span does not own its vertices, so they are copied to outlive the call.
    d.vertices.assign(vertices.begin(), vertices.end());
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::DrawText(std::string_view text, const TowerTextStyle& style, TowerVec2 topLeft,
                                      TowerColor color) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::TEXT;
    d.text = std::string(text);
    d.style = style;
    // Only the position is known: text is not measured here, so width and height stay 0.
    d.rect = {topLeft.x, topLeft.y, 0.0f, 0.0f};
    d.color = color;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::PushClip(const TowerRect& rect) {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::PUSH_CLIP;
    d.rect = rect;
    draws.push_back(std::move(d));
}

void TowerRecordingRenderer::PopClip() {
    TowerRecordedDraw d;
    d.kind = TowerRecordedDraw::Kind::POP_CLIP;
    draws.push_back(std::move(d));
}

// Returns copies in call order; draws recorded later do not show up in them.
std::vector<TowerRecordedDraw> TowerRecordingRenderer::OfKind(TowerRecordedDraw::Kind kind) const {
    std::vector<TowerRecordedDraw> result;
    for (const auto& d : draws) {
        if (d.kind == kind) {
            result.push_back(d);
        }
    }
    return result;
}
