/*
 * Judges a rendered sound in two steps: Measure gathers its numbers from the buffer, and Problems
 * compares those numbers with the fixed limits and the sound's own expectations without touching
 * the audio again. ReportLine prints the same numbers as a row under ReportHeader. Effects are
 * held to silence at their edges, while music is held to a smooth loop point, a largest step and a
 * loudness limit.
 */
#include "TowerSoundCheck.h"

#include <algorithm>
#include <cstdio>

#include "TowerLoudnessMeter.h"
#include "TowerSoundMeasurements.h"
#include "TowerSynthMath.h"

namespace {

// `format` must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

TowerSoundMeasurement TowerSoundCheck::Measure(const TowerSoundDescription& sound,
                                               const TowerAudioBuffer& buffer) {
    TowerSoundMeasurement m;
    m.name = sound.name;
    m.kind = sound.kind;
    m.durationSeconds = buffer.DurationSeconds();
    m.peakDb = TowerSynthMath::GainToDb(TowerSoundMeasurements::PeakAmplitude(buffer));
    m.loudnessLufs = TowerLoudnessMeter::IntegratedLoudness(buffer);
    m.maxStep = TowerSoundMeasurements::MaxStep(buffer);
    m.edgeStep = TowerSoundMeasurements::EdgeStep(buffer);
    m.seamStep = TowerSoundMeasurements::LoopSeamStep(buffer);
    m.stepNearSeam = TowerSoundMeasurements::StepNearLoopSeam(buffer, SEAM_WINDOW_SECONDS);
    // Left empty without an expected band, which Problems skips and the report shows as "-".
    if (sound.expect.band) {
        m.bandShare = TowerSoundMeasurements::BandEnergyShare(buffer, sound.expect.band->fromHz,
                                                              sound.expect.band->toHz);
    }
    return m;
}

// Every rule is tested, so one sound can return several lines, each starting with its name. The
// sound and the measurement must belong together: the kind and expectations come from one, the
// numbers from the other.
std::vector<std::string> TowerSoundCheck::Problems(const TowerSoundDescription& sound,
                                                   const TowerSoundMeasurement& m) {
    std::vector<std::string> problems;
    const auto add = [&](const std::string& text) { problems.push_back(m.name + ": " + text); };
    // A peak of exactly MAX_PEAK_DB already fails, unlike the step rules below, which allow their
    // limit.
    if (m.peakDb >= MAX_PEAK_DB) {
        add("peak " + Format("%.2f", m.peakDb) + " dBFS is not below " + Format("%.1f", MAX_PEAK_DB));
    }
    if (sound.kind == TowerSoundKind::EFFECT) {
        if (m.edgeStep > MAX_EDGE_STEP) {
            add("starts or ends " + Format("%.4f", m.edgeStep) + " away from silence (a click)");
        }
    } else {
        // A join may jump as far as the music around it does: with steps of 0.02 nearby, a seam of
        // 0.015 passes. In near silence, with steps of 0.001, the floor takes over and up to 0.003
        // passes.
        if (m.seamStep > std::max(m.stepNearSeam, INAUDIBLE_STEP)) {
            add("the loop point jumps " + Format("%.4f", m.seamStep) + ", more than anything near it (" +
                Format("%.4f", m.stepNearSeam) + ")");
        }
        if (m.maxStep > MAX_MUSIC_STEP) {
            add("jumps " + Format("%.3f", m.maxStep) + " between two samples (a click)");
        }
        // A track's own limit can only tighten the general one: -20 is used as given, while -12
        // still means -16. The 0.05 allows for small deviations in the measured level, and music
        // without a measurable loudness fails as "silent".
        const double ceiling = sound.expect.maxLoudnessLufs.value_or(MAX_MUSIC_LOUDNESS_LUFS);
        if (!m.loudnessLufs || *m.loudnessLufs > std::min(ceiling, MAX_MUSIC_LOUDNESS_LUFS) + 0.05) {
            add("loudness " + (m.loudnessLufs ? Format("%.2f", *m.loudnessLufs) : std::string("silent")) +
                " LUFS is above " + Format("%.1f", std::min(ceiling, MAX_MUSIC_LOUDNESS_LUFS)));
        }
    }
    // The tiny margin keeps rounding in the duration from failing a sound that lasts exactly the
    // limit.
    if (sound.expect.minSeconds && m.durationSeconds < *sound.expect.minSeconds - 1e-9) {
        add("lasts " + Format("%.3f", m.durationSeconds) + " s, less than " +
            Format("%.3f", *sound.expect.minSeconds));
    }
    if (sound.expect.maxSeconds && m.durationSeconds > *sound.expect.maxSeconds + 1e-9) {
        add("lasts " + Format("%.3f", m.durationSeconds) + " s, more than " +
            Format("%.3f", *sound.expect.maxSeconds));
    }
    if (sound.expect.band && m.bandShare && *m.bandShare < sound.expect.band->minShare) {
        add(Format("%.0f%%", *m.bandShare * 100.0) + " of its energy lies between " +
            Format("%.0f", sound.expect.band->fromHz) + " and " + Format("%.0f", sound.expect.band->toHz) +
            " Hz, less than " + Format("%.0f%%", sound.expect.band->minShare * 100.0));
    }
    return problems;
}

std::string TowerSoundCheck::ReportHeader() {
    return "name                  kind    seconds  peak dBFS    LUFS  max step  edge step  loop seam (near "
           "it)  band";
}

// Column widths must match ReportHeader. The strings made by Format live until the snprintf call
// ends, so their c_str() pointers are valid only inside this one statement. Edge steps are shown
// for effects alone, seam steps for music alone.
std::string TowerSoundCheck::ReportLine(const TowerSoundMeasurement& m) {
    const bool isMusic = m.kind == TowerSoundKind::MUSIC;
    char line[256];
    std::snprintf(
        line, sizeof line, "%-21s %-6s %9.3f %10.2f %7s %9.4f %10s %20s %5s", m.name.c_str(),
        isMusic ? "music" : "effect", m.durationSeconds, m.peakDb,
        m.loudnessLufs ? Format("%.2f", *m.loudnessLufs).c_str() : "-", m.maxStep,
        isMusic ? "-" : Format("%.4f", m.edgeStep).c_str(),
        isMusic ? (Format("%.4f", m.seamStep) + " (" + Format("%.4f", m.stepNearSeam) + ")").c_str() : "-",
        m.bandShare ? Format("%.0f%%", *m.bandShare * 100.0).c_str() : "-");
    return line;
}
