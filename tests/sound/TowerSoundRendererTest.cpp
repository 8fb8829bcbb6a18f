/*
 * Renders small jobs built in code and checks the samples that come out. The helpers supply a
 * steady instrument, a noisy one, single notes and a one-second loop that several tests alter for
 * their own case. Render gives the finished sound, while RenderUnfinished gives the samples before
 * looping and levelling, so comparing the two shows what the finishing steps do. Some results also
 * go through the sound checker, to prove that it accepts a good loop and reports a bad one.
 */
#include "TowerSoundRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "TowerLoudnessMeter.h"
#include "TowerSoundCheck.h"
#include "TowerSoundMeasurements.h"
#include "TowerSynthMath.h"
#include "TowerWavFile.h"

namespace {

TowerInstrumentPatch Organ() {
    TowerLayerPatch layer;
    layer.partials = {{TowerWaveform::SINE, 1.0, 0.0, 1.0, 0.0}, {TowerWaveform::SAW, 2.0, 5.0, 0.2, 0.0}};
    layer.amplitude = {0.05, 0.1, 0.8, 0.3, 2.0};
    return {"organ", {layer}};
}

// Its sound comes from noise, which makes it the instrument for showing that the seed changes the
// output.
TowerInstrumentPatch Hiss() {
    TowerLayerPatch layer;
    layer.noiseLevel = 1.0;
    layer.filter.type = TowerFilterType::BANDPASS;
    layer.filter.cutoffHz = 3000.0;
    layer.amplitude = {0.002, 0.05, 0.0, 0.02, 3.0};
    return {"hiss", {layer}};
}

TowerNoteEvent Note(const char* instrument, double start, double length, double midi, double velocity = 0.3) {
    TowerNoteEvent note;
    note.instrument = instrument;
    note.startSeconds = start;
    note.lengthSeconds = length;
    note.midiPitch = midi;
    note.velocity = velocity;
    // A fixed seed makes notes repeatable; a test that wants different noise changes it on the
    // note afterwards.
    note.seed = 7;
    return note;
}

// One second of loop whose last note rings on past the loop point.
TowerRenderJob RingingLoop() {
    TowerRenderJob job;
    job.name = "ringing";
    job.sampleRate = 22050;
    job.channelCount = 2;
    job.lengthSeconds = 1.0;
    job.isLoop = true;
    // The last note is held from 0.7 s to 1.3 s and then fades, so the tail has to reach well past
    // the loop's one second to keep all of it.
    job.tailSeconds = 1.0;
    job.instruments = {{"organ", Organ()}};
    job.notes = {Note("organ", 0.1, 0.3, 60.0), Note("organ", 0.7, 0.6, 64.0)};
    return job;
}

}  // namespace

TEST(TowerSoundRenderer, SameJobSameBytesAndTheSeedMatters) {
    TowerRenderJob job;
    job.name = "hiss";
    job.lengthSeconds = 0.2;
    job.instruments = {{"hiss", Hiss()}};
    job.notes = {Note("hiss", 0.0, 0.05, 60.0, 1.0)};
    job.level.peakDb = -6.0;
    // The encoded files are compared, so the conversion to bytes has to be repeatable as well as
    // the rendering.
    const auto first = TowerWavFile::Encode(TowerSoundRenderer::Render(job));
    EXPECT_EQ(TowerWavFile::Encode(TowerSoundRenderer::Render(job)), first);
    job.notes[0].seed = 8;
    EXPECT_NE(TowerWavFile::Encode(TowerSoundRenderer::Render(job)), first);
}

TEST(TowerSoundRenderer, ALoopPlaysAsItsEndlessRepetitionWould) {
    const TowerRenderJob loop = RingingLoop();
    const TowerAudioBuffer looped = TowerSoundRenderer::Render(loop);
    // The finished loop is exactly one second long: what rings on past the end is mixed into the
    // start and adds no frames.
    ASSERT_EQ(looped.FrameCount(), 22050U);

    // The same notes played twice in a row, unlooped: the second pass is what a looping player hears.
    TowerRenderJob twice = loop;
    twice.isLoop = false;
    twice.lengthSeconds = 2.0;
    // The second pair of notes is the first pair moved by one second, the length of the loop.
    twice.notes = {Note("organ", 0.1, 0.3, 60.0), Note("organ", 0.7, 0.6, 64.0),
                   Note("organ", 1.1, 0.3, 60.0), Note("organ", 1.7, 0.6, 64.0)};
    const TowerAudioBuffer played = TowerSoundRenderer::RenderUnfinished(twice);
    for (int ch = 0; ch < 2; ++ch) {
        for (std::size_t i = 0; i < 22050; ++i) {
            // The second pass begins at frame 22050 and already holds the ringing end of the
            // first. Samples can be compared directly because the job sets no level target. A
            // fatal check stops at the first difference instead of reporting thousands.
            ASSERT_NEAR(looped.Channel(ch)[i], played.Channel(ch)[22050 + i], 1e-5) << ch << " " << i;
        }
    }
    TowerSoundDescription sound{"ringing", TowerSoundKind::MUSIC, loop, {}};
    const TowerSoundMeasurement m = TowerSoundCheck::Measure(sound, looped);
    EXPECT_LE(m.seamStep, std::max(m.stepNearSeam, TowerSoundCheck::INAUDIBLE_STEP));
}

