#pragma once

#include <cstddef>

#include "TowerAudioBuffer.h"

// What the ear would notice, measured instead: level, clicks at the edges and at the loop point,
// and where the energy sits in the spectrum. Multi-channel buffers report their worst channel.
class TowerSoundMeasurements {
  public:
    static double PeakAmplitude(const TowerAudioBuffer& buffer);
    // The largest jump between neighbouring samples inside the buffer.
    static double MaxStep(const TowerAudioBuffer& buffer);
    // The jumps from silence into the first sample and from the last sample into silence.
    static double EdgeStep(const TowerAudioBuffer& buffer);
    // The jump from the last sample back to the first, as a looping player plays it.
    static double LoopSeamStep(const TowerAudioBuffer& buffer);
    // The largest jump within `windowSeconds` on either side of the loop point, the seam itself
    // left out: what a seamless join is compared with.
    static double StepNearLoopSeam(const TowerAudioBuffer& buffer, double windowSeconds);
    // The share (0..1) of the first channel's energy between the two frequencies.
    static double BandEnergyShare(const TowerAudioBuffer& buffer, double fromHz, double toHz);
};
