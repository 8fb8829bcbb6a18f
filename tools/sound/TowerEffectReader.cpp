/*
 * Validates an effect description and builds a mono render job from it, filling in defaults and
 * unrolling each repeat into separate note events. The first bad field ends the read with an
 * exception, so a caller gets a whole description or none. One running seed passes through the
 * note list in order, so inserting a note or changing a repeat count alters the seeds of the
 * events after it.
 */
#include "TowerEffectReader.h"

#include "TowerDescriptionJson.h"
#include "TowerExpectationsReader.h"

TowerSoundDescription TowerEffectReader::Read(const nlohmann::json& json, const std::string& name,
                                              const std::string& context) {
    const TowerDescriptionJson in(json, context);
    in.AllowOnly({"length", "peak", "seed", "room", "notes", "expect"});
    TowerSoundDescription sound;
    sound.name = name;
    sound.kind = TowerSoundKind::EFFECT;
    TowerRenderJob& job = sound.job;
    job.name = name;
    job.sampleRate = SAMPLE_RATE;
    job.channelCount = 1;
    job.lengthSeconds = in.RequiredNumber("length");
    if (job.lengthSeconds <= 0.0 || job.lengthSeconds > 10.0) {
        in.Fail("\"length\" must be above 0 and at most 10 seconds");
    }
    job.level.peakDb = in.Number("peak", -6.0);
    if (in.Has("room")) {
        const auto room = in.Child("room");
        room.AllowOnly({"size", "damping", "return"});
        job.reverb.roomSize = room.Number("size", 0.3);
        job.reverb.damping = room.Number("damping", 0.5);
        job.reverbReturn = room.Number("return", 0.5);
    }
    auto seed = static_cast<std::uint64_t>(in.Integer("seed", 1));
    const auto& notes = in.Value("notes");
    if (!notes.is_array() || notes.empty()) {
        in.Fail("\"notes\" must be a list of at least one note");
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TowerDescriptionJson note(notes[i], context + ".notes[" + std::to_string(i) + "]");
        note.AllowOnly({"at", "instrument", "pitch", "length", "velocity", "room", "repeat"});
        TowerNoteEvent event;
        event.startSeconds = note.Number("at", 0.0);
        event.instrument = note.RequiredText("instrument");
        event.midiPitch = note.Note("pitch", 60);
        event.lengthSeconds = note.Number("length", 0.02);
        event.velocity = note.Number("velocity", 1.0);
        event.reverbSend = note.Number("room", 0.0);
        // These starting values let a note without "repeat" go through the loop below once,
        // unchanged.
        int count = 1;
        double every = 0.0;
        double semitoneStep = 0.0;
        double velocityStep = 0.0;
        if (note.Has("repeat")) {
            const auto repeat = note.Child("repeat");
            repeat.AllowOnly({"count", "every", "semitones", "velocity"});
            count = repeat.Integer("count", 1);
            // "every" is required as soon as "repeat" is present, even when the count is 1.
            every = repeat.RequiredNumber("every");
            semitoneStep = repeat.Number("semitones", 0.0);
            velocityStep = repeat.Number("velocity", 0.0);
            if (count < 1 || count > 64) {
                repeat.Fail("\"count\" must be 1 to 64");
            }
        }
        for (int r = 0; r < count; ++r) {
            TowerNoteEvent repeated = event;
            // Offsets are measured from the first event, where r is 0. A note at 0.5 with "every"
            // 0.1 and "semitones" 2 has its third event at 0.7, 4 semitones up.
            repeated.startSeconds += r * every;
            repeated.midiPitch += r * semitoneStep;
            // A falling velocity stops at 0: from 1.0 with a step of -0.4 the events get 1.0, 0.6,
            // 0.2 and 0, not -0.2.
            repeated.velocity = std::max(0.0, event.velocity + r * velocityStep);
            // Unsigned arithmetic wraps, so this steps a generator modulo 2^64. Each event gets
            // its own seed, and the same description gives the same seeds on every read.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            repeated.seed = seed;
            job.notes.push_back(repeated);
        }
    }
    if (in.Has("expect")) {
        sound.expect = TowerExpectationsReader::Read(in.Child("expect"));
    }
    return sound;
}
