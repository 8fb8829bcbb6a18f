#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TowerInstrumentPatch.h"
#include "TowerNoteEvent.h"
#include "TowerReverb.h"

struct TowerEchoSettings {
    double delaySeconds = 0.5;
    double feedback = 0.3;
    double returnLevel = 0.5;
};

// How loud the finished sound is made: to a loudness (music) or to a peak (effects), never above
// the ceiling.
struct TowerLevelTarget {
    std::optional<double> loudnessLufs;
    std::optional<double> peakDb;
    double ceilingDb = -1.5;
};

// Everything needed to turn notes into one sound.
struct TowerRenderJob {
    std::string name;
    int sampleRate = 44100;
    int channelCount = 1;
    double lengthSeconds = 1.0;
    // A loop is rendered with `tailSeconds` more, and that tail is wrapped onto its start.
    bool isLoop = false;
    double tailSeconds = 8.0;
    TowerReverbSettings reverb;
    double reverbReturn = 0.0;
    std::optional<TowerEchoSettings> echo;
    TowerLevelTarget level;
    std::vector<TowerNoteEvent> notes;
    std::map<std::string, TowerInstrumentPatch> instruments;
};
