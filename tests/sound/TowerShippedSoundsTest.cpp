// The game's own sounds as the build rendered them (the tower_sounds target), measured.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TowerLoudnessMeter.h"
#include "TowerSoundCheck.h"
#include "TowerSoundMeasurements.h"
#include "TowerSoundOptions.h"
#include "TowerSoundTool.h"
#include "TowerSynthMath.h"
#include "TowerWavFile.h"

namespace {

// Both folders are macros set by the build, so the tests read the rendered files from wherever the
// build put them.
const std::filesystem::path SOUNDS_DIR = TOWER_SOUNDS_DIR;
const std::filesystem::path MUSIC_DIR = TOWER_MUSIC_DIR;

// These names are the file names without their extension. A new effect also needs a row of limits
// in the first test, which compares the two counts.
const std::vector<std::string> EFFECT_NAMES = {
    "click_button",  "click_cancel",  "click_error",   "money_coins",   "techfinish",
    "construction1", "construction2", "construction3", "construction4", "construction5"};
const std::vector<std::string> MUSIC_NAMES = {"gameplay_1_final", "gameplay_2_final", "gameplay_3_final",
                                              "gameplay_4_final", "gameplay_5_final"};

// A fatal assertion cannot be used in a function that returns a value, so a failed read is
// recorded as a test failure and an empty buffer is returned for the caller to go on with.
TowerAudioBuffer ReadShipped(const std::filesystem::path& path) {
    std::string error;
    auto buffer = TowerWavFile::Read(path, error);
    if (!buffer) {
        ADD_FAILURE() << path << ": " << error;
        return TowerAudioBuffer(44100, 1, 0);
    }
    return *std::move(buffer);
}

// Binary mode keeps the bytes untouched on every platform. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Full scale is 0 dB, so a peak of 0.5 reads about -6.
double PeakDb(const TowerAudioBuffer& buffer) {
    return TowerSynthMath::GainToDb(TowerSoundMeasurements::PeakAmplitude(buffer));
}

}  // namespace

TEST(TowerShippedSounds, EveryEffectIsShortSoftAndStartsAndEndsInSilence) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    // Clicks 30-60 ms; the rest short enough not to pile up when the player taps quickly.
    const Case cases[] = {
        {"click_button", 0.03, 0.06}, {"click_cancel", 0.03, 0.06}, {"click_error", 0.15, 0.5},
        {"money_coins", 0.3, 1.0},    {"techfinish", 0.4, 1.2},     {"construction1", 0.25, 1.0},
        {"construction2", 0.25, 1.0}, {"construction3", 0.25, 1.0}, {"construction4", 0.25, 1.0},
        {"construction5", 0.25, 1.0},
    };
    // Stops the test when the table and the shared name list differ in length, so that an effect
    // added to the list is not left unmeasured.
    ASSERT_EQ(std::size(cases), EFFECT_NAMES.size());
    for (const auto& c : cases) {
        const TowerAudioBuffer sound = ReadShipped(SOUNDS_DIR / (std::string(c.name) + ".wav"));
        EXPECT_EQ(sound.SampleRate(), 44100) << c.name;
        EXPECT_EQ(sound.ChannelCount(), 1) << c.name;
        EXPECT_GE(sound.DurationSeconds(), c.minSeconds) << c.name;
        EXPECT_LE(sound.DurationSeconds(), c.maxSeconds) << c.name;
        EXPECT_LT(PeakDb(sound), TowerSoundCheck::MAX_PEAK_DB) << c.name;
        // -20 dB is a tenth of full scale.
        EXPECT_GT(PeakDb(sound), -20.0) << c.name << " is nearly silent";
        // The edge step is how far the sound is from silence at its first and last samples; a
        // large one would be heard as a click.
        EXPECT_LE(TowerSoundMeasurements::EdgeStep(sound), TowerSoundCheck::MAX_EDGE_STEP) << c.name;
    }
}

TEST(TowerShippedSounds, EffectsSitInTheirBands) {
    // The share is the part of the sound's energy that lies between the two frequencies, from 0 to
    // 1, so a minimum of 0.8 leaves a fifth for everything outside the band.
    struct Case {
        const char* name;
        double fromHz;
        double toHz;
        double minShare;
    };
    const Case cases[] = {
        {"money_coins", 1500.0, 12000.0, 0.8},  // a bright chime
        {"techfinish", 900.0, 6000.0, 0.8},     // bells, above the music's pads
        {"click_error", 60.0, 1000.0, 0.85},    // a low buzz
        {"click_button", 800.0, 8000.0, 0.7},   // a small tick, no thump
    };
    for (const auto& c : cases) {
        const TowerAudioBuffer sound = ReadShipped(SOUNDS_DIR / (std::string(c.name) + ".wav"));
        EXPECT_GE(TowerSoundMeasurements::BandEnergyShare(sound, c.fromHz, c.toHz), c.minShare) << c.name;
    }
    // The five construction sounds are five different sounds.
    std::map<std::string, std::string> seen;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "construction" + std::to_string(i);
        const std::vector<std::uint8_t> bytes = Bytes(SOUNDS_DIR / (name + ".wav"));
        // The file's contents are the key, so a second file with the same bytes is not inserted
        // and the iterator points to the earlier entry. If construction3 equalled construction1,
        // the message would name construction1.
        const auto [it, isNew] = seen.emplace(std::string(bytes.begin(), bytes.end()), name);
        EXPECT_TRUE(isNew) << name << " is the same as " << it->second;
    }
}