TEST(TowerSoundRenderer, ALoopCutWithoutItsTailIsCaughtAtTheSeam) {
    TowerAudioBuffer cut = TowerSoundRenderer::RenderUnfinished(RingingLoop());
    for (int ch = 0; ch < 2; ++ch) {
        // Dropping everything after the first second loses the tail without mixing it into the
        // start. The end still holds the sounding last note, but the first note starts only at 0.1
        // s, so the loop jumps from sound to silence.
        cut.Channel(ch).resize(22050);
    }
    TowerSoundDescription sound{"cut", TowerSoundKind::MUSIC, RingingLoop(), {}};
    const TowerSoundMeasurement m = TowerSoundCheck::Measure(sound, cut);
    EXPECT_GT(m.seamStep, std::max(m.stepNearSeam, TowerSoundCheck::INAUDIBLE_STEP));
    const auto problems = TowerSoundCheck::Problems(sound, m);
    // The problem is found by its wording, so changing that phrase in the checker's message breaks
    // this test.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("loop point") != std::string::npos; }));
}

TEST(TowerSoundRenderer, AnEffectCutShortFadesToSilence) {
    TowerRenderJob job;
    job.name = "held";
    job.lengthSeconds = 0.1;
    job.instruments = {{"organ", Organ()}};
    // The note is held for a whole second in a job of 0.1 s, so it is still at full strength where
    // the sound is cut.
    job.notes = {Note("organ", 0.0, 1.0, 69.0, 1.0)};
    job.level.peakDb = -6.0;
    const TowerAudioBuffer buffer = TowerSoundRenderer::Render(job);
    // The job keeps the default sample rate, and 0.1 s at 44100 Hz is 4410 frames.
    EXPECT_EQ(buffer.FrameCount(), 4410U);
    EXPECT_EQ(buffer.Channel(0).back(), 0.0f);
    EXPECT_EQ(buffer.Channel(0).front(), 0.0f);
    EXPECT_LE(TowerSoundMeasurements::EdgeStep(buffer), TowerSoundCheck::MAX_EDGE_STEP);
}

TEST(TowerSoundRenderer, LevelsReachTheirTargetButNeverTheCeiling) {
    // A target holds a loudness, a peak and a ceiling, in that order. An empty expected value
    // means that measure is not checked.
    struct Case {
        const char* name;
        TowerLevelTarget target;
        std::optional<double> expectedLufs;
        std::optional<double> expectedPeakDb;
    };
    const Case cases[] = {
        {"quiet music to its loudness", {-24.0, std::nullopt, -1.5}, -24.0, std::nullopt},
        {"an effect to its peak", {std::nullopt, -6.0, -1.5}, std::nullopt, -6.0},
        {"too loud a loudness stops at the ceiling", {-3.0, std::nullopt, -1.5}, std::nullopt, -1.5},
    };
    for (const auto& c : cases) {
        TowerRenderJob job = RingingLoop();
        job.level = c.target;
        const TowerAudioBuffer buffer = TowerSoundRenderer::Render(job);
        if (c.expectedLufs) {
            EXPECT_NEAR(*TowerLoudnessMeter::IntegratedLoudness(buffer), *c.expectedLufs, 0.01) << c.name;
        }
        if (c.expectedPeakDb) {
            EXPECT_NEAR(TowerSynthMath::GainToDb(TowerSoundMeasurements::PeakAmplitude(buffer)),
                        *c.expectedPeakDb, 0.01)
                << c.name;
        }
    }
}

TEST(TowerSoundRenderer, ANoteOfAnUnknownInstrumentIsAnError) {
    TowerRenderJob job = RingingLoop();
    // Notes find their instrument by name and this job defines only the organ. The valid notes
    // stay in the job, so one bad name is enough to fail the render.
    job.notes.push_back(Note("tuba", 0.0, 0.1, 40.0));
    EXPECT_THROW(TowerSoundRenderer::Render(job), std::runtime_error);
}
