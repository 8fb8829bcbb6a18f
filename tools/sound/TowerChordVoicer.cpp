/*
 * Chooses a voicing by trying each inversion from two starting octaves, dropping those whose top
 * note passes the range and keeping the one with the smallest Distance. The winner is stored in
 * previous and steers the next call, so chords must be voiced in playing order.
 */
#include "TowerChordVoicer.h"

#include <cstdlib>
#include <limits>

namespace {

int LowestAtOrAbove(int pitchClass, int floor) {
    // The wrap keeps the step in 0..11 even when the difference is negative: pitch class 0 above
    // floor 55 gives -7, then 5, so note 60.
    int note = floor + ((pitchClass - floor) % 12 + 12) % 12;
    return note;
}

}  // namespace

double TowerChordVoicer::Distance(const std::vector<int>& candidate) const {
    if (previous.empty()) {
        // With no earlier chord to follow, the score is how far the average note lies from the
        // middle of the range.
        double mean = 0.0;
        for (int note : candidate) {
            mean += note;
        }
        mean /= static_cast<double>(candidate.size());
        return std::abs(mean - (lowest + highest) / 2.0);
    }
    // Every new note to its nearest old one and back: voices that move least win.
    const auto nearest = [](int note, const std::vector<int>& others) {
        int best = std::numeric_limits<int>::max();
        for (int other : others) {
            best = std::min(best, std::abs(note - other));
        }
        return best;
    };
    double total = 0.0;
    for (int note : candidate) {
        total += nearest(note, previous);
    }
    // The second direction matters when the chords differ in size: an old note with no new one
    // nearby still adds to the cost.
    for (int note : previous) {
        total += nearest(note, candidate);
    }
    return total;
}

std::vector<int> TowerChordVoicer::Voice(const TowerChord& chord, int tonicPitchClass) {
    std::vector<int> pitchClasses;
    for (int tone : chord.Tones()) {
        pitchClasses.push_back((tonicPitchClass + chord.RootSemitones() + tone) % 12);
    }
    std::vector<int> best;
    double bestDistance = std::numeric_limits<double>::max();
    const std::size_t count = pitchClasses.size();
    for (std::size_t inversion = 0; inversion < count; ++inversion) {
        for (int floor = lowest; floor < lowest + 24; floor += 12) {
            std::vector<int> candidate;
            int note = LowestAtOrAbove(pitchClasses[inversion], floor);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) {
                    // Starting from note + 1 keeps the notes strictly rising, so a repeated pitch
                    // class would land an octave up.
                    note = LowestAtOrAbove(pitchClasses[(inversion + i) % count], note + 1);
                }
                candidate.push_back(note);
            }
            if (candidate.back() > highest) {
                continue;
            }
            const double distance = Distance(candidate);
            // The strict comparison lets the earlier candidate win a tie.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    if (best.empty()) {
        // The range is too narrow for the chord: root position from the bottom of the range.
        int note = LowestAtOrAbove(pitchClasses[0], lowest);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                note = LowestAtOrAbove(pitchClasses[i], note + 1);
            }
            best.push_back(note);
        }
    }
    // The fallback voicing is remembered too, so the next chord moves from what was really
    // returned.
    previous = best;
    return best;
}
