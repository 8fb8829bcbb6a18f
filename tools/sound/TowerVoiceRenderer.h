#pragma once

#include <vector>

#include "TowerInstrumentPatch.h"
#include "TowerNoteEvent.h"

// Renders one note of an instrument into mono samples starting at the note's start, until its last
// layer's release has ended. Slow-moving controls (envelopes, pitch, cutoff) are computed every
// CONTROL_FRAMES samples and interpolated.
class TowerVoiceRenderer {
  public:
    static constexpr int CONTROL_FRAMES = 16;

    static std::vector<float> RenderNote(const TowerInstrumentPatch& instrument, const TowerNoteEvent& note,
                                         int sampleRate);

  private:
    static void AddLayer(const TowerLayerPatch& layer, const TowerNoteEvent& note, int sampleRate,
                         std::uint64_t layerSeed, std::vector<float>& out);
};
