#pragma once

#include <optional>

// The money shown in the top bar: small changes show at once, large ones run toward the new value,
// closing half of the gap per second, and a large fortune does not flicker for its last digits.
class TowerMoneyCounter {
  public:
    static constexpr double NO_CHANGE_BELOW = 0.8;
    static constexpr double EXACT_UP_TO = 100.0;
    static constexpr double GAP_CLOSED_PER_SECOND = 0.5;
    static constexpr float STEADY_TEXT_SECONDS = 2.5f;
    static constexpr double STEADY_FROM_MONEY = 2'100'000.0;
    static constexpr double STEADY_SHARE = 0.0004;

    // The value to show this frame, or nothing when the text stays as it is.
    std::optional<double> Step(double money, float frameSeconds, float now);
    // The next step shows the exact money at once (a new screen, the match started).
    void ShowExactNext() { isPendingInitializeMoney = true; }
    double LastDrawnMoneyValue() const { return lastDrawnMoneyValue; }

  private:
    std::optional<double> Show(double value, float now);

    double lastDrawnMoneyValue = -999999.0;
    float lastRedrawMoneyTime = -999.0f;
    bool isPendingInitializeMoney = true;
};
