/*
 * Turns the command line into a TowerGameOptions value, or into nothing plus a one-line reason.
 * Parse walks the arguments once from left to right, and each branch that takes values moves the
 * index past them. Numbers go through ParseWhole, directly or by way of ParseWindow, so they share
 * one strict format. The first bad argument ends the parse, and the options gathered so far are
 * dropped.
 */
#include "app/TowerGameOptions.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts only text that is a number from end to end: "12a" stops at the 'a' and fails, as do a
// leading space, a '+' and a number too large for long long. `value` may already be changed when
// this returns false, so callers use it only on success.
bool ParseWhole(std::string_view text, long long& value, long long minimum) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && value >= minimum;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is
// not a whole number. Both sides must lie in 1 to 16384, checked before the narrowing to int; on
// failure width and height keep their old values.
bool ParseWindow(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), w, 1) ||
        !ParseWhole(text.substr(x + 1), h, 1) || w > 16'384 || h > 16'384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::string TowerGameOptions::Usage() {
    return "usage: tower-game [--data-dir DIR] [--seed N] [--start YYYY-MM-DDTHH:MM:SS] [--window WxH]\n"
           "                  [--lang EN|PT|ES] [--fixed-frame-time] [--frames N] [--input-script FILE]\n"
           "                  [--screenshot-at FRAME PATH]... [--dump-ui-at FRAME PATH]...\n"
           "                  [--dump-match-at FRAME PATH]... [--unlock-all] [--tutorial-done]\n";
}

std::optional<TowerGameOptions> TowerGameOptions::Parse(const std::vector<std::string>& args,
                                                        std::string& error) {
    TowerGameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Null when the arguments end too early, so a trailing option is reported instead of read
        // past the end.
        const auto value = [&](std::size_t offset) -> const std::string* {
            return i + offset < args.size() ? &args[i + offset] : nullptr;
        };
        const auto fail = [&](const std::string& why) {
            error = arg + ": " + why;
            return std::nullopt;
        };
        if (arg == "--fixed-frame-time") {
            o.isFixedFrameTime = true;
        } else if (arg == "--unlock-all") {
            o.isUnlockAll = true;
        } else if (arg == "--tutorial-done") {
            o.isTutorialDone = true;
        } else if (arg == "--data-dir" || arg == "--input-script" || arg == "--lang") {
            const std::string* v = value(1);
            if (v == nullptr || v->empty()) {
                return fail("needs a value");
            }
            if (arg == "--data-dir") {
                o.dataDir = *v;
            } else if (arg == "--input-script") {
                o.inputScript = *v;
            } else if (*v == "EN" || *v == "PT" || *v == "ES") {
                o.language = *v;
            } else {
                return fail("must be EN, PT or ES, got '" + *v + "'");
            }
            ++i;
        } else if (arg == "--seed" || arg == "--frames") {
            long long n = 0;
            const std::string* v = value(1);
            if (v == nullptr || !ParseWhole(*v, n, 0)) {
                return fail("needs a whole number of 0 or more");
            }
            if (arg == "--seed") {
                // The cast keeps the number, since ParseWhole has already refused negatives.
                o.seed = static_cast<unsigned long long>(n);
            } else {
                o.frames = n;
            }
            ++i;
        } else if (arg == "--start") {
            const std::string* v = value(1);
            const std::optional<TowerDateTime> start = v ? TowerDateTime::ParseIso(*v) : std::nullopt;
            if (!start) {
                return fail("needs a date and time YYYY-MM-DDTHH:MM:SS");
            }
            o.start = start;
            ++i;
        } else if (arg == "--window") {
            const std::string* v = value(1);
            if (v == nullptr || !ParseWindow(*v, o.windowWidth, o.windowHeight)) {
                return fail("needs a size WxH, for example 540x960");
            }
            ++i;
        } else if (arg == "--screenshot-at" || arg == "--dump-ui-at" || arg == "--dump-match-at") {
            long long frame = 0;
            const std::string* f = value(1);
            const std::string* path = value(2);
            if (f == nullptr || !ParseWhole(*f, frame, 0) || path == nullptr || path->empty()) {
                return fail("needs a frame number and a file path");
            }
            // Repeating one of these options adds another entry, whereas a repeated single-value
            // option overwrites the earlier one.
            auto& list = arg == "--screenshot-at" ? o.screenshots
                         : arg == "--dump-ui-at"  ? o.uiDumps
                                                  : o.matchDumps;
            list.push_back({frame, *path});
            // With the option at index 3, its frame and path are at 4 and 5; this moves to 5 and
            // the loop's own step to 6.
            i += 2;
        } else {
            return fail("unknown option");
        }
    }
    return o;
}
