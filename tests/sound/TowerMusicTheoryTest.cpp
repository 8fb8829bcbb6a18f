/*
 * Follows musical text on its way to playable notes. Note names and scale degrees become semitone
 * numbers, Roman numerals become a root with tones above it, and the voicer places those tones as
 * MIDI notes. Text that cannot be read is expected to give an empty optional. The voicing test
 * takes its chords from the parser, so a parser fault can show up there too.
 */
#include "TowerMusicTheory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "TowerChord.h"
#include "TowerChordVoicer.h"

TEST(TowerMusicTheory, NoteNamesAndScaleDegrees) {
    // A note is 12 * (octave + 1) plus its semitone, so A4 is 60 + 9 = 69. The accidental is
    // applied after the octave, which lets Cb4 fall to 59 and B#3 rise to 60 across the octave
    // line.
    const std::pair<const char*, std::optional<int>> notes[] = {{"C4", 60},
                                                                {"A4", 69},
                                                                {"Bb3", 58},
                                                                {"F#5", 78},
                                                                {"Cb4", 59},
                                                                {"B#3", 60},
                                                                {"C-1", 0},
                                                                {"H4", std::nullopt},
                                                                {"C", std::nullopt},
                                                                {"Cx4", std::nullopt},
                                                                {"C4b", std::nullopt},
                                                                {"", std::nullopt}};
    for (const auto& [name, midi] : notes) {
        EXPECT_EQ(TowerMusicTheory::NoteNameToMidi(name), midi) << name;
    }
    // Degrees count from 1 in the major scale and go on past the octave: 10 is the third an octave
    // up, 4 + 12 = 16. Each apostrophe adds 12 and a comma takes 12 away, so 2'' is 2 + 24 = 26.
    const std::pair<const char*, std::optional<int>> degrees[] = {{"1", 0},
                                                                  {"3", 4},
                                                                  {"7", 11},
                                                                  {"8", 12},
                                                                  {"10", 16},
                                                                  {"b7", 10},
                                                                  {"#4", 6},
                                                                  {"5'", 19},
                                                                  {"1,", -12},
                                                                  {"2''", 26},
                                                                  {"0", std::nullopt},
                                                                  {"x", std::nullopt},
                                                                  {"3?", std::nullopt}};
    for (const auto& [token, semitones] : degrees) {
        EXPECT_EQ(TowerMusicTheory::ScaleDegreeToSemitones(token), semitones) << token;
    }
}

TEST(TowerChord, RomanNumeralsGiveTheirTones) {
    // The root is in semitones above the key note and the tones are in semitones above the root,
    // so V7 holds 7 + 10 = 17, the key's fourth an octave up. Lower case numerals take the minor
    // third, 3 in place of 4.
    struct Case {
        const char* symbol;
        int root;
        std::vector<int> tones;
    };
    const Case cases[] = {
        {"I", 0, {0, 4, 7}},          {"ii", 2, {0, 3, 7}},       {"V7", 7, {0, 4, 7, 10}},
        {"IVmaj7", 5, {0, 4, 7, 11}}, {"vi7", 9, {0, 3, 7, 10}},  {"Isus4", 0, {0, 5, 7}},
        {"Vsus2", 7, {0, 2, 7}},      {"Iadd9", 0, {0, 2, 4, 7}}, {"bVII", 10, {0, 4, 7}},
        {"iv", 5, {0, 3, 7}},         {"viidim", 11, {0, 3, 6}},  {"I6", 0, {0, 4, 7, 9}},
    };
    for (const auto& c : cases) {
        const auto chord = TowerChord::Parse(c.symbol);
        ASSERT_TRUE(chord.has_value()) << c.symbol;
        EXPECT_EQ(chord->RootSemitones(), c.root) << c.symbol;
        EXPECT_EQ(chord->Tones(), c.tones) << c.symbol;
    }
    // A symbol must be understood to its end: a valid numeral followed by an unknown or incomplete
    // suffix is refused whole, as is an accidental with no numeral.
    for (const char* bad : {"", "VIII", "Imaj", "X", "I7b9", "bb"}) {
        EXPECT_FALSE(TowerChord::Parse(bad).has_value()) << bad;
    }
}

TEST(TowerChord, IntervalNumbersFallBackToTheKeysScale) {
    // Intervals count scale steps from the chord's root, starting at 1. Beyond the octave they
    // repeat the chord's own tones, so 10 is the minor third plus 12, which is 15.
    const auto ii = TowerChord::Parse("ii");
    ASSERT_TRUE(ii.has_value());
    EXPECT_EQ(ii->ToneForInterval(1), 0);
    EXPECT_EQ(ii->ToneForInterval(3), 3);
    EXPECT_EQ(ii->ToneForInterval(8), 12);
    EXPECT_EQ(ii->ToneForInterval(10), 15);
    // No seventh in the triad: the key's C above D, a minor seventh.
    EXPECT_EQ(ii->ToneForInterval(7), 10);
    const auto sus = TowerChord::Parse("Vsus4");
    ASSERT_TRUE(sus.has_value());
    // The third of a suspended chord is the scale's (B over G).
    EXPECT_EQ(sus->ToneForInterval(3), 4);
    EXPECT_EQ(sus->ToneForInterval(4), 5);
}

TEST(TowerChordVoicer, StaysInRangeAndMovesLittle) {
    // One voicer takes the whole progression in order, since the test compares each voicing with
    // the one before it.
    TowerChordVoicer voicer(55, 76);  // G3 to E5
    std::vector<int> previous;
    for (const char* symbol : {"I", "V", "vi", "IV", "Imaj7", "ii7", "V7", "I"}) {
        const auto chord = TowerChord::Parse(symbol);
        ASSERT_TRUE(chord.has_value());
        const std::vector<int> notes = voicer.Voice(*chord, 0);
        // The first and last notes stand for the lowest and highest only because the voicing is
        // sorted, which is checked just below. The voicing must not be empty.
        EXPECT_GE(notes.front(), 55) << symbol;
        EXPECT_LE(notes.back(), 76) << symbol;
        EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << symbol;
        for (int note : notes) {
            // Octaves are dropped so that a tone may be placed in any register. For V7 the tone 10
            // gives (7 + 10) % 12 = 5, and a note such as 65 matches it.
            const int pitchClass = note % 12;
            const auto tones = chord->Tones();
            EXPECT_TRUE(
                std::any_of(tones.begin(), tones.end(),
                            [&](int tone) { return (chord->RootSemitones() + tone) % 12 == pitchClass; }))
                << symbol << " holds " << note;
        }
        if (!previous.empty()) {
            // Smooth voice leading: the chord's centre moves less than a fourth.
            const auto centre = [](const std::vector<int>& v) {
                // The mean lets a voicing of three notes be compared with one of four.
                double sum = 0.0;
                for (int n : v) {
                    sum += n;
                }
                return sum / static_cast<double>(v.size());
            };
            EXPECT_LT(std::abs(centre(notes) - centre(previous)), 5.0) << symbol;
        }
        previous = notes;
    }
}
