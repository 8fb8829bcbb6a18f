#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A picture in cairo's pixel layout: one 32-bit word per pixel, alpha in the top byte and the
// colours premultiplied by it. PNG files hold straight alpha; cairo converts on reading and
// writing (TowerArtPngFile).
class TowerArtImage {
  public:
    TowerArtImage() = default;
    TowerArtImage(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t At(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, std::uint32_t value) { pixels[Index(x, y)] = value; }
    std::uint32_t* Data() { return pixels.data(); }
    const std::uint32_t* Data() const { return pixels.data(); }

    static int Alpha(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }
    // The pixel as straight R, G, B, A in 0..255 (what the PNG file holds).
    std::array<int, 4> StraightAt(int x, int y) const;

    // Every pixel has alpha 255.
    bool IsOpaque() const;
    // Copies the whole source with its top-left at (x, y); the target must hold it.
    void Blit(const TowerArtImage& source, int x, int y);
    // Repeats the outermost pixels of the rectangle outward by `border` pixels on every side (and
    // the corners), so filtering at the sprite's edge never reads a neighbour.
    void ExtrudeEdges(int x, int y, int w, int h, int border);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
