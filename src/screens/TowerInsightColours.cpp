/*
 * Maps an insight class to a frame colour, and derives the floor wash from that same colour, so
 * the two share a hue.
 */
#include "screens/TowerInsightColours.h"

namespace {

// 102 of 255, or 40 percent opaque.
constexpr std::uint8_t WASH_ALPHA = 0x66;

}  // namespace

TowerColor TowerInsightColours::FrameOf(TowerInsightColourClass colourClass) {
    switch (colourClass) {
        case TowerInsightColourClass::INSIGHT_GOOD:
            return {0x4C, 0xAF, 0x50, 0xFF};
        case TowerInsightColourClass::INSIGHT_BUSY:
            return {0xF4, 0xB4, 0x00, 0xFF};
        case TowerInsightColourClass::INSIGHT_POOR:
            return {0xE5, 0x39, 0x35, 0xFF};
        case TowerInsightColourClass::INSIGHT_UNREACHABLE:
            return {0x6B, 0x4F, 0xA0, 0xFF};
        case TowerInsightColourClass::INSIGHT_NO_DATA:
            break;
    }
    return {0, 0, 0, 0};
}

TowerColor TowerInsightColours::WashOf(TowerInsightColourClass colourClass) {
    TowerColor colour = FrameOf(colourClass);
    // A transparent frame colour stays transparent; giving it the wash's alpha would paint floors
    // without data in a dark tint.
    if (colour.a != 0) {
        colour.a = WASH_ALPHA;
    }
    return colour;
}
