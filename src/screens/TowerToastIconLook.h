#pragma once

#include <string>

struct TowerToastIconEntry;
class TowerTranslationManager;

// How one notification icon is drawn: its round background, its picture, the mark at its top right,
// the short label under the picture and the pie filled behind it. Empty names and labels are hidden
// parts; a negative pie hides the pie.
struct TowerToastIconLook {
    // A missing-building count above this shows as this.
    static constexpr int MISSING_COUNT_SHOWN_MAX = 19;

    std::string background;
    std::string picture;
    std::string mark;
    std::string label;
    float pieFill = -1.0f;

    static TowerToastIconLook Of(const TowerToastIconEntry& entry, const TowerTranslationManager& texts);
};
