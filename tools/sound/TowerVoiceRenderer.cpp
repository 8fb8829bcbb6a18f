/*
 * Renders a note by adding its layers one after another into a shared buffer sized for the longest
 * of them. Each layer builds its own oscillators, filter, envelopes and random generator, then
 * runs in control blocks: pitch, cutoff and levels are worked out at block edges, and samples pass
 * from oscillators through noise and filter to the amplitude ramp. One note seed drives all the
 * randomness, so the same note repeats exactly.
 */
#include "TowerVoiceRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "TowerOscillator.h"
#include "TowerStateVariableFilter.h"
#include "TowerSynthMath.h"
#include "platform/TowerRandom.h"

namespace {

constexpr double MIDDLE_C_MIDI = 60.0;

// Maps the 32-bit range onto [-1, 1): 0 gives -1 and 2147483648 gives 0.
double NoiseSample(TowerRandom& random) {
    return static_cast<double>(random.NextUInt32()) / 2147483648.0 - 1.0;
}

double DecayAt(const TowerPartialPatch& partial, double seconds) {
    return partial.decaySeconds > 0.0 ? TowerSynthMath::Exp(-seconds / partial.decaySeconds) : 1.0;
}

}  // namespace

std::vector<float> TowerVoiceRenderer::RenderNote(const TowerInstrumentPatch& instrument,
                                                  const TowerNoteEvent& note, int sampleRate) {
    // An instrument without layers leaves this at zero and yields a single silent sample.
    double endSeconds = 0.0;
    for (const auto& layer : instrument.layers) {
        endSeconds = std::max(endSeconds, TowerEnvelope(layer.amplitude, note.lengthSeconds).EndSeconds());
    }
    std::vector<float> out(static_cast<std::size_t>(std::ceil(endSeconds * sampleRate)) + 1, 0.0f);
    std::uint64_t layerSeed = note.seed;
    for (const auto& layer : instrument.layers) {
        AddLayer(layer, note, sampleRate, layerSeed, out);
        // Steps the seed, wrapping at 64 bits, so layers don't share the same noise and phases.
        layerSeed = layerSeed * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    return out;
}

void TowerVoiceRenderer::AddLayer(const TowerLayerPatch& layer, const TowerNoteEvent& note, int sampleRate,
                                  std::uint64_t layerSeed, std::vector<float>& out) {
    TowerRandom random(layerSeed, 0x5eedULL);
    const double sr = sampleRate;
    const TowerEnvelope amplitude(layer.amplitude, note.lengthSeconds);
    const TowerEnvelope filterEnvelope(layer.filter.envelope, note.lengthSeconds);
    const double midi = note.midiPitch + layer.transposeSemitones;
    const double baseHz = TowerSynthMath::MidiToHz(midi);
    // With keyTrack 1, a note an octave above middle C doubles the cutoff; with 0 the pitch has no
    // effect.
    const double keyFactor = TowerSynthMath::Exp2(layer.filter.keyTrack * (midi - MIDDLE_C_MIDI) / 12.0);

    std::vector<TowerOscillator> oscillators;
    std::vector<double> partialHz;
    for (const auto& partial : layer.partials) {
        // Phases come from the same generator as the noise below, so an extra draw here would
        // change every later noise sample.
        const double phase = layer.isRandomPhase ? NoiseSample(random) * 0.5 + 0.5 : 0.0;
        oscillators.emplace_back(partial.waveform, phase);
        partialHz.push_back(baseHz * partial.ratio *
                            TowerSynthMath::SemitonesToRatio(partial.detuneCents / 100.0));
    }
    TowerStateVariableFilter filter(layer.filter.type);
    const double amplitudeScale = note.velocity * layer.gain;
    // The floor avoids a division by zero; the first block still starts at the full pitch offset.
    const double settleSeconds = std::max(layer.pitch.settleSeconds, 1e-4);

    const std::size_t frames =
        std::min(out.size(), static_cast<std::size_t>(std::ceil(amplitude.EndSeconds() * sr)) + 1);
    std::array<double, CONTROL_FRAMES> block{};
    for (std::size_t blockStart = 0; blockStart < frames; blockStart += CONTROL_FRAMES) {
        const int count = static_cast<int>(std::min<std::size_t>(CONTROL_FRAMES, frames - blockStart));
        const double t0 = static_cast<double>(blockStart) / sr;
        const double t1 = static_cast<double>(blockStart + CONTROL_FRAMES) / sr;
        double semitones = layer.pitch.startSemitones * TowerSynthMath::Exp(-t0 / settleSeconds);
        if (layer.pitch.vibratoCents != 0.0) {
            semitones +=
                layer.pitch.vibratoCents / 100.0 * TowerSynthMath::SineOfCycles(layer.pitch.vibratoHz * t0);
        }
        const double pitchRatio = TowerSynthMath::SemitonesToRatio(semitones);
        if (layer.filter.type != TowerFilterType::NONE) {
            // An envelope value of 1 with envelopeOctaves 2 opens the cutoff fourfold; 0 leaves it
            // alone.
            const double opening =
                TowerSynthMath::Exp2(layer.filter.envelopeOctaves * filterEnvelope.ValueAt(t0));
            filter.SetCutoff(layer.filter.cutoffHz * keyFactor * opening, layer.filter.resonance, sr);
        }
        block.fill(0.0);
        for (std::size_t p = 0; p < oscillators.size(); ++p) {
            const auto& partial = layer.partials[p];
            // A full block is rendered even when fewer samples remain, because the end level
            // belongs to t1, a whole block away.
            oscillators[p].AddBlock(block.data(), CONTROL_FRAMES, partialHz[p] * pitchRatio, sr,
                                    partial.level * DecayAt(partial, t0),
                                    partial.level * DecayAt(partial, t1));
        }
        const double amp0 = amplitude.ValueAt(t0) * amplitudeScale;
        // The ramp ends where the next block begins, so the level has no steps at block edges.
        const double ampStep = (amplitude.ValueAt(t1) * amplitudeScale - amp0) / CONTROL_FRAMES;
        for (int i = 0; i < count; ++i) {
            double sample = block[static_cast<std::size_t>(i)];
            // Noise joins before the filter so that it is shaped along with the partials.
            if (layer.noiseLevel > 0.0) {
                sample += NoiseSample(random) * layer.noiseLevel;
            }
            sample = filter.Process(sample);
            float& target = out[blockStart + static_cast<std::size_t>(i)];
            target = static_cast<float>(target + sample * (amp0 + ampStep * i));
        }
    }
}
