/*
 * Parses hex colours, and scales or multiplies 8-bit channels with rounding to the nearest value.
 */
#include "engine/TowerColor.h"

#include <algorithm>
#include <cmath>

namespace {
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

std::uint8_t ScaleChannel(std::uint8_t value, float factor) {
    // The factor is clamped first, so a value above 1 cannot raise the channel. 255 at 0.5 gives
    // 127.5, rounded to 128.
    const float scaled = std::round(static_cast<float>(value) * std::clamp(factor, 0.0f, 1.0f));
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}
}  // namespace

std::optional<TowerColor> TowerColor::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form comes out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // i steps over digit pairs behind the '#': i = 2 reads characters 3 and 4 into channel 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return TowerColor{channels[0], channels[1], channels[2], channels[3]};
}

TowerColor TowerColor::WithAlphaScaled(float factor) const {
    return {r, g, b, ScaleChannel(a, factor)};
}

TowerColor TowerColor::Multiplied(TowerColor o) const {
    const auto mul = [](std::uint8_t p, std::uint8_t q) {
        // Adding 127 rounds the division to nearest and keeps white neutral: 255 times q gives q
        // again.
        return static_cast<std::uint8_t>((static_cast<int>(p) * static_cast<int>(q) + 127) / 255);
    };
    return {mul(r, o.r), mul(g, o.g), mul(b, o.b), mul(a, o.a)};
}
