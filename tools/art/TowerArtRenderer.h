#pragma once

#include "TowerArtImage.h"

class TowerArtLibrary;
struct TowerArtSpriteInstance;

// Draws a sprite from its vector description at 1x or 2x (or any whole scale): the same
// description gives crisp pictures at every scale, never an upscale.
class TowerArtRenderer {
  public:
    static TowerArtImage Render(const TowerArtLibrary& library, const TowerArtSpriteInstance& sprite,
                                int scale);
};
