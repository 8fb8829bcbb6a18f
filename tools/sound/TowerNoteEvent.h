#pragma once

#include <cstdint>
#include <string>

// One note to render: where, how long it is held, which instrument and how it is mixed.
struct TowerNoteEvent {
    double startSeconds = 0.0;
    double lengthSeconds = 0.1;
    double midiPitch = 60.0;
    double velocity = 1.0;
    std::string instrument;
    double pan = 0.0;  // -1 left .. +1 right
    double gain = 1.0;
    double reverbSend = 0.0;
    double delaySend = 0.0;
    // Seeds the note's noise and oscillator phases; the same note always sounds the same.
    std::uint64_t seed = 0;
};
