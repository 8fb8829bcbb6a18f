/*
 * Turns one line of simulator script into a checked command, driven by a single static table that
 * holds each command's name, argument kinds, usage and help. ParseLine drops the comment, splits
 * the rest into words, looks the first one up with Find and passes the others through CheckArg by
 * the kinds the table lists. What comes out is a TowerSimCommand that points at its table row and
 * owns copies of its argument texts. HelpText walks the same table, so a new row shows up in
 * parsing and help alike. Nothing here touches the game: whether a slot, building or floor really
 * exists is left to whoever runs the command.
 */
#include "TowerSimCommands.h"

#include <charconv>

#include "base/TowerSharedEnumMethods.h"
#include "dump/TowerMatchDump.h"
#include "tutorial/TowerTutorialScreenEvent.h"

namespace {

using K = TowerSimArgKind;

// Cuts the line at spaces, tabs and carriage returns, so scripts with Windows line ends work too.
// The words are views into the caller's text, not copies, and are good only as long as that text
// lives. Runs of blanks count as one gap: "build  X 1" gives three words.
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
        // After trailing blanks both scans stop at the end with i equal to start; without this
        // test the line "save " would yield an extra empty word and fail the argument count.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Accepts the text only if the whole of it is a decimal number. std::from_chars takes a leading
// minus but no plus sign and no blanks, and stops at the first character that does not fit, so
// "12x" is caught by comparing end with the end of the text. A number too large for long long
// comes back as an error code and leaves value as it was.
bool ParseLong(std::string_view text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// "" when the word is one of the choices, else the choices as a refusal names them.
template <std::size_t N>
std::string OneOf(const std::string_view (&choices)[N], std::string_view word) {
    std::string all;
    for (const std::string_view choice : choices) {
        if (word == choice) {
            return "";
        }
        // The separator goes before each choice except the first, so a refused word yields, for
        // instance, "one of always, never, after, fail-next, fail-destroy".
        all += (all.empty() ? "" : ", ") + std::string(choice);
    }
    return "one of " + all;
}

// Built from the enum's own list, so an event added there appears in the refusal without a change
// here. The help text of tutorial-event names the events by hand and does not follow by itself.
std::string TutorialEventNames() {
    std::string all;
    for (const TowerTutorialScreenEvent event : TowerTutorialScreenEventMethods::enumTypesArray()) {
        all += (all.empty() ? "" : ", ") + TowerTutorialScreenEventMethods::ScriptName(event);
    }
    return "one of " + all;
}

// Returns "" when the word fits its kind, otherwise a phrase that completes ParseLine's "must be
// …" message; keep new phrases in that form. The check covers form only: a CODE needs the prefix
// and at least one character after it, but no building type is looked up.
std::string CheckArg(K kind, std::string_view word) {
    long long number = 0;
    switch (kind) {
        case K::SLOT:
            return TowerTowerSlotMethods::TryGetTypeFromCode(word) ? "" : "a tower slot TOWER_01 … TOWER_12";
        case K::CODE:
            return word.size() > 6 && word.substr(0, 6) == "BUILD_" ? "" : "a building type code BUILD_…";
        case K::INT:
            // Parsing goes through long long first, so 2147483648 is read correctly and then
            // refused by the range test. Code that narrows a checked INT to int therefore loses
            // nothing.
            return ParseLong(word, number) && number >= INT32_MIN && number <= INT32_MAX
                       ? ""
                       : "a whole number from -2147483648 to 2147483647";
        case K::NON_NEGATIVE_INT:
            return ParseLong(word, number) && number >= 0 && number <= INT32_MAX
                       ? ""
                       : "a whole number from 0 to 2147483647";
        case K::UP_DOWN:
            return word == "up" || word == "down" ? "" : "up or down";
        case K::TOP_BOTTOM:
            return word == "top" || word == "bottom" ? "" : "top or bottom";
        case K::DUMP_SECTION_OPTIONAL:
            for (const std::string_view section : TowerMatchDump::SECTIONS) {
                if (word == section) {
                    return "";
                }
            }
            return "one of match, floors, buildings, elevators, people, progress, all";
        case K::COLLECT_KIND:
            for (const std::string_view kind : TowerSimCommands::COLLECT_KINDS) {
                if (word == kind) {
                    return "";
                }
            }
            return "one of gift, praise, banner, billboards";
        case K::QUEST_ACTION_OPTIONAL:
            // The optional kinds are checked like the others when a word is present; a missing
            // word never gets here, because ParseLine checks only the words it was given.
            return word == "reject" ? "" : "reject";
        case K::AD_KIND:
            return OneOf(TowerSimCommands::AD_KINDS, word);
        case K::AD_FILL:
            return OneOf(TowerSimCommands::AD_FILLS, word);
        case K::SECONDS_OPTIONAL:
            return ParseLong(word, number) && number >= 0 && number <= INT32_MAX
                       ? ""
                       : "a whole number of 0 or more";
        case K::VIDEO_ACTION:
            return OneOf(TowerSimCommands::VIDEO_ACTIONS, word);
        case K::WORD_OPTIONAL:
            // Any word passes, since its meaning depends on the word before it: "video billboard"
            // takes an ID where "video unlock" takes a CODE. The command itself has to check it.
            return "";
        case K::INTERSTITIAL_ACTION_OPTIONAL:
            return word == "close" ? "" : "close";
        case K::RATE_ACTION_OPTIONAL:
            return word == "accept" || word == "reject" ? "" : "accept or reject";
        case K::TUTORIAL_EVENT:
            return TowerTutorialScreenEventMethods::FromScriptName(word) ? "" : TutorialEventNames();
    }
    // Reached only by a kind that has no case above; its arguments are then refused rather than
    // let through unchecked.
    return "a valid argument";
}

// Has to name every kind ending in _OPTIONAL. One that is missing here would be treated as
// required, and ParseLine would refuse the short form of its command.
bool IsOptional(K kind) {
    return kind == K::DUMP_SECTION_OPTIONAL || kind == K::QUEST_ACTION_OPTIONAL ||
           kind == K::SECONDS_OPTIONAL || kind == K::WORD_OPTIONAL ||
           kind == K::INTERSTITIAL_ACTION_OPTIONAL || kind == K::RATE_ACTION_OPTIONAL;
}

}  // namespace

// Meant for arguments whose kind CheckArg tested as a number, which is why ParseLong's verdict is
// dropped here; a free word such as "abc" would simply read as 0. An optional argument that was
// left out is not in args, and at() then throws std::out_of_range, so look at args.size() first.
long long TowerSimCommand::IntArg(std::size_t index) const {
    long long value = 0;
    ParseLong(args.at(index), value);
    return value;
}

// Built once, on the first call, and constant afterwards. Find hands out pointers into this vector
// and each parsed command keeps one, so the rows must not move or change while the program runs.
// Each row gives name, argument kinds, usage, help and waitsFor in that order; an optional kind
// may only stand last, because ParseLine looks for it nowhere else.
const std::vector<TowerSimCommandSpec>& TowerSimCommands::All() {
    // clang-format off
    static const std::vector<TowerSimCommandSpec> commands = {
        {"new", {K::SLOT}, "new SLOT", "start a new tower in the slot, live from now", ""},
        {"load", {K::SLOT}, "load SLOT", "open the slot's saved tower from its files (what was not saved is lost)", ""},
        {"save", {}, "save", "save the open tower now, as leaving the tower does", ""},
        {"floor", {K::UP_DOWN}, "floor up|down", "build a new floor at the top or below ground", ""},
        {"build", {K::CODE, K::INT, K::INT}, "build CODE FLOOR TILE", "place a building with its bottom-left tile there (an elevator answers with its block id, which extend and sell-floor take)", ""},
        {"extend", {K::INT, K::UP_DOWN}, "extend BLOCK_ID up|down", "extend an elevator by one floor", ""},
        {"upgrade", {K::INT, K::INT}, "upgrade BUILDING_ID MODULE_SLOT", "upgrade a building's module (slot 1-3)", ""},
        {"upgrade-floor", {K::INT, K::INT}, "upgrade-floor FLOOR MODULE_SLOT",
         "upgrade that module of every building on the floor of the type and level of its leftmost building with it", ""},
        {"cancel", {K::INT}, "cancel BUILDING_ID", "cancel a construction or an upgrade for its refund", ""},
        {"finish", {K::INT}, "finish BUILDING_ID", "finish a construction or upgrade sooner, for gems", ""},
        {"sell", {K::INT}, "sell BUILDING_ID", "sell a finished building for half its value", ""},
        {"sell-floor", {K::INT, K::TOP_BOTTOM}, "sell-floor BLOCK_ID top|bottom", "sell an elevator's top or bottom floor", ""},
        {"sell-elevator", {K::INT}, "sell-elevator BLOCK_ID", "sell a whole elevator", ""},
        {"unlock", {K::CODE}, "unlock CODE", "unlock a building type in this tower, for gems", ""},
        {"unlock-tower", {K::SLOT}, "unlock-tower SLOT", "unlock a tower slot, for its price in gems", ""},
        {"restart", {K::SLOT}, "restart SLOT", "restart a completed tower empty, with a lasting income bonus", ""},
        {"gems", {K::NON_NEGATIVE_INT}, "gems N", "give the player N gems, as a gift", ""},
        {"buy-gems", {}, "buy-gems", "buy the pack of 100 gems with the open tower's money (each pack costs 7.7 times the last)", ""},
        {"visitors", {K::NON_NEGATIVE_INT}, "visitors N", "N visitors arrive on foot now, on top of the tower's own visitors", ""},
        {"advance", {K::NON_NEGATIVE_INT}, "advance SECONDS", "let time pass with the game open: one-second steps, one frame each", ""},
        {"away", {K::INT}, "away SECONDS",
         "the clock jumps as if the game was closed, then frames run 1/30 s apart until caught up; prints the frames, "
         "the time they took to compute (not with --deterministic) and the wall time they stand for (a negative "
         "SECONDS sets the device clock back)", ""},
        {"dump", {K::DUMP_SECTION_OPTIONAL}, "dump [match|floors|buildings|elevators|people|progress|all]",
         "print the state of the game and the open tower, or one section of it (all by default; progress is the "
         "quest, the notifications and the ad income)", ""},
        {"quest", {K::QUEST_ACTION_OPTIONAL}, "quest [reject]",
         "print the running quest and its progress, or when the next comes; with reject, give it up without its "
         "prize (the next comes after the usual delay). A completed quest's prize is paid within a second, as the "
         "match screen pays it", ""},
        {"collect", {K::COLLECT_KIND}, "collect gift|praise|banner|billboards",
         "collect the free gift, the great-work prize, or the banner or billboard (native advert) income, as the "
         "icon or the billboard's button does; the ad income needs a fifth of its limit. Ad income grows every "
         "20 s of open play while a finished billboard stands (the banner taken as shown), never while catching up", ""},
        {"notifications", {}, "notifications",
         "list the notification icons shown now with their prizes (quest, watch video, free gift, great work, "
         "missing building, double income, unreachable floor), then the ad income and the notice counters", ""},
        {"toasts", {}, "toasts", "print the toasts raised since the last 'toasts', with the object each action names", ""},
        {"report", {}, "report",
         "per simulated hour of the last two days: people inside, arrivals, departures, revenue, and the "
         "objectives visitors completed or found no building for",
         ""},
        {"types", {}, "types", "list every building type of the open tower: its size, its price now, and when locked what unlocks it", ""},
        {"route", {K::INT, K::INT}, "route FROM TO", "print the legs a person takes between two floors, and the floors no one can reach (asked as a visitor asks: it draws from the game's random source and fills the path cache)", ""},
        {"fill", {}, "fill", "build the open tower to its last floor with the shipped full-tower layout, free and finished at once", ""},
        {"ads", {}, "ads",
         "print the adverts: the banner's state and strip, the interstitial slot and when the next may show, the "
         "rewarded video's state, its flow and the last reward, what shows full screen, each billboard's native "
         "advert, and how the local ad client answers", ""},
        {"ads-client", {K::AD_KIND, K::AD_FILL, K::SECONDS_OPTIONAL},
         "ads-client banner|interstitial|video|native|all always|never|after|fail-next|fail-destroy [SECONDS]",
         "script the local ad client (no network is ever called): fill each load at once, never, SECONDS after "
         "the request, fail the next load; fail-destroy makes destroying banners and interstitials fail", ""},
        {"video", {K::VIDEO_ACTION, K::WORD_OPTIONAL},
         "video offer|reject|gems|billboard ID|accelerate ID|unlock CODE|skip|finish",
         "rewarded videos: watch the watch-video offer (tapping its icon, then play) or reject it, watch one in the "
         "gem shop, on a billboard, to finish a building sooner or to unlock a type; then skip it (no reward) "
         "or, once its 5 s countdown ends, finish it. The reward is paid in the next frame, into the tower and "
         "building that started it", ""},
        {"interstitial", {K::INTERSTITIAL_ACTION_OPTIONAL}, "interstitial [close]",
         "a panel opens where an interstitial may show (settings, quest progress, ...): one shows when it is "
         "loaded and due; with close, the player closes the one showing", ""},
        {"rate", {K::RATE_ACTION_OPTIONAL}, "rate [accept|reject]",
         "the match screen's rate-the-game check: the request shows when it is due; accept or reject it", ""},
        {"tutorial", {}, "tutorial",
         "print the tutorial's step, what it waits for, its panel, where its hand points, what it asks of the "
         "screen and what the player may do", ""},
        {"tutorial-event", {K::TUTORIAL_EVENT}, "tutorial-event NAME",
         "report what the match screen would to the tutorial: ok, next (its panel's buttons), select-office, "
         "deselect, open-building-panel, modules-tab, under-construction-tab, close-panels, menu-open, "
         "menu-close, group-bar, placement (the step's ghost at its target), expand-mode, regular-mode", ""},
        {"analytics", {}, "analytics",
         "print the analytics events written to the data folder's analytics.log since the last 'analytics'", ""},
    };
    // clang-format on
    return commands;
}

// Compares the whole name, case included, so "Save" is not found. Null means no such command.
const TowerSimCommandSpec* TowerSimCommands::Find(std::string_view name) {
    for (const auto& spec : All()) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

std::string TowerSimCommands::HelpText() {
    std::string text;
    for (const auto& spec : All()) {
        std::string line = "  " + std::string(spec.usage);
        // Help texts start at column 36. "  new SLOT" is 10 characters and gets 26 spaces; a usage
        // that reaches 36 with its indent keeps a line to itself and its help starts on the next
        // one, indented by the same 36.
        if (line.size() < 36) {
            line.resize(36, ' ');
        } else {
            line += "\n" + std::string(36, ' ');
        }
        text += line + std::string(spec.help);
        if (!spec.waitsFor.empty()) {
            text += " [not available yet: waits for " + std::string(spec.waitsFor) + "]";
        }
        text += "\n";
    }
    return text;
}

std::optional<TowerSimCommand> TowerSimCommands::ParseLine(std::string_view line, int lineNumber,
                                                           std::string& error) {
    // Cleared first because an empty result has two meanings: with an empty error the line held
    // nothing to run, with a message it was malformed. A message left over from an earlier line
    // would blur the two.
    error.clear();
    // The comment starts at the first # wherever it stands, even inside a word, so "save#now"
    // parses as "save". There is no quoting that would let an argument contain one.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    const auto words = SplitWords(line);
    if (words.empty()) {
        return std::nullopt;
    }
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    const TowerSimCommandSpec* spec = Find(words[0]);
    if (spec == nullptr) {
        error = prefix + "unknown command '" + std::string(words[0]) + "' (see --help)";
        return std::nullopt;
    }
    const bool isLastOptional = !spec->args.empty() && IsOptional(spec->args.back());
    const std::size_t given = words.size() - 1;
    // The count must match exactly, or be one short when the last kind is optional: "ads-client
    // video after" gives 2 of 3 and passes. Adding 1 to given, instead of taking 1 from the size,
    // keeps the unsigned arithmetic from wrapping for commands without arguments.
    if (given != spec->args.size() && !(isLastOptional && given + 1 == spec->args.size())) {
        error = prefix + "'" + std::string(spec->name) + "' takes " + std::to_string(spec->args.size()) +
                " argument(s): " + std::string(spec->usage);
        return std::nullopt;
    }
    TowerSimCommand command;
    command.spec = spec;
    command.lineNumber = lineNumber;
    command.text = std::string(line);
    for (std::size_t i = 0; i < given; ++i) {
        const std::string problem = CheckArg(spec->args[i], words[i + 1]);
        if (!problem.empty()) {
            error = prefix + "'" + std::string(spec->name) + "' argument " + std::to_string(i + 1) +
                    " must be " + problem + ", got '" + std::string(words[i + 1]) + "' (" +
                    std::string(spec->usage) + ")";
            return std::nullopt;
        }
        // Copied into a string, since the words only point into the caller's line and the command
        // may outlive it.
        command.args.emplace_back(words[i + 1]);
    }
    // Cutting off a comment leaves the blanks before it, so "save  # now" is kept as "save".
    // Blanks at the start of the line stay in the text.
    while (!command.text.empty() &&
           (command.text.back() == ' ' || command.text.back() == '\t' || command.text.back() == '\r')) {
        command.text.pop_back();
    }
    return command;
}
