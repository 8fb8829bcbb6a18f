#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// A chord of a major key written as a Roman numeral: upper case major, lower case minor, a flat or
// sharp before it for borrowed roots, and one suffix: 7, maj7, 6, 9, maj9, add9, sus2, sus4, dim
// ("V7", "ii7", "IVmaj7", "bVII", "Isus4").
class TowerChord {
  public:
    static std::optional<TowerChord> Parse(std::string_view symbol);

    // Semitones from the key's tonic up to the chord's root, 0..11.
    int RootSemitones() const { return rootSemitones; }
    // The tones the chord holds, as semitones above its root, lowest first.
    std::vector<int> Tones() const;
    // The chord's own tone for an interval number counted from its root (1 root, 3 third, 5 fifth,
    // 7 seventh, 8 the root an octave up, 9, 10, ...); an interval the chord does not hold takes the
    // key's scale tone there.
    int ToneForInterval(int intervalNumber) const;

  private:
    TowerChord() = default;

    int degree = 0;  // 0..6 in the major scale
    int rootSemitones = 0;
    // Semitones above the root for the intervals 1, 2, 3, 4, 5, 6, 7 (index = interval - 1).
    std::array<std::optional<int>, 7> tones{};
};
