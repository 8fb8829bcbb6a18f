#pragma once

#include <string>
#include <vector>

#include "TowerEnvelope.h"
#include "TowerFilterType.h"
#include "TowerWaveform.h"

// One oscillator of a layer. A ratio other than 1 gives the inharmonic partials of bells and wood;
// a partial with its own decay dies away faster than the note (bright attack, mellow body).
struct TowerPartialPatch {
    TowerWaveform waveform = TowerWaveform::SINE;
    double ratio = 1.0;
    double detuneCents = 0.0;
    double level = 1.0;
    double decaySeconds = 0.0;  // 0: lasts as long as the note
};

struct TowerFilterPatch {
    TowerFilterType type = TowerFilterType::NONE;
    double cutoffHz = 20000.0;
    double resonance = 0.707;
    // 0: the cutoff stays put; 1: it follows the note's pitch (relative to middle C).
    double keyTrack = 0.0;
    // How many octaves the filter envelope opens the cutoff at its peak.
    double envelopeOctaves = 0.0;
    TowerEnvelopeShape envelope{0.001, 0.2, 0.0, 0.1, 4.0};
};

struct TowerPitchMotion {
    // The note starts this many semitones off and settles exponentially (knocks, kicks, chirps).
    double startSemitones = 0.0;
    double settleSeconds = 0.02;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

// Oscillators and noise through one filter and one amplitude envelope.
struct TowerLayerPatch {
    std::vector<TowerPartialPatch> partials;
    double noiseLevel = 0.0;
    TowerEnvelopeShape amplitude;
    TowerFilterPatch filter;
    TowerPitchMotion pitch;
    double gain = 1.0;
    double transposeSemitones = 0.0;
    // Start every oscillator at a seeded random phase (wide pads) instead of at zero (clean attacks).
    bool isRandomPhase = false;
};

// An instrument is one or more layers sounding together on every note.
struct TowerInstrumentPatch {
    std::string name;
    std::vector<TowerLayerPatch> layers;
};
