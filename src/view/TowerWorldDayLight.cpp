/*
 * Reduces the time of day to one factor from 0 to 1, from which the colours and opacities of the
 * sky are worked out.
 */
#include "view/TowerWorldDayLight.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint8_t Channel(float value) {
    // Clamping keeps sums above 1, such as the night sky's, from wrapping round in eight bits.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TowerWorldDayLight TowerWorldDayLight::AtTime(int hourOfDay, int minuteOfHour) {
    const float t = static_cast<float>(hourOfDay) + static_cast<float>(std::max(minuteOfHour, 0)) / 60.0f;
    float d = 0.0f;
    if (t >= 21.0f || t <= 6.0f) {
        d = 0.0f;
    } else if (t >= 8.0f && t <= 19.0f) {
        d = 1.0f;
    } else if (t > 19.0f) {
        // At 20:00 this gives 0.5.
        d = 1.0f - (t - 19.0f) / 2.0f;
    } else {
        // At 7:30 this gives 0.75.
        d = (t - 6.0f) / 2.0f;
    }
    return {d};
}

TowerColor TowerWorldDayLight::DaySkyColor() const {
    return {255, 255, 255, Channel(dayFactor)};
}

TowerColor TowerWorldDayLight::NightSkyColor() const {
    // Midnight gives a grey of 102; from factor 0.6 upwards it is white.
    const std::uint8_t k = Channel(dayFactor + 0.4f);
    return {k, k, k, Channel(1.0f - dayFactor)};
}

TowerColor TowerWorldDayLight::TwilightSkyColor() const {
    return {255, 255, 255, Channel(1.0f - std::abs(2.0f * dayFactor - 1.0f))};
}

float TowerWorldDayLight::MoonAlpha() const {
    return std::clamp(1.0f - dayFactor + 0.1f, 0.3f, 1.0f);
}

float TowerWorldDayLight::StarsAlpha() const {
    // Stars are gone from factor 0.5, reached at 7:00 and 20:00.
    return std::clamp(1.0f - 2.0f * dayFactor, 0.0f, 1.0f);
}
