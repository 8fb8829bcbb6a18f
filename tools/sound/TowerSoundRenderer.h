#pragma once

#include "TowerAudioBuffer.h"
#include "TowerRenderJob.h"

// Mixes a job's notes through the echo and the room, removes DC, makes a loop seamless or fades an
// effect's end, and sets the level.
class TowerSoundRenderer {
  public:
    // The last few milliseconds of an effect fade to silence, so a cut-off tail never clicks.
    static constexpr double EFFECT_END_FADE_SECONDS = 0.004;

    // Throws std::runtime_error for a note whose instrument the job lacks.
    static TowerAudioBuffer Render(const TowerRenderJob& job);
    // The mix before looping, fading and levelling: `lengthSeconds` plus the tail for loops.
    static TowerAudioBuffer RenderUnfinished(const TowerRenderJob& job);
    static void ApplyLevel(const TowerLevelTarget& target, TowerAudioBuffer& buffer);
};
