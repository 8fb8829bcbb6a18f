/*
 * Builds an instrument from nested JSON objects, with one helper for each kind of object. A helper
 * first rejects unknown keys, then overrides defaults with the fields present, and returns its
 * part by value to the level above. Paths grow with each level, so an error names the exact layer
 * or partial. Read accepts either a list of layers or one layer written directly, and both forms
 * go through ReadLayer.
 */
#include "TowerInstrumentReader.h"

#include "TowerDescriptionJson.h"

namespace {

// The defaults come from the caller because envelopes differ by use. Given only "decay", a filter
// envelope keeps sustain 0 and attack 0.001, while an amplitude envelope keeps sustain 1 and
// attack 0.005.
TowerEnvelopeShape ReadEnvelope(const TowerDescriptionJson& in, const TowerEnvelopeShape& defaults) {
    in.AllowOnly({"attack", "decay", "sustain", "release", "curve"});
    TowerEnvelopeShape shape;
    shape.attackSeconds = in.Number("attack", defaults.attackSeconds);
    shape.decaySeconds = in.Number("decay", defaults.decaySeconds);
    shape.sustainLevel = in.Number("sustain", defaults.sustainLevel);
    shape.releaseSeconds = in.Number("release", defaults.releaseSeconds);
    shape.curvature = in.Number("curve", defaults.curvature);
    return shape;
}

TowerPartialPatch ReadPartial(const TowerDescriptionJson& in) {
    in.AllowOnly({"wave", "ratio", "detune", "level", "decay"});
    TowerPartialPatch partial;
    const std::string wave = in.Text("wave", "sine");
    const auto waveform = TowerWaveformFromName(wave);
    if (!waveform) {
        // Fail does not return, so the dereference below is reached only with a known wave.
        in.Fail("\"" + wave + "\" is not a wave (sine, triangle, saw, square)");
    }
    partial.waveform = *waveform;
    partial.ratio = in.Number("ratio", 1.0);
    partial.detuneCents = in.Number("detune", 0.0);
    partial.level = in.Number("level", 1.0);
    partial.decaySeconds = in.Number("decay", 0.0);
    return partial;
}

TowerFilterPatch ReadFilter(const TowerDescriptionJson& in) {
    in.AllowOnly({"type", "cutoff", "q", "keyTrack", "envelopeOctaves", "envelope"});
    TowerFilterPatch filter;
    // A filter object without "type" means lowpass, though a layer with no filter object at all
    // stays at NONE.
    const std::string type = in.Text("type", "lowpass");
    const auto filterType = TowerFilterTypeFromName(type);
    if (!filterType) {
        in.Fail("\"" + type + "\" is not a filter (none, lowpass, highpass, bandpass)");
    }
    filter.type = *filterType;
    filter.cutoffHz = in.Number("cutoff", filter.cutoffHz);
    filter.resonance = in.Number("q", filter.resonance);
    filter.keyTrack = in.Number("keyTrack", 0.0);
    filter.envelopeOctaves = in.Number("envelopeOctaves", 0.0);
    if (in.Has("envelope")) {
        // The current envelope serves as the defaults and is replaced only after ReadEnvelope has
        // built a separate result.
        filter.envelope = ReadEnvelope(in.Child("envelope"), filter.envelope);
    }
    return filter;
}

TowerLayerPatch ReadLayer(const TowerDescriptionJson& in) {
    in.AllowOnly({"partials", "noise", "amp", "filter", "pitch", "gain", "transpose", "randomPhase"});
    TowerLayerPatch layer;
    if (in.Has("partials")) {
        const auto& partials = in.Value("partials");
        if (!partials.is_array()) {
            in.Fail("\"partials\" must be a list");
        }
        for (std::size_t i = 0; i < partials.size(); ++i) {
            // The wrapper's constructor refuses an element that is not an object, and names it by
            // index, such as ".partials[2]".
            layer.partials.push_back(ReadPartial(
                TowerDescriptionJson(partials[i], in.Context() + ".partials[" + std::to_string(i) + "]")));
        }
    }
    layer.noiseLevel = in.Number("noise", 0.0);
    // Noise alone makes a valid layer. Without partials, a noise level of 0 or below is refused,
    // since the layer would have no source.
    if (layer.partials.empty() && layer.noiseLevel <= 0.0) {
        in.Fail("a layer needs partials or noise");
    }
    if (in.Has("amp")) {
        layer.amplitude = ReadEnvelope(in.Child("amp"), layer.amplitude);
    }
    if (in.Has("filter")) {
        layer.filter = ReadFilter(in.Child("filter"));
    }
    if (in.Has("pitch")) {
        const auto pitch = in.Child("pitch");
        pitch.AllowOnly({"start", "settle", "vibratoHz", "vibratoCents"});
        layer.pitch.startSemitones = pitch.Number("start", 0.0);
        // The default settle time comes from the patch itself, so changing it there changes it
        // here.
        layer.pitch.settleSeconds = pitch.Number("settle", layer.pitch.settleSeconds);
        layer.pitch.vibratoHz = pitch.Number("vibratoHz", 0.0);
        layer.pitch.vibratoCents = pitch.Number("vibratoCents", 0.0);
    }
    layer.gain = in.Number("gain", 1.0);
    layer.transposeSemitones = in.Number("transpose", 0.0);
    layer.isRandomPhase = in.Flag("randomPhase", false);
    return layer;
}

}  // namespace

TowerInstrumentPatch TowerInstrumentReader::Read(const nlohmann::json& json, const std::string& name,
                                                 const std::string& context) {
    const TowerDescriptionJson in(json, context);
    TowerInstrumentPatch instrument;
    instrument.name = name;
    if (in.Has("layers")) {
        // In this form layer fields may not stand beside "layers": a "gain" at this level is an
        // error instead of being silently ignored.
        in.AllowOnly({"layers"});
        const auto& layers = in.Value("layers");
        if (!layers.is_array() || layers.empty()) {
            in.Fail("\"layers\" must be a list of at least one layer");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            instrument.layers.push_back(
                ReadLayer(TowerDescriptionJson(layers[i], context + ".layers[" + std::to_string(i) + "]")));
        }
    } else {
        // The object itself is the layer, so ReadLayer does the key check and errors carry the
        // plain context without a layer index.
        instrument.layers.push_back(ReadLayer(in));
    }
    return instrument;
}
