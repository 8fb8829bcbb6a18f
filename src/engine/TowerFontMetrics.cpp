/*
 * Estimates text size by arithmetic alone, so a layout measured with it needs no loaded font.
 */
#include "engine/TowerFontMetrics.h"

float TowerFixedFontMetrics::MeasureWidth(std::string_view text, const TowerTextStyle& style) {
    int codePoints = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++codePoints;
        }
    }
    const float em = static_cast<float>(style.pixelSize);
    // Three code points at 20 pixels measure 30 pixels regular and 36 bold.
    return static_cast<float>(codePoints) * em * (style.isBold ? 0.6f : 0.5f);
}

float TowerFixedFontMetrics::LineHeight(const TowerTextStyle& style) {
    return static_cast<float>(style.pixelSize) * 1.25f;
}
