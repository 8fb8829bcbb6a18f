#pragma once

#include <vector>

#include "TowerChord.h"

// Places each chord's tones inside a pitch range, as close as it can to the chord before it, so a
// pad moves smoothly instead of jumping between root positions.
class TowerChordVoicer {
  public:
    TowerChordVoicer(int lowestMidi, int highestMidi) : lowest(lowestMidi), highest(highestMidi) {}

    // MIDI notes, lowest first, for the chord in a key whose tonic has the given pitch class.
    std::vector<int> Voice(const TowerChord& chord, int tonicPitchClass);

  private:
    double Distance(const std::vector<int>& candidate) const;

    int lowest;
    int highest;
    std::vector<int> previous;
};
