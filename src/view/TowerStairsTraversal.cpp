#include "view/TowerStairsTraversal.h"

#include <algorithm>
#include <cmath>

float TowerStairsTraversal::Progress(float secondsInside, float secondsSinceCountGrew, float traversalSeconds,
                                     bool isEscalator) {
    if (!(traversalSeconds > 0.0f)) {
        return 1.0f;
    }
    const float extra = std::clamp(secondsSinceCountGrew, 0.0f, 1.0f);
    const float p = std::clamp((secondsInside + extra) / traversalSeconds, 0.0f, 1.0f);
    // A hair over, so that a progress of exactly three tenths is not floored to two.
    return isEscalator ? p : std::floor(p * 10.0f + 0.0001f) / 10.0f;
}

TowerStairsTraversal TowerStairsTraversal::At(float progress, bool isGoingDown) {
    if (isGoingDown) {
        return {0.82f - 0.6f * progress, 0.83f - 0.6f * progress, false};
    }
    return {0.1f + 0.6f * progress, 0.15f + 0.6f * progress, true};
}
