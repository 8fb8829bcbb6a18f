#include "TowerEchoDelay.h"

#include <algorithm>
#include <cmath>

namespace {
// How much of the previous repeat's treble each repeat keeps (one-pole low-pass).
constexpr double TONE = 0.35;
}  // namespace

TowerEchoDelay::TowerEchoDelay(double delaySeconds, double feedback, int sampleRate)
    : leftLine(static_cast<std::size_t>(std::max(1L, std::lround(delaySeconds * sampleRate))), 0.0),
      rightLine(leftLine.size(), 0.0),
      feedback(std::clamp(feedback, 0.0, 0.9)) {}

void TowerEchoDelay::Process(double input, double& outLeft, double& outRight) {
    const double fromLeft = leftLine[index];
    const double fromRight = rightLine[index];
    leftTone += TONE * (fromLeft - leftTone);
    rightTone += TONE * (fromRight - rightTone);
    // Ping-pong: the input enters on the left, each side feeds the other.
    leftLine[index] = input + rightTone * feedback;
    rightLine[index] = leftTone * feedback;
    index = index + 1 == leftLine.size() ? 0 : index + 1;
    outLeft = fromLeft;
    outRight = fromRight;
}
