/*
 * Compares the project's sine, exponential and tangent with the standard library over a fine sweep
 * of inputs, then checks single points whose values are known. The sweeps use fatal checks, so
 * each stops at its first bad input and names it.
 */
#include "TowerSynthMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Our own functions stand in for the C library's on the rendering path; they must agree with it.
TEST(TowerSynthMath, SineMatchesTheLibraryOverManyTurns) {
    for (double cycles = -3.0; cycles <= 3.0; cycles += 0.001) {
        ASSERT_NEAR(TowerSynthMath::SineOfCycles(cycles), std::sin(TowerSynthMath::TWO_PI * cycles), 1e-12)
            << cycles;
    }
    EXPECT_NEAR(TowerSynthMath::SineOfCycles(0.25), 1.0, 1e-13);
    EXPECT_NEAR(TowerSynthMath::CosineOfCycles(0.0), 1.0, 1e-13);
}

TEST(TowerSynthMath, ExponentialsMatchTheLibrary) {
    for (double x = -60.0; x <= 60.0; x += 0.037) {
        // The values run from 2^-60 to 2^60, so the ratio is checked; one absolute tolerance could
        // not suit both ends.
        ASSERT_NEAR(TowerSynthMath::Exp2(x) / std::exp2(x), 1.0, 1e-14) << x;
    }
    EXPECT_EQ(TowerSynthMath::Exp2(10.0), 1024.0);
    // 2^-2000 is far below the smallest double, so the result has to be exactly zero.
    EXPECT_EQ(TowerSynthMath::Exp2(-2000.0), 0.0);
    EXPECT_NEAR(TowerSynthMath::Exp(1.0), std::exp(1.0), 1e-14);
    EXPECT_NEAR(TowerSynthMath::DbToGain(-6.0), std::pow(10.0, -0.3), 1e-15);
    EXPECT_NEAR(TowerSynthMath::MidiToHz(69.0), 440.0, 1e-12);
    EXPECT_NEAR(TowerSynthMath::MidiToHz(60.0), 261.6255653005986, 1e-9);
}

TEST(TowerSynthMath, TangentMatchesTheLibraryBelowAQuarterTurn) {
    EXPECT_EQ(TowerSynthMath::Tan(0.0), 0.0);
    for (double x = 0.01; x < 1.55; x += 0.01) {
        const double expected = std::tan(x);
        // The tangent grows past 30 near the end of the sweep, so the tolerance grows with it once
        // the value exceeds 1.
        ASSERT_NEAR(TowerSynthMath::Tan(x), expected, 1e-12 * std::max(1.0, expected)) << x;
    }
}
