/*
 * Feeds small JSON descriptions of instruments, effects and music to their readers and checks the
 * values or the error that comes out. Music takes two steps: the reader turns the JSON into a
 * description, and the composer turns that and a map of instruments into timed notes. Mistakes are
 * checked by parts of the message, so that an error points at the faulty key, name or file. The
 * music tests share one tiny track, and the refusal cases are that track with a single piece of
 * text replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "TowerEffectReader.h"
#include "TowerInstrumentReader.h"
#include "TowerMusicComposer.h"
#include "TowerMusicReader.h"

namespace {

// The message of the error reading the text raises, or "" when it reads.
template <typename Read>
std::string ErrorOf(const char* text, Read read) {
    // Only runtime errors are caught. A JSON syntax error is of another exception type, so a slip
    // in a test's own text escapes and fails the test instead of passing for a refusal.
    try {
        read(nlohmann::json::parse(text));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Each part uses a different style, and the two sections split them: the bass plays alone for two
// passes, then the other three play together for one. Changing a step, key or tempo here moves the
// numbers worked out in the composer test.
const char* const TINY_TRACK = R"({
  "tempo": 120, "key": "D", "seed": 3,
  "progressions": {"A": ["I", "V"]},
  "parts": {
    "bass": {"instrument": "tone", "style": "chordtones", "low": "C2", "stepsPerBar": 4, "steps": "1 - 5 ."},
    "pad": {"instrument": "tone", "style": "chord", "range": ["C4", "C5"], "stepsPerBar": 1, "steps": "x"},
    "tune": {"instrument": "tone", "style": "scale", "tonic": "D5", "stepsPerBar": 2, "steps": "3 5'"},
    "kick": {"instrument": "tone", "style": "hits", "pitch": "C2", "stepsPerBar": 4, "steps": "X . o ."}
  },
  "arrangement": [{"progression": "A", "times": 2, "parts": ["bass"]},
                  {"progression": "A", "parts": ["pad", "tune", "kick"]}]
})";

// Holds only "tone", the instrument each part of the tiny track names, so any other name is
// unknown to the composer.
std::map<std::string, TowerInstrumentPatch> ToneInstruments() {
    return {{"tone", TowerInstrumentReader::Read(nlohmann::json::parse(R"({"partials": [{"wave": "sine"}]})"),
                                                 "tone", "tone.json")}};
}

}  // namespace

TEST(TowerInstrumentReader, ReadsLayersAndRefusesMistakes) {
    // The second layer has noise and no partials: either one is enough to make a layer, and only a
    // layer with neither is refused below.
    const auto organ = TowerInstrumentReader::Read(nlohmann::json::parse(R"({"layers": [
        {"partials": [{"wave": "saw", "detune": 7, "level": 0.5}], "amp": {"attack": 0.2, "release": 1.5},
         "filter": {"type": "lowpass", "cutoff": 900, "envelopeOctaves": 1}},
        {"noise": 0.3, "transpose": 12}]})"),
                                                   "organ", "organ.json");
    ASSERT_EQ(organ.layers.size(), 2U);
    EXPECT_EQ(organ.layers[0].partials[0].waveform, TowerWaveform::SAW);
    EXPECT_DOUBLE_EQ(organ.layers[0].partials[0].detuneCents, 7.0);
    EXPECT_DOUBLE_EQ(organ.layers[0].amplitude.attackSeconds, 0.2);
    EXPECT_DOUBLE_EQ(organ.layers[0].amplitude.releaseSeconds, 1.5);
    EXPECT_EQ(organ.layers[0].filter.type, TowerFilterType::LOWPASS);
    EXPECT_DOUBLE_EQ(organ.layers[1].noiseLevel, 0.3);

    const auto read = [](const nlohmann::json& json) { TowerInstrumentReader::Read(json, "x", "x.json"); };
    // A misspelt key such as "relase" has to be refused, since ignoring it would leave the setting
    // at its default without a word.
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"partials": [{"wave": "sine"}], "amp": {"relase": 1}})", "unknown key \"relase\""},
        {R"({"partials": [{"wave": "sine"}], "amp": {"attack": "fast"}})", "\"attack\" must be a number"},
        {R"({"partials": [{"wave": "organ"}]})", "\"organ\" is not a wave"},
        {R"({"amp": {"attack": 0.1}})", "needs partials or noise"},
        {R"({"partials": [{"wave": "sine"}], "filter": {"type": "comb"}})", "\"comb\" is not a filter"},
        {R"({"layers": []})", "at least one layer"},
    };
    for (const auto& [text, expected] : mistakes) {
        const std::string error = ErrorOf(text, read);
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
        // The file name handed to the reader has to come back in the message, so that the error
        // leads to the description at fault.
        EXPECT_NE(error.find("x.json"), std::string::npos) << error;
    }
}

TEST(TowerEffectReader, RepeatsSpreadInTimePitchAndVelocity) {
    const TowerSoundDescription ratchet = TowerEffectReader::Read(nlohmann::json::parse(R"({
        "length": 0.3, "peak": -8,
        "notes": [{"instrument": "tick", "pitch": "C6", "velocity": 0.5,
                   "repeat": {"count": 3, "every": 0.05, "semitones": -1, "velocity": 0.1}}],
        "expect": {"length": [0.2, 0.4], "band": {"from": 500, "to": 5000, "share": 0.7}}})"),
                                                                  "ratchet", "ratchet.json");
    ASSERT_EQ(ratchet.job.notes.size(), 3U);
    // C6 is MIDI 84. The three repeats start at 0, 0.05 and 0.1 s, fall through 84, 83 and 82, and
    // grow in velocity from 0.5 to 0.6 and 0.7.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(ratchet.job.notes[i].startSeconds, 0.05 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(ratchet.job.notes[i].midiPitch, 84.0 - static_cast<double>(i));
        EXPECT_NEAR(ratchet.job.notes[i].velocity, 0.5 + 0.1 * static_cast<double>(i), 1e-12);
    }
    // Repeats get seeds of their own, so they need not be exact copies of each other.
    EXPECT_NE(ratchet.job.notes[0].seed, ratchet.job.notes[1].seed);
    // The description gives neither value, so these are the defaults for an effect: 44100 samples
    // a second, one channel.
    EXPECT_EQ(ratchet.job.sampleRate, 44100);
    EXPECT_EQ(ratchet.job.channelCount, 1);
    EXPECT_EQ(*ratchet.job.level.peakDb, -8.0);
    EXPECT_EQ(*ratchet.expect.maxSeconds, 0.4);
    EXPECT_EQ(ratchet.expect.band->fromHz, 500.0);

    const auto read = [](const nlohmann::json& json) { TowerEffectReader::Read(json, "x", "x.json"); };
    EXPECT_NE(ErrorOf(R"({"length": 0, "notes": [{"instrument": "a"}]})", read).find("\"length\""),
              std::string::npos);
    EXPECT_NE(ErrorOf(R"({"length": 0.1, "notes": []})", read).find("\"notes\""), std::string::npos);
    EXPECT_NE(
        ErrorOf(R"({"length": 0.1, "notes": [{"instrument": "a", "pitch": "Q4"}]})", read).find("\"pitch\""),
        std::string::npos);
}

TEST(TowerMusicComposer, WritesEachPartOnItsStepsAndChords) {
    TowerSoundExpectations expect;
    const TowerMusicDescription music =
        TowerMusicReader::Read(nlohmann::json::parse(TINY_TRACK), "tiny", "tiny.json", expect);
    const TowerRenderJob job = TowerMusicComposer::Compose(music, ToneInstruments());
    // Two beats a second, four beats a bar: bars of 2 s; three passes of a two-bar progression.
    EXPECT_DOUBLE_EQ(job.lengthSeconds, 12.0);
    EXPECT_DOUBLE_EQ(TowerMusicComposer::LengthSeconds(music), 12.0);
    EXPECT_TRUE(job.isLoop);

    struct Expected {
        double start;
        double midi;
    };
    // Bass: D2 (root) held two steps, then A2 (fifth); over V (A) A2 then E3.
    const Expected bass[] = {{0.0, 38}, {1.0, 45}, {2.0, 45}, {3.0, 52},
                             {4.0, 38}, {5.0, 45}, {6.0, 45}, {7.0, 52}};
    // Reads the first eight notes by index, so the composer has to put the bass of the opening
    // section first and in order of time.
    for (std::size_t i = 0; i < std::size(bass); ++i) {
        EXPECT_DOUBLE_EQ(job.notes[i].startSeconds, bass[i].start) << i;
        EXPECT_DOUBLE_EQ(job.notes[i].midiPitch, bass[i].midi) << i;
    }
    EXPECT_NEAR(job.notes[0].lengthSeconds, 1.0 * 0.9, 1e-12);  // two steps at the default legato
    std::vector<TowerNoteEvent> lastSection;
    for (const auto& note : job.notes) {
        // Two passes of two 2 s bars end at 8 s, where the section without the bass begins.
        if (note.startSeconds >= 8.0) {
            lastSection.push_back(note);
        }
    }
    // The pad's D major triad in C4..C5, the tune's F#5 and A6, two hits (accented, soft) per bar.
    std::map<double, std::vector<double>> byStart;
    for (const auto& note : lastSection) {
        byStart[note.startSeconds].push_back(note.midiPitch);
    }
    const auto has = [&](double start, double midi) {
        // A start with no notes gets an empty list here, so a missing note gives false and not an
        // exception.
        const auto& at = byStart[start];
        return std::find(at.begin(), at.end(), midi) != at.end();
    };
    EXPECT_TRUE(has(8.0, 62) && has(8.0, 66) && has(8.0, 69)) << "D F# A";
    // Scale steps count from the tonic D5 (74): 3 is F#5 (78) on the first step. The mark in 5'
    // raises A5 (81) by an octave to 93, one second later.
    EXPECT_TRUE(has(8.0, 78)) << "F#5";
    EXPECT_TRUE(has(9.0, 93)) << "A6";
    EXPECT_TRUE(has(8.0, 36) && has(9.0, 36)) << "hits";
    const auto kick = std::find_if(lastSection.begin(), lastSection.end(), [](const TowerNoteEvent& n) {
        return n.startSeconds == 9.0 && n.midiPitch == 36;
    });
    ASSERT_NE(kick, lastSection.end());
    // The hit written o, at the third step, has half the velocity of 0.8, which gives 0.4.
    EXPECT_NEAR(kick->velocity, 0.8 * 0.5, 1e-12);
}

TEST(TowerMusicComposer, RefusesWhatItCannotRead) {
    const auto compose = [](const nlohmann::json& json) {
        TowerSoundExpectations expect;
        // Reader and composer run as one, since some mistakes show only in the second: the reader
        // is never given the instruments.
        TowerMusicComposer::Compose(TowerMusicReader::Read(json, "t", "t.json", expect), ToneInstruments());
    };
    const auto withChange = [](const std::string& from, const std::string& to) {
        std::string text = TINY_TRACK;
        // Only the first match is replaced, so the text to find has to be long enough to pick the
        // right place. The closing quote after "chord" passes over the bass, whose style is
        // "chordtones", and reaches the pad.
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Some replacements are valid elsewhere: the step 3 suits the tune but not the hits, and
    // "tempo" is a key of the track but not of a part.
    const std::pair<std::string, const char*> cases[] = {
        {withChange("\"I\", \"V\"", "\"I\", \"Q\""), "\"Q\" is not a chord"},
        {withChange("[\"bass\"]", "[\"drums\"]"), "no part named \"drums\""},
        {withChange("\"progression\": \"A\", \"times\"", "\"progression\": \"Z\", \"times\""),
         "no progression named \"Z\""},
        {withChange("1 - 5 .", "1 - 5 y"), "\"y\" is not an interval number"},
        {withChange("X . o .", "X . 3 ."), "a hit is x, X or o"},
        {withChange("\"key\": \"D\"", "\"key\": \"H\""), "\"H\" is not a key"},
        {withChange("\"tempo\": 120", "\"tempo\": 5"), "\"tempo\""},
        {withChange("\"instrument\": \"tone\", \"style\": \"chord\"",
                    "\"instrument\": \"harp\", \"style\": \"chord\""),
         "no instrument named \"harp\""},
        {withChange("\"steps\": \"3 5'\"", "\"steps\": \"3 5'\", \"tempo\": 3"), "unknown key \"tempo\""},
    };
    for (const auto& [text, expected] : cases) {
        const std::string error = ErrorOf(text.c_str(), compose);
        EXPECT_NE(error.find(expected), std::string::npos) << expected << " gave: " << error;
    }
}
