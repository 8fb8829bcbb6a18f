#pragma once

#include <string_view>

#include "engine/TowerTextStyle.h"

// Font measurements the text layout needs; the SDL side answers from the real fonts.
class ITowerFontMetrics {
  public:
    virtual ~ITowerFontMetrics() = default;
    // Advance width of a UTF-8 run in pixels.
    virtual float MeasureWidth(std::string_view text, const TowerTextStyle& style) = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(const TowerTextStyle& style) = 0;
};

// Every character (UTF-8 code point) 0.5 em wide, bold 0.6 em; lines 1.25 em. Tests use it.
class TowerFixedFontMetrics final : public ITowerFontMetrics {
  public:
    float MeasureWidth(std::string_view text, const TowerTextStyle& style) override;
    float LineHeight(const TowerTextStyle& style) override;
};
