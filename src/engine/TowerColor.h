#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An sRGB colour with straight (non-premultiplied) alpha.
struct TowerColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<TowerColor> FromHex(std::string_view text);

    // The same colour with its alpha multiplied by factor (0..1).
    TowerColor WithAlphaScaled(float factor) const;
    TowerColor Multiplied(TowerColor other) const;
    constexpr bool operator==(const TowerColor&) const = default;
};

inline constexpr TowerColor TOWER_COLOR_WHITE{255, 255, 255, 255};
inline constexpr TowerColor TOWER_COLOR_BLACK{0, 0, 0, 255};
// What a sprite that cannot be found is drawn with.
inline constexpr TowerColor TOWER_COLOR_MISSING_SPRITE{255, 0, 255, 255};
