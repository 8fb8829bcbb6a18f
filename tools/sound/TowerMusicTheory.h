#pragma once

#include <array>
#include <optional>
#include <string_view>

// Names of notes and keys, and the major scale every track is written in.
class TowerMusicTheory {
  public:
    static constexpr std::array<int, 7> MAJOR_SCALE = {0, 2, 4, 5, 7, 9, 11};

    // "C4" is 60, "A4" 69, "Bb3" 58, "F#5" 78.
    static std::optional<int> NoteNameToMidi(std::string_view name);
    // "C" 0, "F#" 6, "Bb" 10.
    static std::optional<int> PitchClassOfName(std::string_view name);
    // A scale degree of the key ("1".."7", more for higher octaves), with an optional '#' or 'b'
    // before it and any number of ' (octave up) or , (octave down) after it; semitones from the tonic.
    static std::optional<int> ScaleDegreeToSemitones(std::string_view token);
    // Splits such a token into its number, its accidental (-1, 0, +1) and its octave shift; false
    // when it is not one.
    static bool SplitDegreeToken(std::string_view token, int& number, int& accidental, int& octaves);
};
