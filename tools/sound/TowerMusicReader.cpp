/*
 * Builds a track description from JSON, checking it on the way and failing at the first fault with
 * the place named. Read takes the track's own fields first, then the optional room and echo, then
 * progressions, parts and arrangement, handing each part to ReadPart. Names that link these
 * pieces, such as a section's progression or a part's instrument, are stored as plain text and not
 * looked up here; TowerMusicComposer resolves them. The code after a failed check relies on Fail
 * not returning.
 */
#include "TowerMusicReader.h"

#include <sstream>

#include "TowerDescriptionJson.h"
#include "TowerExpectationsReader.h"
#include "TowerMusicTheory.h"

namespace {

// The match is exact, so "Chord" is refused. A new style needs a branch here and a case in the
// composer's AddNotes.
TowerPartStyle ReadStyle(const TowerDescriptionJson& in) {
    const std::string style = in.RequiredText("style");
    if (style == "chord") {
        return TowerPartStyle::CHORD;
    }
    if (style == "chordtones") {
        return TowerPartStyle::CHORDTONES;
    }
    if (style == "scale") {
        return TowerPartStyle::SCALE;
    }
    if (style == "hits") {
        return TowerPartStyle::HITS;
    }
    in.Fail("\"" + style + "\" is not a style (chord, chordtones, scale, hits)");
}

// An empty list is valid here, and the caller decides what it means: progressions refuse it, while
// a section may have no parts.
std::vector<std::string> ReadTextList(const TowerDescriptionJson& in, std::string_view key) {
    const auto& list = in.Value(key);
    std::vector<std::string> texts;
    if (!list.is_array()) {
        in.Fail("\"" + std::string(key) + "\" must be a list of texts");
    }
    for (const auto& item : list) {
        if (!item.is_string()) {
            in.Fail("\"" + std::string(key) + "\" must be a list of texts");
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

TowerMusicPart ReadPart(const TowerDescriptionJson& in, const std::string& name) {
    in.AllowOnly({"instrument", "style", "stepsPerBar", "steps", "range", "low", "tonic", "pitch", "velocity",
                  "humanize", "legato", "gain", "pan", "spread", "reverb", "delay"});
    TowerMusicPart part;
    part.name = name;
    part.instrument = in.RequiredText("instrument");
    part.style = ReadStyle(in);
    part.stepsPerBar = in.Integer("stepsPerBar", 16);
    // The composer divides the bar by this number, so zero must not get through.
    if (part.stepsPerBar < 1 || part.stepsPerBar > 64) {
        in.Fail("\"stepsPerBar\" must be 1 to 64");
    }
    part.steps = TowerMusicReader::SplitSteps(in.RequiredText("steps"));
    // A text such as "| |" is not empty yet yields no token, so the check comes after splitting.
    if (part.steps.empty()) {
        in.Fail("\"steps\" holds no step");
    }
    if (in.Has("range")) {
        const auto range = ReadTextList(in, "range");
        // The size is tested before indexing, so a list of one or three names ends in the same
        // failure as an unreadable name.
        const auto low = range.size() == 2 ? TowerMusicTheory::NoteNameToMidi(range[0]) : std::nullopt;
        const auto high = range.size() == 2 ? TowerMusicTheory::NoteNameToMidi(range[1]) : std::nullopt;
        // An octave gives every pitch class a place in the range. C4 to C5 (60 and 72) passes, C4
        // to B4 (60 and 71) does not.
        if (!low || !high || *high < *low + 12) {
            in.Fail("\"range\" must be two note names at least an octave apart");
        }
        part.lowestMidi = *low;
        part.highestMidi = *high;
    }
    // Read after "range" with its floor as the default, so "low" wins when both are given.
    part.lowestMidi = in.Note("low", part.lowestMidi);
    part.tonicMidi = in.Note("tonic", part.tonicMidi);
    part.hitMidi = in.Note("pitch", part.hitMidi);
    part.velocity = in.Number("velocity", part.velocity);
    part.humanize = in.Number("humanize", 0.0);
    // Chords by default last until their steps end, so successive ones join; other styles leave a
    // gap. Over 0.75 s of steps a chord is held 0.75 s, a melody note 0.675 s.
    part.legato = in.Number("legato", part.style == TowerPartStyle::CHORD ? 1.0 : 0.9);
    part.gain = in.Number("gain", 1.0);
    part.pan = in.Number("pan", 0.0);
    part.spread = in.Number("spread", 0.0);
    part.reverbSend = in.Number("reverb", 0.2);
    part.delaySend = in.Number("delay", 0.0);
    return part;
}

}  // namespace

// Any run of whitespace separates tokens, and a bar mark is dropped only when it stands alone: "1
// - | . 3" gives four steps, but "|1" stays one token. Bar marks are not compared with
// stepsPerBar.
std::vector<std::string> TowerMusicReader::SplitSteps(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> steps;
    std::string token;
    while (stream >> token) {
        if (token != "|") {
            steps.push_back(token);
        }
    }
    return steps;
}

TowerMusicDescription TowerMusicReader::Read(const nlohmann::json& json, const std::string& name,
                                             const std::string& context, TowerSoundExpectations& expect) {
    const TowerDescriptionJson in(json, context);
    in.AllowOnly({"tempo", "beatsPerBar", "key", "seed", "sampleRate", "channels", "loudness", "room", "echo",
                  "progressions", "parts", "arrangement", "expect"});
    TowerMusicDescription music;
    music.name = name;
    music.tempo = in.RequiredNumber("tempo");
    // Tempo is a divisor in BarSeconds. With four beats a bar, these limits keep a bar between 8 s
    // and 1 s.
    if (music.tempo < 30.0 || music.tempo > 240.0) {
        in.Fail("\"tempo\" must be 30 to 240 beats a minute");
    }
    music.beatsPerBar = in.Integer("beatsPerBar", 4);
    if (music.beatsPerBar < 1 || music.beatsPerBar > 12) {
        in.Fail("\"beatsPerBar\" must be 1 to 12");
    }
    const std::string key = in.RequiredText("key");
    // The key is a tonic name alone: "Bb" gives 10, while "Cm" fails on its "m".
    const auto tonic = TowerMusicTheory::PitchClassOfName(key);
    if (!tonic) {
        in.Fail("\"" + key + "\" is not a key (\"C\", \"F#\", \"Bb\")");
    }
    music.tonicPitchClass = *tonic;
    // The cast takes a negative seed modulo 2^64, so -1 becomes the largest 64-bit value.
    music.seed = static_cast<std::uint64_t>(in.Integer("seed", 1));
    music.sampleRate = in.Integer("sampleRate", 22050);
    if (music.sampleRate != 22050 && music.sampleRate != 44100) {
        in.Fail("\"sampleRate\" must be 22050 or 44100");
    }
    music.channelCount = in.Integer("channels", 2);
    if (music.channelCount != 1 && music.channelCount != 2) {
        in.Fail("\"channels\" must be 1 or 2");
    }
    music.loudnessLufs = in.Number("loudness", -18.0);
    if (in.Has("room")) {
        const auto room = in.Child("room");
        room.AllowOnly({"size", "damping", "width", "return"});
        // Each default is the value already in the description, so a room may name just the
        // settings it changes.
        music.reverb.roomSize = room.Number("size", music.reverb.roomSize);
        music.reverb.damping = room.Number("damping", music.reverb.damping);
        music.reverb.width = room.Number("width", music.reverb.width);
        music.reverbReturn = room.Number("return", music.reverbReturn);
    }
    // The presence of the object switches the echo on, even an empty one, which then takes these
    // defaults. Without it the optional stays empty and the composer sets no echo.
    if (in.Has("echo")) {
        const auto echo = in.Child("echo");
        echo.AllowOnly({"beats", "feedback", "return"});
        music.echo = TowerMusicEcho{echo.Number("beats", 0.75), echo.Number("feedback", 0.3),
                                    echo.Number("return", 0.4)};
    }
    const auto progressions = in.Child("progressions");
    for (const auto& item : in.Value("progressions").items()) {
        // Chord symbols are kept as text. Compose parses them when a section uses the progression,
        // so a bad symbol in an unused one goes unnoticed.
        music.progressions[item.key()] = ReadTextList(progressions, item.key());
        if (music.progressions[item.key()].empty()) {
            progressions.Fail("\"" + item.key() + "\" has no chord");
        }
    }
    const auto parts = in.Child("parts");
    for (const auto& item : in.Value("parts").items()) {
        music.parts.emplace(item.key(), ReadPart(parts.Child(item.key()), item.key()));
    }
    const auto& arrangement = in.Value("arrangement");
    if (!arrangement.is_array() || arrangement.empty()) {
        in.Fail("\"arrangement\" must be a list of at least one section");
    }
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
        // The index counts from 0, so a failure in the first section is reported under
        // ".arrangement[0]".
        const TowerDescriptionJson section(arrangement[i],
                                           context + ".arrangement[" + std::to_string(i) + "]");
        section.AllowOnly({"progression", "times", "parts"});
        TowerMusicSection read;
        read.progression = section.RequiredText("progression");
        read.times = section.Integer("times", 1);
        if (read.times < 1) {
            section.Fail("\"times\" must be at least 1");
        }
        read.parts = ReadTextList(section, "parts");
        music.arrangement.push_back(read);
    }
    // Without this key the caller's `expect` is left as it was passed in.
    if (in.Has("expect")) {
        expect = TowerExpectationsReader::Read(in.Child("expect"));
    }
    return music;
}
