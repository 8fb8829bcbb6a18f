#pragma once

// The screen as the banner sees it: its size in pixels, its density and the top inset of its safe area
// (the pixels above the safe area). The match screen keeps it current.
struct TowerAdScreenMetrics {
    static constexpr float DENSITY_INDEPENDENT_DPI = 160.0f;

    int widthPixels = 1080;
    int heightPixels = 1920;
    float dpi = 420.0f;
    int safeAreaTopInsetPixels = 0;

    // Density-independent units as pixels on this screen.
    float DpToPixels(float dp) const { return dp * dpi / DENSITY_INDEPENDENT_DPI; }
};
