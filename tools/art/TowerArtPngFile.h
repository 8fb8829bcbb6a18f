#pragma once

#include <filesystem>

#include "TowerArtImage.h"

// PNG files through cairo: written as 8-bit RGBA with straight alpha (cairo turns its
// premultiplied pixels back into straight ones), read back into premultiplied pixels.
class TowerArtPngFile {
  public:
    // Throws TowerArtError naming the file when it cannot be written.
    static void Write(const TowerArtImage& image, const std::filesystem::path& path);
    // Throws TowerArtError naming the file when it cannot be read.
    static TowerArtImage Read(const std::filesystem::path& path);
};
