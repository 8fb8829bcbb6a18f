#pragma once

#include <array>

// A rating shown as five hearts: a fifth of the rating each, a half heart for a half or more of one.
struct TowerRatingHearts {
    enum class Heart { EMPTY, HALF, FULL };
    static constexpr int COUNT = 5;
    static constexpr float RATING_PER_HEART = 0.2f;

    // In single precision, as the rating is kept: 0.7 makes three and a half hearts, not 3.4999.
    static std::array<Heart, COUNT> Of(float ratingFactor);
    static const char* SpriteName(Heart heart);
};
