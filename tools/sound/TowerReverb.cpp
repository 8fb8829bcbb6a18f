/*
 * Turns one mono sample at a time into a stereo pair of reverb. The constructor sizes every delay
 * line for the sample rate; each call then scales the input, runs it through both sides and blends
 * them by width. Within a side the combs all hear the same input, and their sum goes through the
 * all-passes one after another. The delay lines keep their state between calls, so samples must
 * arrive in order and one object serves one continuous signal.
 */
#include "TowerReverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime-ish so the echoes smear instead of ringing.
constexpr std::array<int, 8> COMB_LENGTHS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALL_PASS_LENGTHS = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr double INPUT_GAIN = 0.015;

// Keeps a delay's duration at other rates: 1116 samples become 558 at 22.05 kHz. Never below 1,
// because the filters read buffer[index] without testing for an empty buffer.
std::size_t Scaled(int length, int sampleRate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(length * sampleRate / 44100.0)));
}

}  // namespace

// The oldest sample is read before its slot is overwritten, so the delay equals the buffer's
// length. `store` low-passes what is fed back, so high frequencies lose more on each pass.
double TowerReverb::Comb::Process(double input, double feedbackGain, double dampAmount) {
    const double output = buffer[index];
    store = output * (1.0 - dampAmount) + store * dampAmount;
    buffer[index] = input + store * feedbackGain;
    index = index + 1 == buffer.size() ? 0 : index + 1;
    return output;
}

double TowerReverb::AllPass::Process(double input) {
    const double delayed = buffer[index];
    buffer[index] = input + delayed * 0.5;
    index = index + 1 == buffer.size() ? 0 : index + 1;
    return delayed - input;
}

double TowerReverb::Side::Process(double input, double feedbackGain, double dampAmount) {
    double sum = 0.0;
    for (auto& comb : combs) {
        sum += comb.Process(input, feedbackGain, dampAmount);
    }
    for (auto& allPass : allPasses) {
        sum = allPass.Process(sum);
    }
    return sum;
}

// The clamps hold feedback within 0.7..0.98; at 1 or more the combs would never die away.
TowerReverb::TowerReverb(const TowerReverbSettings& settings, int sampleRate)
    : feedback(0.7 + 0.28 * std::clamp(settings.roomSize, 0.0, 1.0)),
      damp(0.4 * std::clamp(settings.damping, 0.0, 1.0)) {
    for (int length : COMB_LENGTHS) {
        left.combs.push_back({std::vector<double>(Scaled(length, sampleRate), 0.0)});
        right.combs.push_back({std::vector<double>(Scaled(length + STEREO_SPREAD, sampleRate), 0.0)});
    }
    for (int length : ALL_PASS_LENGTHS) {
        left.allPasses.push_back({std::vector<double>(Scaled(length, sampleRate), 0.0)});
        right.allPasses.push_back({std::vector<double>(Scaled(length + STEREO_SPREAD, sampleRate), 0.0)});
    }
    // The two weights add up to 1: width 1 gives 1 and 0 (sides kept apart), width 0 gives 0.5 and
    // 0.5 (both outputs equal).
    const double width = std::clamp(settings.width, 0.0, 1.0);
    wet1 = 0.5 * (1.0 + width);
    wet2 = 0.5 * (1.0 - width);
}

void TowerReverb::Process(double input, double& outLeft, double& outRight) {
    const double scaled = input * INPUT_GAIN;
    const double l = left.Process(scaled, feedback, damp);
    const double r = right.Process(scaled, feedback, damp);
    outLeft = l * wet1 + r * wet2;
    outRight = r * wet1 + l * wet2;
}
