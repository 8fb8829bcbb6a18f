/*
 * Turns the argument list into a TowerSimOptions and supplies the help text. Parse walks the
 * arguments once and matches each by its exact text against a table of switches and a table of
 * options that take the next argument as their value. Both tables hold pointers into the caller's
 * object, so a match is written straight into it. The seed is kept as text during the walk and
 * converted at the end.
 */
#include "TowerSimOptions.h"

#include <charconv>
#include <utility>

#include "TowerSimCommands.h"

// Options that are not named keep the value out came with, and one named twice keeps its last
// value. After a false return, out may already hold the options read before the bad one.
bool TowerSimOptions::Parse(const std::vector<std::string>& args, TowerSimOptions& out, std::string& error) {
    const std::pair<const char*, bool*> flags[] = {
        {"--help", &out.help},
        {"-h", &out.help},
        {"--json", &out.json},
        {"--strict", &out.strict},
        {"--deterministic", &out.deterministic},
        {"--unlock-all", &out.unlockAll},
        {"--tutorial", &out.tutorial},
    };
    const std::pair<const char*, std::optional<std::string>*> texts[] = {
        {"--start", &out.startIso},       {"--data-dir", &out.dataDir},       {"--script", &out.scriptPath},
        {"--config-dir", &out.configDir}, {"--layouts-dir", &out.layoutsDir},
    };
    // Held apart from the table of texts because the seed is a number in the options and still has
    // to be converted.
    std::optional<std::string> seedText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool known = false;
        for (const auto& [name, flag] : flags) {
            if (a == name) {
                *flag = known = true;
            }
        }
        std::optional<std::string>* target = a == "--seed" ? &seedText : nullptr;
        for (const auto& [name, text] : texts) {
            if (a == name) {
                target = text;
            }
        }
        if (target != nullptr) {
            // The value is whatever argument comes next, even one that looks like an option:
            // "--script --json" takes "--json" as the script's path. Only a missing argument is an
            // error.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            *target = args[++i];
            known = true;
        }
        if (!known) {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    if (seedText) {
        const std::string& value = *seedText;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.seed);
        // The number must fill the whole text: "12x" stops at the x, so end falls short and it is
        // refused. "-1" and numbers beyond 64 bits come back with an error code.
        if (value.empty() || ec != std::errc{} || end != value.data() + value.size()) {
            error = "--seed needs a whole number, got '" + value + "'";
            return false;
        }
    }
    return true;
}

std::string TowerSimOptions::HelpText() {
    std::string text =
        "tower-sim: runs the tower game without a screen, driven by a script of commands.\n"
        "\n"
        "usage: tower-sim [options] [--script FILE]\n"
        "\n"
        "options:\n"
        "  --seed N             seed of the game's random source (default 1)\n"
        "  --start DATETIME     local wall-clock start, YYYY-MM-DDTHH:MM:SS (default: now)\n"
        "  --data-dir DIR       private data folder for saves and preferences\n"
        "                       (default: a fresh temporary folder, removed afterwards)\n"
        "  --script FILE        the script to run (default: standard input)\n"
        "  --config-dir DIR     folder of the configuration tables (default: the game's own)\n"
        "  --layouts-dir DIR    folder of the full-tower layouts 'fill' builds (default: the game's own)\n"
        "  --json               every line of output is one JSON object: results, notices, errors\n"
        "  --strict             the first refused command ends the run with exit code 1\n"
        "  --deterministic      slow-frame timing reads the manual clock: runs are byte-identical\n"
        "  --unlock-all         every tower slot is unlocked first\n"
        "  --tutorial           the tutorial runs as for a new player (default: already finished)\n"
        "  --help               this text\n"
        "\n"
        "script: one command per line; '#' starts a comment; blank lines are ignored.\n"
        "A malformed line stops the run with exit code 2 and names its line number.\n"
        "Exit codes: 0 done, 1 refused under --strict, 2 bad options or script, 3 the game could not\n"
        "start, 4 saves or preferences could not be written, 128 + signal when interrupted.\n"
        "\n"
        "commands:\n";
    text += TowerSimCommands::HelpText();
    return text;
}
