/*
 * Computes the level directly from the time asked for, with no stored progress, so times may be
 * queried in any order. The release starts from the level held at the gate, which avoids a jump
 * when a note ends during its attack or decay.
 */
#include "TowerEnvelope.h"

#include <algorithm>
#include <cmath>

#include "TowerSynthMath.h"

TowerEnvelope::TowerEnvelope(const TowerEnvelopeShape& requested, double gateSeconds)
    : shape(requested), gateSeconds(std::max(0.0, gateSeconds)), releaseStartLevel(0.0) {
    // The minimums also keep the divisions by attack and release time away from zero.
    shape.attackSeconds = std::max(shape.attackSeconds, MIN_EDGE_SECONDS);
    shape.releaseSeconds = std::max(shape.releaseSeconds, MIN_EDGE_SECONDS);
    shape.decaySeconds = std::max(shape.decaySeconds, 0.0);
    shape.sustainLevel = std::clamp(shape.sustainLevel, 0.0, 1.0);
    if (shape.curvature > 0.0) {
        // Scales the exponential so that Curve(1) is exactly the end of the stage, without a
        // leftover step.
        curveScale = 1.0 / (1.0 - TowerSynthMath::Exp(-shape.curvature));
    }
    // Must follow the clamping above. With a 0.005 attack and a 0.001 gate, the release starts at
    // 0.2.
    releaseStartLevel = HeldValueAt(this->gateSeconds);
}

double TowerEnvelope::Curve(double progress) const {
    const double u = std::clamp(progress, 0.0, 1.0);
    if (shape.curvature <= 0.0) {
        return u;
    }
    return (1.0 - TowerSynthMath::Exp(-shape.curvature * u)) * curveScale;
}

double TowerEnvelope::HeldValueAt(double t) const {
    if (t < shape.attackSeconds) {
        return t / shape.attackSeconds;
    }
    const double intoDecay = t - shape.attackSeconds;
    if (intoDecay < shape.decaySeconds) {
        return 1.0 - (1.0 - shape.sustainLevel) * Curve(intoDecay / shape.decaySeconds);
    }
    return shape.sustainLevel;
}

double TowerEnvelope::ValueAt(double t) const {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < gateSeconds) {
        return HeldValueAt(t);
    }
    const double intoRelease = t - gateSeconds;
    if (intoRelease >= shape.releaseSeconds) {
        return 0.0;
    }
    return releaseStartLevel * (1.0 - Curve(intoRelease / shape.releaseSeconds));
}
