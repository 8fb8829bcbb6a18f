#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TowerReverb.h"

// How a part turns its step tokens into notes.
enum class TowerPartStyle {
    CHORD,       // x plays the bar's chord, voiced in the part's range
    CHORDTONES,  // interval numbers from the chord's root (bass lines, arpeggios)
    SCALE,       // scale degrees of the key (melodies)
    HITS,        // x, X (accent), o (ghost) on one fixed pitch (percussion)
};

struct TowerMusicPart {
    std::string name;
    std::string instrument;
    TowerPartStyle style = TowerPartStyle::HITS;
    int stepsPerBar = 16;
    // One token per step: a note, "-" holding the one before, "." a rest; "|" only marks bars.
    std::vector<std::string> steps;
    int lowestMidi = 48;   // chord range floor, or the lowest root of chord tones
    int highestMidi = 72;  // chord range ceiling
    int tonicMidi = 72;    // the tonic that scale degrees count from
    int hitMidi = 60;      // the pitch of hits
    double velocity = 0.8;
    double humanize = 0.0;  // 0..1: how much the velocity varies from note to note
    double legato = 0.9;    // share of its steps a note is held
    double gain = 1.0;
    double pan = 0.0;
    double spread = 0.0;  // chord notes fanned out across the stereo field
    double reverbSend = 0.2;
    double delaySend = 0.0;
};

struct TowerMusicSection {
    std::string progression;
    int times = 1;
    std::vector<std::string> parts;
};

struct TowerMusicEcho {
    double beats = 0.75;
    double feedback = 0.3;
    double returnLevel = 0.4;
};

// A track: tempo, key, chord progressions (one chord per bar), parts and the order of sections.
struct TowerMusicDescription {
    std::string name;
    double tempo = 80.0;
    int beatsPerBar = 4;
    int tonicPitchClass = 0;
    std::uint64_t seed = 1;
    int sampleRate = 22050;
    int channelCount = 2;
    double loudnessLufs = -18.0;
    TowerReverbSettings reverb;
    double reverbReturn = 1.0;
    std::optional<TowerMusicEcho> echo;
    std::map<std::string, std::vector<std::string>> progressions;
    std::map<std::string, TowerMusicPart> parts;
    std::vector<TowerMusicSection> arrangement;

    double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
};
