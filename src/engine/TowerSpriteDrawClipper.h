#pragma once

#include <optional>

#include "engine/TowerRect.h"
#include "engine/TowerRenderer.h"

// Cuts a sprite draw down to the part inside the target. A renderer that scales a copy reaching past
// its target may first scale the whole copy into a scratch image (SDL's software renderer does), so a
// sprite magnified far beyond the screen (the sky when zoomed in) would cost many screenfuls.
//
// The source is cut at whole texels, so the part kept is drawn exactly where it would have been; it
// may reach past the target by less than one texel. Where one texel covers more than
// maxSpillPixels, or less than one pixel, the kept part is instead fitted to the target: the error is
// under one texel then, at the target's edge only.
class TowerSpriteDrawClipper {
  public:
    static constexpr float DEFAULT_MAX_SPILL_PIXELS = 8.0f;

    // Nothing when no part of the draw lies inside the target.
    static std::optional<TowerSpriteDraw> Clip(const TowerSpriteDraw& draw, const TowerRect& target,
                                               float maxSpillPixels = DEFAULT_MAX_SPILL_PIXELS);
};
