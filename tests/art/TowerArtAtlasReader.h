#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TowerArtImage.h"

// Reads an atlas the way the game will: the index "sprites@Sx.json" and its pages.
class TowerArtAtlasReader {
  public:
    struct Entry {
        std::string folder;
        int page = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        double pivotX = 0.5;
        double pivotY = 0.5;
        bool opaque = false;
        std::optional<std::array<int, 4>> slice;
    };

    // Throws std::runtime_error when the index or a page cannot be read.
    TowerArtAtlasReader(const std::filesystem::path& folder, int scale);

    int Format() const { return format; }
    int Scale() const { return scale; }
    int PixelsPerUnit() const { return pixelsPerUnit; }
    const std::vector<std::string>& PageNames() const { return pageNames; }
    const std::vector<TowerArtImage>& Pages() const { return pages; }
    const std::map<std::string, Entry>& Sprites() const { return sprites; }

    const Entry& At(const std::string& name) const;
    // The sprite's own pixels, cut out of its page.
    TowerArtImage Picture(const std::string& name) const;

  private:
    int format = 0;
    int scale = 0;
    int pixelsPerUnit = 0;
    std::vector<std::string> pageNames;
    std::vector<TowerArtImage> pages;
    std::map<std::string, Entry> sprites;
};
