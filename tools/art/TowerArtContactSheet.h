#pragma once

#include <filesystem>
#include <vector>

#include "TowerArtImage.h"

class TowerArtFont;
struct TowerArtSpriteInstance;

// A review sheet: every sprite (2x) on a neutral checker with its name under it, grouped by
// folder. Very large pictures are shown shrunk to fit their cell; zoom enlarges the others pixel
// by pixel for a close look.
class TowerArtContactSheet {
  public:
    static void Write(const std::vector<const TowerArtSpriteInstance*>& sprites,
                      const std::vector<const TowerArtImage*>& images, const TowerArtFont& font,
                      const std::filesystem::path& path, int zoom = 1);
};
