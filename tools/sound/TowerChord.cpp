/*
 * Turns a Roman-numeral symbol into a scale degree, a root offset and seven optional interval
 * slots, then answers tone queries from those slots. Parse strips the accidental, reads the
 * numeral and matches the rest against a fixed list of suffixes; a numeral or suffix it does not
 * know yields nullopt. Walking the slots in index order is what makes the tones come out
 * ascending.
 */
#include "TowerChord.h"

#include <cctype>
#include <string>

#include "TowerMusicTheory.h"

namespace {

std::optional<int> RomanToDegree(std::string_view roman) {
    static constexpr std::array<std::string_view, 7> NUMERALS = {"I", "II", "III", "IV", "V", "VI", "VII"};
    std::string upper;
    for (char c : roman) {
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    for (std::size_t i = 0; i < NUMERALS.size(); ++i) {
        if (upper == NUMERALS[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TowerChord> TowerChord::Parse(std::string_view symbol) {
    int accidental = 0;
    if (!symbol.empty() && (symbol[0] == 'b' || symbol[0] == '#')) {
        accidental = symbol[0] == '#' ? 1 : -1;
        symbol.remove_prefix(1);
    }
    std::size_t romanLength = 0;
    while (romanLength < symbol.size() &&
           std::string_view("IViv").find(symbol[romanLength]) != std::string_view::npos) {
        ++romanLength;
    }
    const auto degree = RomanToDegree(symbol.substr(0, romanLength));
    if (!degree) {
        return std::nullopt;
    }
    // The first letter alone decides the quality. Reading symbol[0] is valid because an empty
    // numeral has already returned above.
    const bool isMinor = std::islower(static_cast<unsigned char>(symbol[0])) != 0;
    const std::string_view suffix = symbol.substr(romanLength);

    TowerChord chord;
    chord.degree = *degree;
    // The double modulo wraps a flattened tonic back into range: "bI" gives 0 - 1 = -1, then 11.
    // "bVII" gives 11 - 1 = 10.
    chord.rootSemitones =
        ((TowerMusicTheory::MAJOR_SCALE[static_cast<std::size_t>(*degree)] + accidental) % 12 + 12) % 12;
    chord.tones[0] = 0;
    chord.tones[2] = isMinor ? 3 : 4;
    chord.tones[4] = 7;
    if (suffix.empty()) {
    } else if (suffix == "7") {
        chord.tones[6] = 10;
    } else if (suffix == "maj7") {
        chord.tones[6] = 11;
    } else if (suffix == "6") {
        chord.tones[5] = 9;
    } else if (suffix == "9") {
        chord.tones[6] = 10;
        chord.tones[1] = 2;
    } else if (suffix == "maj9") {
        chord.tones[6] = 11;
        chord.tones[1] = 2;
    } else if (suffix == "add9") {
        chord.tones[1] = 2;
    } else if (suffix == "sus2") {
        // The third must be cleared, or Tones would return it beside the tone that replaces it.
        chord.tones[2].reset();
        chord.tones[1] = 2;
    } else if (suffix == "sus4") {
        chord.tones[2].reset();
        chord.tones[3] = 5;
    } else if (suffix == "dim") {
        // Overwrites the third as well as the fifth, so "VIIdim" and "viidim" give the same tones,
        // 0, 3, 6.
        chord.tones[2] = 3;
        chord.tones[4] = 6;
    } else {
        return std::nullopt;
    }
    return chord;
}

std::vector<int> TowerChord::Tones() const {
    std::vector<int> result;
    // Root, third or its stand-in, fifth, then the colour tones.
    for (std::size_t index : {0U, 1U, 2U, 3U, 4U, 5U, 6U}) {
        if (tones[index]) {
            result.push_back(*tones[index]);
        }
    }
    return result;
}

int TowerChord::ToneForInterval(int intervalNumber) const {
    // intervalNumber must be at least 1 to keep the index in 0..6. A 10 gives index 2 and one
    // octave, the third an octave up.
    const int index = (intervalNumber - 1) % 7;
    const int octaves = (intervalNumber - 1) / 7;
    if (tones[static_cast<std::size_t>(index)]) {
        return *tones[static_cast<std::size_t>(index)] + 12 * octaves;
    }
    // The scale tone of the key at that distance above the chord's degree.
    const int scaleIndex = degree + index;
    // Past the seventh degree the scale continues an octave higher. On V (degree 4), interval 4
    // has index 3, so scaleIndex 7 gives 0 + 12 = 12, and 12 - 7 leaves 5 semitones above the
    // root.
    const int scaleTone =
        TowerMusicTheory::MAJOR_SCALE[static_cast<std::size_t>(scaleIndex % 7)] + 12 * (scaleIndex / 7);
    const int fromRoot = scaleTone - TowerMusicTheory::MAJOR_SCALE[static_cast<std::size_t>(degree)];
    return fromRoot + 12 * octaves;
}
