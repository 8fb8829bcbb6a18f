#pragma once

#include <optional>
#include <string_view>

// A straight (non-premultiplied) sRGB colour with alpha, each channel in [0, 1].
struct TowerArtColor {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<TowerArtColor> FromHex(std::string_view text);

    // Towards black by percent (0–100), alpha kept.
    TowerArtColor Darker(double percent) const;
    // Towards white by percent (0–100), alpha kept.
    TowerArtColor Lighter(double percent) const;
    // Alpha multiplied by percent / 100.
    TowerArtColor Faded(double percent) const;

    bool operator==(const TowerArtColor&) const = default;
};
