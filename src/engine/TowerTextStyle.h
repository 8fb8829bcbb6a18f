#pragma once

// How a run of text is set: weight and pixel size. The SDL side maps it to a font face.
struct TowerTextStyle {
    bool isBold = false;
    int pixelSize = 16;
    constexpr bool operator==(const TowerTextStyle&) const = default;
};
