#pragma once

#include "engine/TowerColor.h"

// The light of the simulated hour: full day from 8:00 to 19:00, night from 21:00 to 6:00, and the
// two hours between fading one into the other. The sky layers, the moon and the stars take their
// colours from it.
struct TowerWorldDayLight {
    // 0 at night, 1 by day.
    float dayFactor = 1.0f;

    static TowerWorldDayLight AtTime(int hourOfDay, int minuteOfHour);

    TowerColor DaySkyColor() const;
    TowerColor NightSkyColor() const;
    // Strongest halfway through dawn and dusk.
    TowerColor TwilightSkyColor() const;
    float MoonAlpha() const;
    float StarsAlpha() const;
    // Dawn before noon, dusk after.
    static bool IsMorning(int hourOfDay) { return hourOfDay < 12; }
};
