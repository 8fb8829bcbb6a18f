#include <gtest/gtest.h>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerSpriteLibrary.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiPainter.h"
#include "platform/TowerDebugLog.h"

namespace {

struct PolylineScreen {
    explicit PolylineScreen(TowerSize window) {
        canvas.SetWindow(window);
        TowerUiElement& plot = canvas.Root().AddChild("Plot", TowerUiElementKind::CONTAINER);
        plot.anchorMin = plot.anchorMax = plot.pivot = {0.0f, 0.0f};
        plot.offset = {100.0f, 200.0f};
        plot.size = {200.0f, 100.0f};
        plot.polyline.emplace();
        line = &*plot.polyline;
        line->color = {0x3C, 0x8D, 0xDE, 0xFF};
        line->width = 4.0f;
        canvas.Layout();
    }
    void Draw() {
        renderer.draws.clear();
        painter.Draw(canvas);
    }

    TowerUiCanvas canvas;
    TowerUiPolylineLook* line = nullptr;
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerSpriteLibrary sprites{renderer, log};
    TowerFixedFontMetrics fonts;
    TowerUiPainter painter{renderer, sprites, fonts};
};

}  // namespace

TEST(TowerUiPolyline, EachSegmentIsAQuadAsWideAsTheLineBetweenItsPointsInTheElement) {
    PolylineScreen s({540, 960});
    // Fractions of the element: from its left middle to its right top, then down to its bottom right.
    s.line->points = {{0.0f, 0.5f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    s.Draw();
    const auto triangles = s.renderer.OfKind(TowerRecordedDraw::Kind::TRIANGLES);
    ASSERT_EQ(triangles.size(), 1u) << "one batch for the whole line";
    ASSERT_EQ(triangles[0].vertices.size(), 12u) << "two triangles per segment";
    EXPECT_EQ(triangles[0].texture, -1);
    // The second segment runs straight down x = 300 from y 200 to 300: its quad spans x 298..302.
    float minX = 1e9f;
    float maxX = -1e9f;
    for (std::size_t i = 6; i < 12; ++i) {
        const TowerVertex& v = triangles[0].vertices[i];
        EXPECT_EQ(v.color, s.line->color);
        EXPECT_TRUE(v.position.y == 200.0f || v.position.y == 300.0f) << v.position.y;
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(minX, 298.0f);
    EXPECT_FLOAT_EQ(maxX, 302.0f);
    // Every point gets a dot, so the joints close.
    EXPECT_EQ(s.renderer.OfKind(TowerRecordedDraw::Kind::FILL_RECT).size(), 3u);
}

TEST(TowerUiPolyline, ALoneValueStillShowsAndTheLineScalesWithTheCanvas) {
    const struct {
        const char* name;
        TowerSize window;
        float dotSize;
        std::size_t vertices;
        float dotPixels;
    } cases[] = {
        // A single point draws no segment, only its dot, which is as wide as the line without a size.
        {"one point, phone", {540, 960}, 0.0f, 0, 4.0f},
        {"one point with a dot size", {540, 960}, 7.0f, 0, 7.0f},
        // At twice the reference the dot is twice as wide.
        {"one point, tablet", {1080, 1920}, 7.0f, 0, 14.0f},
    };
    for (const auto& c : cases) {
        PolylineScreen s(c.window);
        s.line->points = {{0.5f, 0.5f}};
        s.line->dotSize = c.dotSize;
        s.Draw();
        EXPECT_TRUE(s.renderer.OfKind(TowerRecordedDraw::Kind::TRIANGLES).empty()) << c.name;
        const auto dots = s.renderer.OfKind(TowerRecordedDraw::Kind::FILL_RECT);
        ASSERT_EQ(dots.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(dots[0].rect.w, c.dotPixels) << c.name;
        EXPECT_FLOAT_EQ(dots[0].rect.x + dots[0].rect.w / 2.0f, s.canvas.Find("Plot")->windowRect.Centre().x)
            << c.name;
    }
    PolylineScreen hidden({540, 960});
    hidden.line->points = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    hidden.line->color.a = 0;
    hidden.Draw();
    EXPECT_TRUE(hidden.renderer.draws.empty()) << "a transparent line draws nothing";
}
