/*
 * Trims a sprite draw to a target rectangle by handling the horizontal and vertical axes
 * separately. Clip splits the draw into two Axis values, ClipAxis narrows the source and
 * destination range of each, and the results are joined into a copy of the draw. If either axis
 * has no overlap, there is nothing to draw.
 */
#include "engine/TowerSpriteDrawClipper.h"

#include <algorithm>
#include <cmath>

namespace {
struct Axis {
    float destStart;
    float destLength;
    int srcStart;
    int srcLength;
};

// One axis of the cut; false when nothing of it is inside.
bool ClipAxis(Axis& a, float boundStart, float boundEnd, bool isFlipped, float maxSpill) {
    const float visibleStart = std::max(a.destStart, boundStart);
    const float visibleEnd = std::min(a.destStart + a.destLength, boundEnd);
    // Merely touching a bound counts as outside, as does a zero or negative destination length.
    // The source check also keeps a zero out of the divisor below.
    if (visibleEnd <= visibleStart || a.srcLength <= 0) {
        return false;
    }
    if (visibleStart == a.destStart && visibleEnd == a.destStart + a.destLength) {
        return true;
    }
    const float perTexel = a.destLength / static_cast<float>(a.srcLength);
    // Rounds outward to whole texels. With destStart -10, destLength 80, 20 texels and bounds 0 to
    // 50, perTexel is 4, first is 2 and last is 15, giving start -2 and length 52. From srcStart
    // 0, a plain draw then reads from texel 2 and a flipped one from 20 - 15 = 5.
    const int first =
        std::clamp(static_cast<int>(std::floor((visibleStart - a.destStart) / perTexel)), 0, a.srcLength - 1);
    const int last = std::clamp(static_cast<int>(std::ceil((visibleEnd - a.destStart) / perTexel)), first + 1,
                                a.srcLength);
    float start = a.destStart + static_cast<float>(first) * perTexel;
    float length = static_cast<float>(last - first) * perTexel;
    if (perTexel > maxSpill || perTexel < 1.0f) {
        start = visibleStart;
        length = visibleEnd - visibleStart;
    }
    // A mirrored axis reads its texels from the other end.
    a.srcStart = isFlipped ? a.srcStart + a.srcLength - last : a.srcStart + first;
    // Has to follow the srcStart step, which needs the old length when flipped.
    a.srcLength = last - first;
    a.destStart = start;
    a.destLength = length;
    return true;
}
}  // namespace

std::optional<TowerSpriteDraw> TowerSpriteDrawClipper::Clip(const TowerSpriteDraw& draw,
                                                            const TowerRect& target, float maxSpillPixels) {
    Axis x{draw.dest.x, draw.dest.w, draw.srcX, draw.srcW};
    Axis y{draw.dest.y, draw.dest.h, draw.srcY, draw.srcH};
    if (!ClipAxis(x, target.x, target.Right(), draw.isFlippedX, maxSpillPixels) ||
        !ClipAxis(y, target.y, target.Bottom(), draw.isFlippedY, maxSpillPixels)) {
        return std::nullopt;
    }
    TowerSpriteDraw clipped = draw;
    clipped.srcX = x.srcStart;
    clipped.srcW = x.srcLength;
    clipped.srcY = y.srcStart;
    clipped.srcH = y.srcLength;
    clipped.dest = {x.destStart, y.destStart, x.destLength, y.destLength};
    return clipped;
}
