#include "TowerVoiceRenderer.h"

#include <algorithm>
#include <cmath>

#include "TowerOscillator.h"
#include "TowerStateVariableFilter.h"
#include "TowerSynthMath.h"
#include "platform/TowerRandom.h"

namespace {

constexpr double MIDDLE_C_HZ = 261.6255653005986;

double NoiseSample(TowerRandom& random) {
    return static_cast<double>(random.NextUInt32()) / 2147483648.0 - 1.0;
}

}  // namespace

std::vector<float> TowerVoiceRenderer::RenderNote(const TowerInstrumentPatch& instrument,
                                                  const TowerNoteEvent& note, int sampleRate) {
    double endSeconds = 0.0;
    for (const auto& layer : instrument.layers) {
        endSeconds = std::max(endSeconds, TowerEnvelope(layer.amplitude, note.lengthSeconds).EndSeconds());
    }
    std::vector<float> out(static_cast<std::size_t>(std::ceil(endSeconds * sampleRate)) + 1, 0.0f);
    std::uint64_t layerSeed = note.seed;
    for (const auto& layer : instrument.layers) {
        AddLayer(layer, note, sampleRate, layerSeed, out);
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
    const double baseHz = TowerSynthMath::MidiToHz(note.midiPitch + layer.transposeSemitones);
    const double keyFactor = std::pow(baseHz / MIDDLE_C_HZ, layer.filter.keyTrack);

    std::vector<TowerOscillator> oscillators;
    std::vector<double> partialHz;
    for (const auto& partial : layer.partials) {
        const double phase = layer.isRandomPhase ? NoiseSample(random) * 0.5 + 0.5 : 0.0;
        oscillators.emplace_back(partial.waveform, phase);
        partialHz.push_back(baseHz * partial.ratio *
                            TowerSynthMath::SemitonesToRatio(partial.detuneCents / 100.0));
    }
    TowerStateVariableFilter filter(layer.filter.type);
    const double amplitudeScale = note.velocity * layer.gain;

    const auto decayAt = [](const TowerPartialPatch& partial, double t) {
        return partial.decaySeconds > 0.0 ? std::exp(-t / partial.decaySeconds) : 1.0;
    };
    const std::size_t frames =
        std::min(out.size(), static_cast<std::size_t>(std::ceil(amplitude.EndSeconds() * sr)) + 1);
    std::vector<double> decayStart(layer.partials.size());
    std::vector<double> decayEnd(layer.partials.size());
    for (std::size_t blockStart = 0; blockStart < frames; blockStart += CONTROL_FRAMES) {
        const std::size_t blockEnd = std::min(frames, blockStart + CONTROL_FRAMES);
        const double t0 = static_cast<double>(blockStart) / sr;
        const double t1 = static_cast<double>(blockStart + CONTROL_FRAMES) / sr;
        const double amp0 = amplitude.ValueAt(t0);
        const double amp1 = amplitude.ValueAt(t1);
        double semitones =
            layer.pitch.startSemitones * std::exp(-t0 / std::max(layer.pitch.settleSeconds, 1e-4));
        if (layer.pitch.vibratoCents != 0.0) {
            semitones +=
                layer.pitch.vibratoCents / 100.0 * TowerSynthMath::SineOfCycles(layer.pitch.vibratoHz * t0);
        }
        const double pitchRatio = TowerSynthMath::SemitonesToRatio(semitones);
        if (layer.filter.type != TowerFilterType::NONE) {
            const double opening = std::exp2(layer.filter.envelopeOctaves * filterEnvelope.ValueAt(t0));
            filter.SetCutoff(layer.filter.cutoffHz * keyFactor * opening, layer.filter.resonance, sr);
        }
        for (std::size_t p = 0; p < layer.partials.size(); ++p) {
            decayStart[p] = decayAt(layer.partials[p], t0);
            decayEnd[p] = decayAt(layer.partials[p], t1);
        }
        for (std::size_t i = blockStart; i < blockEnd; ++i) {
            const double u = static_cast<double>(i - blockStart) / CONTROL_FRAMES;
            double sample = 0.0;
            for (std::size_t p = 0; p < oscillators.size(); ++p) {
                const double decay = decayStart[p] + (decayEnd[p] - decayStart[p]) * u;
                sample +=
                    oscillators[p].Next(partialHz[p] * pitchRatio, sr) * layer.partials[p].level * decay;
            }
            if (layer.noiseLevel > 0.0) {
                sample += NoiseSample(random) * layer.noiseLevel;
            }
            sample = filter.Process(sample);
            const double amp = amp0 + (amp1 - amp0) * u;
            out[i] = static_cast<float>(out[i] + sample * amp * amplitudeScale);
        }
    }
}
