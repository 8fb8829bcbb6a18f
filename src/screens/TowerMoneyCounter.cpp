/*
 * Picks the amount of money to draw each frame: Step works out the next value from the gap to the
 * last drawn one, and Show stores and returns it or holds the text still.
 */
#include "screens/TowerMoneyCounter.h"

#include <algorithm>
#include <cmath>

std::optional<double> TowerMoneyCounter::Step(double money, float frameSeconds, float now) {
    if (isPendingInitializeMoney) {
        isPendingInitializeMoney = false;
        lastDrawnMoneyValue = money;
        lastRedrawMoneyTime = now;
        return money;
    }
    const double gap = money - lastDrawnMoneyValue;
    if (std::abs(gap) < NO_CHANGE_BELOW) {
        return std::nullopt;
    }
    if (std::abs(gap) <= EXACT_UP_TO) {
        return Show(money, now);
    }
    // The frame time is capped at 1 second, so one step covers at most half the gap; a gap of 1000
    // asks for 10 in a 0.02 second frame.
    const double step = gap * GAP_CLOSED_PER_SECOND * std::min(static_cast<double>(frameSeconds), 1.0);
    return Show(lastDrawnMoneyValue + step, now);
}

std::optional<double> TowerMoneyCounter::Show(double value, float now) {
    const bool isSteady = now - lastRedrawMoneyTime < STEADY_TEXT_SECONDS &&
                          lastDrawnMoneyValue >= STEADY_FROM_MONEY &&
                          std::abs(value - lastDrawnMoneyValue) <= STEADY_SHARE * lastDrawnMoneyValue;
    // A held value leaves the stored state alone, so the wait still counts from the last redraw.
    if (isSteady) {
        return std::nullopt;
    }
    lastDrawnMoneyValue = value;
    lastRedrawMoneyTime = now;
    return value;
}
