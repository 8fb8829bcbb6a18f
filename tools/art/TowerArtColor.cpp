/*
 * Parses hex colours and derives darker, lighter and more transparent ones, returning new values.
 */
#include "TowerArtColor.h"

#include <algorithm>

namespace {
// Gives -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
}  // namespace

std::optional<TowerArtColor> TowerArtColor::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so "#RRGGBB" is opaque.
    double channels[4] = {0.0, 0.0, 0.0, 1.0};
    // Seven characters give i = 0 to 2; nine also reach i = 3, the alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = (high * 16 + low) / 255.0;
    }
    return TowerArtColor{channels[0], channels[1], channels[2], channels[3]};
}

TowerArtColor TowerArtColor::Darker(double percent) const {
    const double k = 1.0 - Clamp01(percent / 100.0);
    return {r * k, g * k, b * k, a};
}

TowerArtColor TowerArtColor::Lighter(double percent) const {
    const double k = Clamp01(percent / 100.0);
    return {r + (1.0 - r) * k, g + (1.0 - g) * k, b + (1.0 - b) * k, a};
}

// A percent above 100 raises alpha, up to 1: 0.5 at 150 gives 0.75.
TowerArtColor TowerArtColor::Faded(double percent) const {
    return {r, g, b, Clamp01(a * percent / 100.0)};
}
