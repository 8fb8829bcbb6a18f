/*
 * Turns note names and scale degrees into numbers, with an empty optional or false for text it
 * cannot read. Note names go through PitchClassOfName for their letter, and scale degrees through
 * SplitDegreeToken, which the composer also uses for chord intervals.
 */
#include "TowerMusicTheory.h"

#include <cctype>
#include <charconv>

// The letter may be in either case and accidentals add up, so "F##" is 7. The final wrap brings
// "Cb" from -1 to 11.
std::optional<int> TowerMusicTheory::PitchClassOfName(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    static constexpr std::array<int, 7> LETTER_CLASSES = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int pitchClass = LETTER_CLASSES[static_cast<std::size_t>(letter - 'A')];
    for (char accidental : name.substr(1)) {
        if (accidental == '#') {
            ++pitchClass;
        } else if (accidental == 'b') {
            --pitchClass;
        } else {
            return std::nullopt;
        }
    }
    return ((pitchClass % 12) + 12) % 12;
}

std::optional<int> TowerMusicTheory::NoteNameToMidi(std::string_view name) {
    std::size_t digitsAt = 1;
    int accidentals = 0;
    while (digitsAt < name.size() && (name[digitsAt] == '#' || name[digitsAt] == 'b')) {
        accidentals += name[digitsAt] == '#' ? 1 : -1;
        ++digitsAt;
    }
    // The plain letter sets the octave, so "Cb4" is B3 and "B#3" is C4.
    const auto letterClass = PitchClassOfName(name.substr(0, 1));
    if (!letterClass || digitsAt >= name.size()) {
        return std::nullopt;
    }
    int octave = 0;
    const char* begin = name.data() + digitsAt;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(begin, end, octave);
    // The number must reach the end of the name, so "C4x" fails. A minus sign is accepted: "C-1"
    // is 0.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return 12 * (octave + 1) + *letterClass + accidentals;
}

bool TowerMusicTheory::SplitDegreeToken(std::string_view token, int& number, int& accidental, int& octaves) {
    accidental = 0;
    octaves = 0;
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b')) {
        accidental = token[at] == '#' ? 1 : -1;
        ++at;
    }
    const char* begin = token.data() + at;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    // Zero is refused because callers use number - 1 as an index. The accidental may already be
    // written when this returns false.
    if (ec != std::errc() || number < 1) {
        return false;
    }
    for (const char* c = ptr; c != end; ++c) {
        if (*c == '\'') {
            ++octaves;
        } else if (*c == ',') {
            --octaves;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<int> TowerMusicTheory::ScaleDegreeToSemitones(std::string_view token) {
    int number = 0;
    int accidental = 0;
    int octaves = 0;
    if (!SplitDegreeToken(token, number, accidental, octaves)) {
        return std::nullopt;
    }
    const int index = number - 1;
    // Degrees past 7 wrap into higher octaves: "b10'" has index 9, giving 4 + 12 - 1 + 12 = 27.
    return MAJOR_SCALE[static_cast<std::size_t>(index % 7)] + 12 * (index / 7) + accidental + 12 * octaves;
}
