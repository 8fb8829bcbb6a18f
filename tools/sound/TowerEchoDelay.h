#pragma once

#include <cstddef>
#include <vector>

// A soft stereo echo: each repeat alternates sides and loses some treble. Linear, like the reverb.
class TowerEchoDelay {
  public:
    TowerEchoDelay(double delaySeconds, double feedback, int sampleRate);

    void Process(double input, double& outLeft, double& outRight);

  private:
    std::vector<double> leftLine;
    std::vector<double> rightLine;
    std::size_t index = 0;
    double feedback;
    double leftTone = 0.0;
    double rightTone = 0.0;
};
