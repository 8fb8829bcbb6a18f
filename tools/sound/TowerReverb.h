#pragma once

#include <cstddef>
#include <vector>

struct TowerReverbSettings {
    double roomSize = 0.7;  // 0..1: longer tail
    double damping = 0.5;   // 0..1: darker tail
    double width = 1.0;     // 0 mono .. 1 wide
};

// A stereo room of parallel damped combs into series all-passes (the classic Schroeder layout),
// with the right side's delays a little longer than the left's. Linear and time-invariant, so a
// loop's tail can be wrapped onto its start.
class TowerReverb {
  public:
    TowerReverb(const TowerReverbSettings& settings, int sampleRate);

    // One mono input sample in, one stereo pair out (wet only).
    void Process(double input, double& outLeft, double& outRight);

  private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t index = 0;
        double store = 0.0;
        double Process(double input, double feedback, double damp);
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t index = 0;
        double Process(double input);
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
        double Process(double input, double feedback, double damp);
    };

    Side left;
    Side right;
    double feedback;
    double damp;
    double wet1;
    double wet2;
};
