/*
 * Renders a job into a finished buffer. Each note is synthesised and added to the dry mix, and
 * also to two mono sends that feed the echo and the reverb; their returns are added on top and DC
 * is filtered out. Render then wraps a loop's tail or fades an effect's end, and sets the level
 * last, because both of those steps change the samples the level is measured from.
 */
#include "TowerSoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TowerEchoDelay.h"
#include "TowerLoudnessMeter.h"
#include "TowerSoundMeasurements.h"
#include "TowerSynthMath.h"
#include "TowerVoiceRenderer.h"

namespace {

constexpr double DC_BLOCK_HZ = 15.0;

// A first-order high-pass, run in place: a constant offset decays towards 0 while the audible
// range passes almost unchanged. At 44.1 kHz `r` is about 0.9979. The unfiltered sample must be
// saved before it is overwritten, since the next step subtracts it.
void RemoveDc(std::vector<float>& samples, int sampleRate) {
    const double r = TowerSynthMath::Exp(-TowerSynthMath::TWO_PI * DC_BLOCK_HZ / sampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (float& sample : samples) {
        const double out = sample - previousIn + r * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = static_cast<float>(out);
    }
}

}  // namespace

TowerAudioBuffer TowerSoundRenderer::RenderUnfinished(const TowerRenderJob& job) {
    const double sr = job.sampleRate;
    const double totalSeconds = job.lengthSeconds + (job.isLoop ? job.tailSeconds : 0.0);
    const auto frames = static_cast<std::size_t>(std::lround(totalSeconds * sr));
    const bool isStereo = job.channelCount >= 2;
    TowerAudioBuffer buffer(job.sampleRate, isStereo ? 2 : 1, frames);
    std::vector<double> reverbSend(frames, 0.0);
    std::vector<double> echoSend(frames, 0.0);
    auto& left = buffer.Channel(0);
    // In mono both names refer to the same channel, so every write through `right` must stay
    // behind isStereo or the sound would be added twice.
    auto& right = buffer.Channel(isStereo ? 1 : 0);

    for (const auto& note : job.notes) {
        const auto found = job.instruments.find(note.instrument);
        if (found == job.instruments.end()) {
            throw std::runtime_error(job.name + ": no instrument named \"" + note.instrument + "\"");
        }
        const std::vector<float> voice = TowerVoiceRenderer::RenderNote(found->second, note, job.sampleRate);
        // Equal power across the field: a quarter turn from hard left to hard right.
        const double turn = (std::clamp(note.pan, -1.0, 1.0) + 1.0) / 8.0;
        // Pan 0 gives a turn of 1/8, or 45 degrees, and both gains are about 0.707; pan -1 gives 1
        // and 0. Mono ignores pan and takes the full gain.
        const double leftGain = isStereo ? TowerSynthMath::CosineOfCycles(turn) * note.gain : note.gain;
        const double rightGain = TowerSynthMath::SineOfCycles(turn) * note.gain;
        // A note with a negative start is moved to the first frame, not trimmed. Whatever runs
        // past the last frame is dropped.
        const auto start = static_cast<std::size_t>(std::max(0L, std::lround(note.startSeconds * sr)));
        for (std::size_t i = 0; i < voice.size() && start + i < frames; ++i) {
            const double s = voice[i];
            const std::size_t f = start + i;
            left[f] = static_cast<float>(left[f] + s * leftGain);
            if (isStereo) {
                right[f] = static_cast<float>(right[f] + s * rightGain);
            }
            // The sends take the note's gain but not its pan, so its place in the field does not
            // change how much echo or room it gets.
            reverbSend[f] += s * note.gain * note.reverbSend;
            echoSend[f] += s * note.gain * note.delaySend;
        }
    }

    // In mono the two effect outputs are averaged into the one channel.
    const double channelShare = isStereo ? 1.0 : 0.5;
    // Has to run before the reverb, because it adds to `reverbSend`, which the reverb reads below.
    if (job.echo) {
        TowerEchoDelay echo(job.echo->delaySeconds, job.echo->feedback, job.sampleRate);
        for (std::size_t f = 0; f < frames; ++f) {
            double l = 0.0;
            double r = 0.0;
            echo.Process(echoSend[f], l, r);
            l *= job.echo->returnLevel;
            r *= job.echo->returnLevel;
            if (isStereo) {
                left[f] = static_cast<float>(left[f] + l);
                right[f] = static_cast<float>(right[f] + r);
            } else {
                left[f] = static_cast<float>(left[f] + (l + r) * channelShare);
            }
            // The echoes sit in the same room as the notes.
            reverbSend[f] += (l + r) * 0.5;
        }
    }
    if (job.reverbReturn > 0.0) {
        TowerReverb reverb(job.reverb, job.sampleRate);
        for (std::size_t f = 0; f < frames; ++f) {
            double l = 0.0;
            double r = 0.0;
            reverb.Process(reverbSend[f], l, r);
            if (isStereo) {
                left[f] = static_cast<float>(left[f] + l * job.reverbReturn);
                right[f] = static_cast<float>(right[f] + r * job.reverbReturn);
            } else {
                left[f] = static_cast<float>(left[f] + (l + r) * channelShare * job.reverbReturn);
            }
        }
    }
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        RemoveDc(buffer.Channel(ch), job.sampleRate);
    }
    return buffer;
}

