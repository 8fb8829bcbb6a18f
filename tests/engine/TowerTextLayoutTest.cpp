/*
 * Checks how marked-up text is split into lines and runs and how the result is measured. Strings
 * go through TowerTextLayout::Build with fixed-width metrics, so expected breaks and widths follow
 * from counting characters.
 */
#include "engine/TowerTextLayout.h"

#include <gtest/gtest.h>

#include "engine/TowerFontMetrics.h"

namespace {
// Bold runs come back in square brackets, so one comparison covers text, breaks and boldness.
std::vector<std::string> LineTexts(const TowerTextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string text;
        for (const auto& run : line.runs) {
            text += run.isBold ? "[" + run.text + "]" : run.text;
        }
        lines.push_back(text);
    }
    return lines;
}
}  // namespace

TEST(TowerTextLayout, WrapsAtWordGapsAndKeepsBoldRuns) {
    TowerFixedFontMetrics metrics;  // 10 px a character at size 20, 12 px bold
    const TowerTextStyle style{false, 20};
    // A maxWidth of 0 sets no limit. At 80, "Build an" is 8 × 10 = 80 and just fits; at 60 it does
    // not. Bold "Cost 120" is 8 × 12 = 96, within 100. A word wider than the limit stays whole.
    const struct {
        const char* markup;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"Build an office", 0.0f, {"Build an office"}},
        {"Build an office", 80.0f, {"Build an", "office"}},
        {"Build an office", 60.0f, {"Build", "an", "office"}},
        {"Unbreakable", 30.0f, {"Unbreakable"}},
        {"Cost <b>120</b> coins", 0.0f, {"Cost [120] coins"}},
        {"<b>Cost 120</b> coins", 100.0f, {"[Cost 120]", "coins"}},
        {"one\ntwo", 0.0f, {"one", "two"}},
        {"", 0.0f, {""}},
    };
    for (const auto& c : cases) {
        const TowerTextLayout layout = TowerTextLayout::Build(c.markup, style, c.maxWidth, metrics);
        EXPECT_EQ(LineTexts(layout), c.lines) << c.markup << " at " << c.maxWidth;
        EXPECT_FLOAT_EQ(layout.lineHeight, 25.0f);
    }
    const TowerTextLayout mixed = TowerTextLayout::Build("Cost <b>120</b> coins", style, 0.0f, metrics);
    ASSERT_EQ(mixed.lines[0].runs.size(), 3u);
    EXPECT_FLOAT_EQ(mixed.lines[0].runs[1].x, 50.0f) << "\"Cost \" is five plain characters";
    EXPECT_FLOAT_EQ(mixed.lines[0].runs[1].width, 36.0f);
    // The last run keeps its leading space: " coins" is six characters, 60 pixels.
    EXPECT_FLOAT_EQ(mixed.width, 50.0f + 36.0f + 60.0f);
    EXPECT_FLOAT_EQ(mixed.height, 25.0f);
    // Empty text has one empty line in the table above, yet its height is 0, not 25.
    EXPECT_FLOAT_EQ(TowerTextLayout::Build("", style, 0.0f, metrics).height, 0.0f);
    EXPECT_EQ(TowerTextLayout::PlainText("Cost <b>120</b> <i>coins</i>"), "Cost 120 <i>coins</i>")
        << "only <b> is markup";
}
