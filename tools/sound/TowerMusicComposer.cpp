/*
 * Turns a track description into a flat list of timed notes. Compose checks each part and gives it
 * a PartWriter, then walks the arrangement: a section's chord symbols become one chord per bar,
 * and the writers it names read their step patterns against those bars. The writers append to the
 * one shared job, so its notes come out ordered by section, then by part as the section lists
 * them, and not by start time. Seeds and random draws follow from the track's seed, which makes
 * the order of parts, sections and notes matter to the result.
 */
#include "TowerMusicComposer.h"

#include <algorithm>
#include <stdexcept>

#include "TowerChord.h"
#include "TowerChordVoicer.h"
#include "TowerMusicTheory.h"
#include "platform/TowerRandom.h"

namespace {

struct Onset {
    double accent = 0.8;
    std::string token;
};

// The factor a token's mark gives its velocity: '!' or 'X' accented, '_' or 'o' soft.
Onset ReadOnset(std::string token) {
    // "5!" becomes token "5" with accent 1.0. "X" and "o" stay in the token, because AddNotes
    // checks for them by name. Just one mark is removed, so "5!!" leaves "5!", which the styles
    // refuse.
    Onset onset;
    if (token == "X") {
        onset.accent = 1.0;
    } else if (token == "o") {
        onset.accent = 0.5;
    } else if (!token.empty() && token.back() == '!') {
        onset.accent = 1.0;
        token.pop_back();
    } else if (!token.empty() && token.back() == '_') {
        onset.accent = 0.5;
        token.pop_back();
    }
    onset.token = token;
    return onset;
}

// Holds references to the description, the part and the job, so all three must outlive it and the
// job must stay in place while notes are written. The random draws advance once per onset, the
// note seeds once per note.
class PartWriter {
  public:
    PartWriter(const TowerMusicDescription& music, const TowerMusicPart& part, std::uint64_t partSeed,
               TowerRenderJob& job)
        : music(music),
          part(part),
          job(job),
          random(partSeed, 0xC0FFEEULL),
          voicer(part.lowestMidi, part.highestMidi),
          noteSeed(partSeed) {}

    // The pattern repeats by step count, whatever its length, and starts afresh at each section.
    // At 80 beats a minute and 4 beats a bar, a bar lasts 3 s, so one of 16 steps lasts 0.1875 s.
    void WriteSection(double sectionStart, const std::vector<TowerChord>& barChords) {
        const double stepSeconds = music.BarSeconds() / part.stepsPerBar;
        const auto totalSteps = static_cast<int>(barChords.size()) * part.stepsPerBar;
        const auto patternLength = static_cast<int>(part.steps.size());
        for (int s = 0; s < totalSteps; ++s) {
            const std::string& token = part.steps[static_cast<std::size_t>(s % patternLength)];
            // A "-" met here has no note to hold, as after a rest or at the start of a section, so
            // it is as silent as ".".
            if (token == "-" || token == ".") {
                continue;
            }
            int held = 1;
            // The lookup wraps, so a "-" opening the pattern prolongs a note from its end. The
            // hold stops with the section. Two steps of 0.1875 s at legato 0.9 give a note of
            // 0.3375 s.
            while (s + held < totalSteps &&
                   part.steps[static_cast<std::size_t>((s + held) % patternLength)] == "-") {
                ++held;
            }
            // The chord is that of the bar where the note starts; a note held over the bar line
            // keeps it.
            const TowerChord& chord = barChords[static_cast<std::size_t>(s / part.stepsPerBar)];
            AddNotes(sectionStart + s * stepSeconds, held * stepSeconds * part.legato, ReadOnset(token),
                     chord);
        }
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(music.name + ", part \"" + part.name + "\": " + what);
    }

    void AddNote(double start, double length, double midi, double velocity, double pan) {
        TowerNoteEvent note;
        note.startSeconds = start;
        note.lengthSeconds = length;
        note.midiPitch = midi;
        note.velocity = velocity;
        note.instrument = part.instrument;
        note.pan = pan;
        note.gain = part.gain;
        note.reverbSend = part.reverbSend;
        note.delaySend = part.delaySend;
        // Unsigned overflow wraps by definition, so the sequence repeats exactly from the same
        // part seed. Each note of a chord takes its own step.
        noteSeed = noteSeed * 6364136223846793005ULL + 1442695040888963407ULL;
        note.seed = noteSeed;
        job.notes.push_back(note);
    }

