/*
 * Checks envelope levels against values worked out by hand. Each case builds an envelope from a
 * shape and a gate length, then asks for the level at one moment. A second test sets the edge
 * times to zero to see the shortest allowed edge take their place.
 */
#include "TowerEnvelope.h"

#include <gtest/gtest.h>

namespace {

struct EnvelopeCase {
    const char* name;
    TowerEnvelopeShape shape;
    double gateSeconds;
    double atSeconds;
    double expected;
};

}  // namespace

TEST(TowerEnvelope, LevelsAtKnownTimes) {
    // The attack ends at 0.1 s and the decay at 0.3 s, so 0.2 s is half way from 1 down to 0.5,
    // which gives 0.75.
    const TowerEnvelopeShape straight{0.1, 0.2, 0.5, 0.4, 0.0};
    const TowerEnvelopeShape curved{0.1, 0.2, 0.0, 0.4, 4.0};
    const EnvelopeCase cases[] = {
        {"silent before the start", straight, 1.0, 0.0, 0.0},
        {"half way up the attack", straight, 1.0, 0.05, 0.5},
        {"top of the attack", straight, 1.0, 0.1, 1.0},
        {"half way down a straight decay", straight, 1.0, 0.2, 0.75},
        {"sustain", straight, 1.0, 0.6, 0.5},
        {"half way through the release", straight, 1.0, 1.2, 0.25},
        {"silent after the release", straight, 1.0, 1.4, 0.0},
        {"released during the attack falls from where it was", straight, 0.05, 0.25, 0.25},
        // 1 - (1 - e^-2) / (1 - e^-4) left at the middle of a curve of 4.
        {"a curved decay falls fast first", curved, 1.0, 0.2, 0.119202922022118},
        {"a curved decay ends at the sustain", curved, 1.0, 0.3, 0.0},
    };
    for (const auto& c : cases) {
        const TowerEnvelope envelope(c.shape, c.gateSeconds);
        EXPECT_NEAR(envelope.ValueAt(c.atSeconds), c.expected, 1e-9) << c.name;
    }
}

TEST(TowerEnvelope, EdgesAreNeverFasterThanTheClickLimit) {
    // The 10 ms gate has to outlast the shortest edge, or the release would start below 1 and its
    // middle would not read 0.5.
    const TowerEnvelope envelope(TowerEnvelopeShape{0.0, 0.0, 1.0, 0.0, 0.0}, 0.01);
    EXPECT_NEAR(envelope.ValueAt(TowerEnvelope::MIN_EDGE_SECONDS / 2), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(envelope.EndSeconds(), 0.01 + TowerEnvelope::MIN_EDGE_SECONDS);
    EXPECT_NEAR(envelope.ValueAt(0.01 + TowerEnvelope::MIN_EDGE_SECONDS / 2), 0.5, 1e-9);
}
