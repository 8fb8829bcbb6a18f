#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TowerTextStyle.h"

class ITowerFontMetrics;

// A piece of a line in one weight, x from the line's left edge.
struct TowerTextRun {
    std::string text;
    bool isBold = false;
    float x = 0.0f;
    float width = 0.0f;
};

struct TowerTextLine {
    std::vector<TowerTextRun> runs;
    float width = 0.0f;
};

// Text with simple markup (<b>bold</b>, '\n' for a new line) set into lines, wrapped at word gaps
// to a width.
struct TowerTextLayout {
    std::vector<TowerTextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;

    // maxWidth 0 or less: no wrapping. A word wider than maxWidth stays whole on its own line.
    static TowerTextLayout Build(std::string_view markup, const TowerTextStyle& style, float maxWidth,
                                 ITowerFontMetrics& metrics);
    // The text a reader sees: markup removed, lines joined by '\n'.
    static std::string PlainText(std::string_view markup);
};