TEST(TowerShippedSounds, EveryTrackIsACalmSeamlessLoopAtMostMinus16Lufs) {
    for (const auto& name : MUSIC_NAMES) {
        const TowerAudioBuffer track = ReadShipped(MUSIC_DIR / (name + ".wav"));
        EXPECT_EQ(track.SampleRate(), 22050) << name;
        EXPECT_EQ(track.ChannelCount(), 2) << name;
        EXPECT_GE(track.DurationSeconds(), 60.0) << name;
        EXPECT_LE(track.DurationSeconds(), 90.0) << name;
        EXPECT_LT(PeakDb(track), TowerSoundCheck::MAX_PEAK_DB) << name;
        const auto loudness = TowerLoudnessMeter::IntegratedLoudness(track);
        // The loudness is empty for a silent track, so this must come before the value is read.
        ASSERT_TRUE(loudness.has_value()) << name;
        EXPECT_LE(*loudness, TowerSoundCheck::MAX_MUSIC_LOUDNESS_LUFS) << name;
        EXPECT_GE(*loudness, -24.0) << name << " is too quiet beside the effects";
        // The jump from the last frame back to the first may be as large as the steps the music
        // makes around it anyway. The fixed floor covers quiet seams, where the neighbouring steps
        // are so small that a harmless jump would exceed them.
        const double seam = TowerSoundMeasurements::LoopSeamStep(track);
        EXPECT_LE(seam, std::max(TowerSoundMeasurements::StepNearLoopSeam(
                                     track, TowerSoundCheck::SEAM_WINDOW_SECONDS),
                                 TowerSoundCheck::INAUDIBLE_STEP))
            << name;
        // The seam check looks only at the loop point; this one covers the jumps between
        // neighbouring samples throughout the track.
        EXPECT_LE(TowerSoundMeasurements::MaxStep(track), TowerSoundCheck::MAX_MUSIC_STEP) << name;
    }
}

TEST(TowerShippedSounds, TheTrackListGivesEveryTracksLength) {
    std::ifstream list(MUSIC_DIR / "music_tracks.txt");
    ASSERT_TRUE(list) << "no track list";
    std::map<std::string, double> lengths;
    std::string name;
    double seconds = 0.0;
    // The list is pairs of a name and a length in seconds, separated by white space. Reading ends
    // at the first pair that does not parse, and a repeated name overwrites its entry, so the size
    // checked below counts distinct names.
    while (list >> name >> seconds) {
        lengths[name] = seconds;
    }
    ASSERT_EQ(lengths.size(), MUSIC_NAMES.size());
    for (const auto& track : MUSIC_NAMES) {
        // Looking up a missing name with brackets would insert it with a length of 0, so its
        // presence is checked first.
        ASSERT_EQ(lengths.count(track), 1U) << track;
        EXPECT_NEAR(lengths[track], ReadShipped(MUSIC_DIR / (track + ".wav")).DurationSeconds(), 0.001)
            << track;
    }
}

// A fresh render matches what the build wrote, byte for byte: generation depends on nothing but
// the descriptions. (The effects and the shortest track, to keep the test quick.)
TEST(TowerShippedSounds, RenderingAgainGivesTheSameBytes) {
    // The process id keeps test processes running at the same time from writing into each other's
    // folder.
    const auto out =
        std::filesystem::temp_directory_path() / ("tower-sound-test-" + std::to_string(::getpid()));
    TowerSoundOptions options;
    options.descriptionsDir = TOWER_SOUND_DESCRIPTIONS_DIR;
    options.soundsDir = (out / "sounds").string();
    options.musicDir = (out / "music").string();
    options.onlyNames = EFFECT_NAMES;
    options.onlyNames.emplace_back("gameplay_4_final");
    std::ostringstream report;
    std::ostringstream errors;
    // Nothing can be compared unless the tool succeeded, so a non-zero result ends the test and
    // shows the tool's own error text.
    ASSERT_EQ(TowerSoundTool::Run(options, report, errors), 0) << errors.str();
    // A mismatch here does not end the test, so each differing effect is reported and the folder
    // is still removed at the end.
    for (const auto& effect : EFFECT_NAMES) {
        EXPECT_EQ(Bytes(out / "sounds" / (effect + ".wav")), Bytes(SOUNDS_DIR / (effect + ".wav"))) << effect;
    }
    EXPECT_EQ(Bytes(out / "music" / "gameplay_4_final.wav"), Bytes(MUSIC_DIR / "gameplay_4_final.wav"));
    std::filesystem::remove_all(out);
}
