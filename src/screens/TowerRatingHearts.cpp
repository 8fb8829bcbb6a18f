/*
 * Turns a rating factor into a row of five heart states, and a state into its sprite name.
 */
#include "screens/TowerRatingHearts.h"

#include <cmath>

std::array<TowerRatingHearts::Heart, TowerRatingHearts::COUNT> TowerRatingHearts::Of(float ratingFactor) {
    // A rating of 0.7 gives 3.5 hearts: three full, one half, one empty. Ratings above 1 fill all
    // five and negative ones leave all empty, so the input needs no clamping.
    const float hearts = ratingFactor / RATING_PER_HEART;
    const float whole = std::floor(hearts);
    const bool hasHalf = hearts - whole >= 0.5f;
    std::array<Heart, COUNT> row{};
    for (int i = 0; i < COUNT; ++i) {
        const auto index = static_cast<float>(i);
        if (whole >= index + 1.0f) {
            row[static_cast<std::size_t>(i)] = Heart::FULL;
        } else if (whole == index && hasHalf) {
            row[static_cast<std::size_t>(i)] = Heart::HALF;
        } else {
            row[static_cast<std::size_t>(i)] = Heart::EMPTY;
        }
    }
    return row;
}

const char* TowerRatingHearts::SpriteName(Heart heart) {
    switch (heart) {
        case Heart::FULL:
            return "icon_heart_full";
        case Heart::HALF:
            return "icon_heart_half";
        case Heart::EMPTY:
            break;
    }
    return "icon_heart_empty";
}
