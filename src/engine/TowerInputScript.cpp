/*
 * Turns script text into a list of events sorted by frame. Parse cuts the text into lines, drops
 * comments and splits the rest into words, which ParseLine checks and converts into one event. The
 * helpers report bad input by throwing LineError; Parse catches it, puts the line number in front
 * and returns the message as the result, so one bad line discards the whole script.
 */
#include "engine/TowerInputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {
// Runs of blanks, tabs and carriage returns count as one separator, so CRLF text works and no
// empty word is produced. The words are views into the line and must not outlive the text.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word has to be consumed: "12x" and an empty word give nothing, and so does a number
// too large for long long.
std::optional<long long> ParseInteger(std::string_view word) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseNumber(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", which would spoil later position arithmetic, so
    // they are refused here.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Thrown by the helpers below and caught in Parse; it does not leave this source file.
struct LineError {
    std::string message;
};

float Number(std::string_view word, const char* what) {
    const auto value = ParseNumber(word);
    if (!value) {
        throw LineError{std::string(what) + " \"" + std::string(word) + "\" is not a number"};
    }
    return *value;
}

// The upper bound keeps the value within int and limits how many events a single drag or pinch
// schedules.
int Frames(std::string_view word) {
    const auto value = ParseInteger(word);
    if (!value || *value < 1 || *value > 100000) {
        throw LineError{"FRAMES \"" + std::string(word) + "\" is not a whole number from 1"};
    }
    return static_cast<int>(*value);
}

void ExpectArguments(const std::vector<std::string_view>& words, std::size_t count, const char* usage) {
    // The 2 stands for the frame and the verb, so "5 wheel 10 20 1" has five words for a count of
    // 3. This check has to come before words[2] and later are read.
    if (words.size() != count + 2) {
        throw LineError{std::string("expected \"F ") + usage + "\""};
    }
}

// Needs at least one word, since words[0] is read unchecked; Parse skips empty lines before
// calling.
TowerInputScriptEvent ParseLine(const std::vector<std::string_view>& words) {
    TowerInputScriptEvent e;
    const auto frame = ParseInteger(words[0]);
    if (!frame || *frame < 0) {
        throw LineError{"the frame \"" + std::string(words[0]) + "\" is not a whole number from 0"};
    }
    e.frame = *frame;
    if (words.size() < 2) {
        throw LineError{"a frame needs an event after it"};
    }
    const std::string_view verb = words[1];
    using Verb = TowerInputScriptEvent::Verb;
    if (verb == "tap") {
        // One argument is taken as a name even if it looks like a number: "5 tap 100" taps the
        // element called "100".
        if (words.size() == 3) {
            e.verb = Verb::TAP_NAME;
            e.name = std::string(words[2]);
            return e;
        }
        // The quotes inside the usage text close and reopen those added by ExpectArguments, so the
        // message shows two quoted forms.
        ExpectArguments(words, 2, "tap NAME\" or \"F tap X Y");
        e.verb = Verb::TAP;
        e.from = {Number(words[2], "X"), Number(words[3], "Y")};
    } else if (verb == "press" || verb == "release") {
        ExpectArguments(words, 2, verb == "press" ? "press X Y" : "release X Y");
        e.verb = verb == "press" ? Verb::PRESS : Verb::RELEASE;
        e.from = {Number(words[2], "X"), Number(words[3], "Y")};
    } else if (verb == "drag") {
        ExpectArguments(words, 5, "drag X1 Y1 X2 Y2 FRAMES");
        e.verb = Verb::DRAG;
        e.from = {Number(words[2], "X1"), Number(words[3], "Y1")};
        e.to = {Number(words[4], "X2"), Number(words[5], "Y2")};
        e.frames = Frames(words[6]);
    } else if (verb == "pinch") {
        ExpectArguments(words, 4, "pinch X Y SCALE FRAMES");
        e.verb = Verb::PINCH;
        e.from = {Number(words[2], "X"), Number(words[3], "Y")};
        e.pinchScale = Number(words[4], "SCALE");
        // Zero would bring both fingers onto one point, and a negative scale would make them swap
        // sides.
        if (e.pinchScale <= 0.0f) {
            throw LineError{"SCALE must be above 0"};
        }
        e.frames = Frames(words[5]);
    } else if (verb == "wheel") {
        ExpectArguments(words, 3, "wheel X Y N");
        e.verb = Verb::WHEEL;
        e.from = {Number(words[2], "X"), Number(words[3], "Y")};
        e.wheelSteps = Number(words[4], "N");
    } else if (verb == "key") {
        ExpectArguments(words, 1, "key esc|back|f11");
        e.verb = Verb::KEY;
        if (words[2] == "esc") {
            e.key = TowerKey::ESCAPE;
        } else if (words[2] == "back") {
            e.key = TowerKey::BACK;
        } else if (words[2] == "f11") {
            e.key = TowerKey::F11;
        } else {
            throw LineError{"unknown key \"" + std::string(words[2]) + "\" (esc, back or f11)"};
        }
    } else {
        throw LineError{"unknown event \"" + std::string(verb) +
                        "\" (tap, press, release, drag, pinch, wheel, key)"};
    }
    return e;
}
}  // namespace

std::variant<TowerInputScript, std::string> TowerInputScript::Parse(std::string_view text) {
    TowerInputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= the text after the last newline is handled too, even when empty. At the end, find
    // returns npos, min turns it into the text size, and start becomes size + 1, which stops the
    // loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        // A '#' cuts the line wherever it stands, so an element name cannot contain one.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        try {
            TowerInputScriptEvent e = ParseLine(words);
            e.lineNumber = lineNumber;
            script.events.push_back(std::move(e));
        } catch (const LineError& error) {
            return "line " + std::to_string(lineNumber) + ": " + error.message;
        }
    }
    // Lines may come in any order; events of one frame keep their order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}