// Uses one gain for the whole buffer, so the balance between channels stays. A loudness target
// wins over a peak target if both are set. Silence is left alone, as no gain could raise it and
// the peak is divided by below.
void TowerSoundRenderer::ApplyLevel(const TowerLevelTarget& target, TowerAudioBuffer& buffer) {
    const double peak = TowerSoundMeasurements::PeakAmplitude(buffer);
    if (peak <= 0.0) {
        return;
    }
    double gain = 1.0;
    if (target.loudnessLufs) {
        if (const auto meanSquare = TowerLoudnessMeter::GatedMeanSquare(buffer)) {
            // Mean square is power, so the gain for the samples is the square root of the ratio:
            // four times the power needs a gain of 2. If the meter finds nothing to measure, the
            // gain stays 1.
            gain = std::sqrt(TowerLoudnessMeter::MeanSquareOfLoudness(*target.loudnessLufs) / *meanSquare);
        }
    } else if (target.peakDb) {
        gain = TowerSynthMath::DbToGain(*target.peakDb) / peak;
    }
    // The ceiling applies to every target, and also when none is set: with a peak of 0.25 and a
    // ceiling gain of 0.84, the gain stops at 3.36 even if the loudness target is then missed.
    gain = std::min(gain, TowerSynthMath::DbToGain(target.ceilingDb) / peak);
    buffer.Scale(gain);
}

TowerAudioBuffer TowerSoundRenderer::Render(const TowerRenderJob& job) {
    TowerAudioBuffer buffer = RenderUnfinished(job);
    const auto loopFrames = static_cast<std::size_t>(std::lround(job.lengthSeconds * job.sampleRate));
    if (job.isLoop) {
        // The buffer holds `tailSeconds` more than `loopFrames`, so notes and reverb still ringing
        // at the end carry on over the start.
        buffer.WrapTailOntoStart(loopFrames);
    } else {
        // At 44.1 kHz this is 176 frames, counted back from the end: the last sample is multiplied
        // by 0, the one before by 1/176. Fading after the DC filter matters, as the filter's
        // memory could move the last sample off 0 again.
        const auto fadeFrames =
            static_cast<std::size_t>(std::lround(EFFECT_END_FADE_SECONDS * job.sampleRate));
        for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
            auto& samples = buffer.Channel(ch);
            const std::size_t n = samples.size();
            for (std::size_t i = 0; i < std::min(fadeFrames, n); ++i) {
                // Reaches exactly 0 on the last sample.
                const double fade =
                    static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(fadeFrames, 1));
                samples[n - 1 - i] = static_cast<float>(samples[n - 1 - i] * fade);
            }
        }
    }
    ApplyLevel(job.level, buffer);
    return buffer;
}