    void AddNotes(double start, double length, const Onset& onset, const TowerChord& chord) {
        // One draw is made per onset even when humanize is 0, so changing humanize does not shift
        // later draws. All notes of a chord share the result: part velocity 0.8 with a plain onset
        // gives 0.64 before humanizing.
        const double velocity =
            std::clamp(part.velocity * onset.accent * (1.0 - part.humanize * random.Value()), 0.0, 1.0);
        const int tonic = music.tonicPitchClass;
        switch (part.style) {
            case TowerPartStyle::HITS:
                if (onset.token != "x" && onset.token != "X" && onset.token != "o") {
                    Fail("a hit is x, X or o, not \"" + onset.token + "\"");
                }
                AddNote(start, length, part.hitMidi, velocity, part.pan);
                break;
            case TowerPartStyle::CHORD: {
                if (onset.token != "x" && onset.token != "X" && onset.token != "o") {
                    Fail("a chord step is x, X or o, not \"" + onset.token + "\"");
                }
                const std::vector<int> notes = voicer.Voice(chord, tonic);
                for (std::size_t i = 0; i < notes.size(); ++i) {
                    // Runs from -0.5 for the first note to 0.5 for the last: three notes with
                    // spread 0.6 sit at -0.3, 0 and 0.3 around the part's pan. A single note stays
                    // in the middle, which also avoids dividing by zero.
                    const double fan =
                        notes.size() > 1
                            ? static_cast<double>(i) / static_cast<double>(notes.size() - 1) - 0.5
                            : 0.0;
                    AddNote(start, length, notes[i], velocity, part.pan + part.spread * fan);
                }
                break;
            }
            case TowerPartStyle::CHORDTONES: {
                int number = 0;
                int accidental = 0;
                int octaves = 0;
                if (!TowerMusicTheory::SplitDegreeToken(onset.token, number, accidental, octaves)) {
                    Fail("\"" + onset.token + "\" is not an interval number");
                }
                const int rootClass = (tonic + chord.RootSemitones()) % 12;
                // The first pitch at or above lowestMidi with the root's pitch class. The inner
                // +12 is needed because % keeps the sign of a negative difference: class 7 over
                // floor 48 gives -41 % 12 = -5, then 7, so the root is 55.
                const int root = part.lowestMidi + ((rootClass - part.lowestMidi) % 12 + 12) % 12;
                AddNote(start, length, root + chord.ToneForInterval(number) + accidental + 12 * octaves,
                        velocity, part.pan);
                break;
            }
            case TowerPartStyle::SCALE: {
                const auto semitones = TowerMusicTheory::ScaleDegreeToSemitones(onset.token);
                if (!semitones) {
                    Fail("\"" + onset.token + "\" is not a scale degree");
                }
                // Counts from the part's own tonicMidi, not from the track's key: with 72, the
                // token "3" gives 76.
                AddNote(start, length, part.tonicMidi + *semitones, velocity, part.pan);
                break;
            }
        }
    }

    const TowerMusicDescription& music;
    const TowerMusicPart& part;
    TowerRenderJob& job;
    TowerRandom random;
    TowerChordVoicer voicer;
    std::uint64_t noteSeed;
};

}  // namespace

// Counts bars without parsing chords or writing notes. An unknown progression adds nothing here,
// whereas Compose throws for it. Four chords played twice at 3 s a bar make 24 s.
double TowerMusicComposer::LengthSeconds(const TowerMusicDescription& music) {
    int bars = 0;
    for (const auto& section : music.arrangement) {
        const auto found = music.progressions.find(section.progression);
        if (found != music.progressions.end()) {
            bars += static_cast<int>(found->second.size()) * section.times;
        }
    }
    return bars * music.BarSeconds();
}

TowerRenderJob TowerMusicComposer::Compose(const TowerMusicDescription& music,
                                           const std::map<std::string, TowerInstrumentPatch>& instruments) {
    TowerRenderJob job;
    job.name = music.name;
    job.sampleRate = music.sampleRate;
    job.channelCount = music.channelCount;
    job.isLoop = true;
    job.reverb = music.reverb;
    job.reverbReturn = music.reverbReturn;
    if (music.echo) {
        // Beats become seconds, so the echo follows the tempo: 0.75 beats at 80 a minute is 0.5625
        // s.
        job.echo = TowerEchoSettings{music.echo->beats * 60.0 / music.tempo, music.echo->feedback,
                                     music.echo->returnLevel};
    }
    job.level.loudnessLufs = music.loudnessLufs;
    job.instruments = instruments;

    // Each part keeps its writer (and so its voicing and its random draws) across sections.
    std::map<std::string, PartWriter> writers;
    std::uint64_t partSeed = music.seed;
    for (const auto& [name, part] : music.parts) {
        // WriteSection takes the step index modulo the pattern length, which must therefore not be
        // zero.
        if (part.steps.empty()) {
            throw std::runtime_error(music.name + ", part \"" + name + "\": no steps");
        }
        if (instruments.find(part.instrument) == instruments.end()) {
            throw std::runtime_error(music.name + ", part \"" + name + "\": no instrument named \"" +
                                     part.instrument + "\"");
        }
        // The map yields parts by name, so adding or renaming one changes the seeds of those
        // sorted after it, even if no section plays it.
        partSeed = partSeed * 6364136223846793005ULL + 1442695040888963407ULL;
        writers.emplace(name, PartWriter(music, part, partSeed, job));
    }
    double sectionStart = 0.0;
    for (const auto& section : music.arrangement) {
        const auto progression = music.progressions.find(section.progression);
        if (progression == music.progressions.end()) {
            throw std::runtime_error(music.name + ": no progression named \"" + section.progression + "\"");
        }
        // The repeats are joined into one run of bars, so a pattern carries on across them instead
        // of restarting each time.
        std::vector<TowerChord> bars;
        for (int time = 0; time < section.times; ++time) {
            for (const auto& symbol : progression->second) {
                const auto chord = TowerChord::Parse(symbol);
                if (!chord) {
                    throw std::runtime_error(music.name + ": \"" + symbol + "\" is not a chord");
                }
                bars.push_back(*chord);
            }
        }
        for (const auto& partName : section.parts) {
            const auto writer = writers.find(partName);
            if (writer == writers.end()) {
                throw std::runtime_error(music.name + ": no part named \"" + partName + "\"");
            }
            writer->second.WriteSection(sectionStart, bars);
        }
        // Advances by the bars, not by the notes, so a section without parts still takes up its
        // time as a rest.
        sectionStart += static_cast<double>(bars.size()) * music.BarSeconds();
    }
    job.lengthSeconds = sectionStart;
    return job;
}
