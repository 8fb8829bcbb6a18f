#pragma once

#include <string>

#include "engine/TowerImage.h"

// Writes read-back pixels as a PNG file.
class TowerSdlScreenshot {
  public:
    // False (with SDL's reason in error) when the file cannot be written.
    static bool SavePng(const TowerImage& image, const std::string& path, std::string& error);
};
