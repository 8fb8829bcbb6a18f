/*
 * Works on pixels stored row by row in one array, with coordinates that callers must keep inside
 * the picture, as nothing here checks them.
 */
#include "TowerArtImage.h"

#include <algorithm>

// Zero words are transparent black. Both sides are widened before multiplying, so the product is
// not computed in int.
TowerArtImage::TowerArtImage(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {}

// Undoes the premultiplying, rounded to nearest: a channel of 64 at alpha 128 gives (64 * 255 +
// 64) / 128 = 128. Alpha 0 returns early to avoid dividing by zero.
std::array<int, 4> TowerArtImage::StraightAt(int x, int y) const {
    const std::uint32_t p = At(x, y);
    const int a = Alpha(p);
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    const auto channel = [&](int shift) {
        const int premultiplied = static_cast<int>((p >> shift) & 0xFFu);
        return std::min(255, (premultiplied * 255 + a / 2) / a);
    };
    return {channel(16), channel(8), channel(0), a};
}

// A picture without pixels counts as opaque.
bool TowerArtImage::IsOpaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return Alpha(p) == 255; });
}

void TowerArtImage::Blit(const TowerArtImage& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        std::copy_n(source.pixels.begin() + static_cast<std::ptrdiff_t>(source.Index(0, row)), source.width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(Index(x, y + row)));
    }
}

void TowerArtImage::ExtrudeEdges(int x, int y, int w, int h, int border) {
    for (int row = y; row < y + h; ++row) {
        for (int k = 1; k <= border; ++k) {
            Set(x - k, row, At(x, row));
            Set(x + w - 1 + k, row, At(x + w - 1, row));
        }
    }
    // Rows are copied after the sides, and over the widened range, which is what fills the
    // corners.
    for (int k = 1; k <= border; ++k) {
        for (int col = x - border; col < x + w + border; ++col) {
            Set(col, y - k, At(col, y));
            Set(col, y + h - 1 + k, At(col, y + h - 1));
        }
    }
}
