#pragma once

#include <map>
#include <string>

#include "TowerInstrumentPatch.h"
#include "TowerMusicDescription.h"
#include "TowerRenderJob.h"

// Writes out a track's notes: every section's bars with their chords, every active part's steps
// read against them, from the first bar to the loop point.
class TowerMusicComposer {
  public:
    // Throws std::runtime_error naming the track and the part for a progression, chord, part or
    // token it cannot read.
    static TowerRenderJob Compose(const TowerMusicDescription& music,
                                  const std::map<std::string, TowerInstrumentPatch>& instruments);
    static double LengthSeconds(const TowerMusicDescription& music);
};
