#pragma once

// Attack, decay, sustain, release. The attack is a straight rise; decay and release follow a curve
// that falls fast first (curvature 0 is straight), which is how struck and plucked things die away.
struct TowerEnvelopeShape {
    double attackSeconds = 0.005;
    double decaySeconds = 0.1;
    double sustainLevel = 1.0;
    double releaseSeconds = 0.05;
    double curvature = 0.0;
};

class TowerEnvelope {
  public:
    // The shortest attack and release allowed: anything faster is heard as a click.
    static constexpr double MIN_EDGE_SECONDS = 0.0005;

    TowerEnvelope(const TowerEnvelopeShape& shape, double gateSeconds);

    // Level at a time since the note started; 0 from the end of the release on.
    double ValueAt(double seconds) const;
    // When the level has reached 0 for good.
    double EndSeconds() const { return gateSeconds + shape.releaseSeconds; }

  private:
    double HeldValueAt(double seconds) const;
    double Curve(double progress) const;

    TowerEnvelopeShape shape;
    double curveScale = 1.0;
    double gateSeconds;
    double releaseStartLevel;
};
