#pragma once

#include <filesystem>
#include <vector>

#include "TowerArtImage.h"

struct TowerArtSpriteInstance;

// Writes one scale's atlas: pages "sprites@Sx_N.png" and the index "sprites@Sx.json"
// (format 1; rectangles in pixels of that scale, top-left origin; pivots from the bottom-left).
class TowerArtAtlasWriter {
  public:
    // Sprites and their pictures at this scale, in the same order. Returns the number of pages.
    static int Write(const std::vector<const TowerArtSpriteInstance*>& sprites,
                     const std::vector<TowerArtImage>& images, int scale,
                     const std::filesystem::path& folder);

    static std::string IndexFileName(int scale);
    static std::string PageFileName(int scale, int page);
};
