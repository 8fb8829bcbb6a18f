#include "TowerSimOptions.h"

#include <charconv>

#include "TowerSimCommands.h"

bool TowerSimOptions::Parse(const std::vector<std::string>& args, TowerSimOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto needValue = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        std::string value;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--json") {
            out.json = true;
        } else if (a == "--strict") {
            out.strict = true;
        } else if (a == "--deterministic") {
            out.deterministic = true;
        } else if (a == "--unlock-all") {
            out.unlockAll = true;
        } else if (a == "--tutorial") {
            out.tutorial = true;
        } else if (a == "--seed") {
            if (!needValue(value)) {
                return false;
            }
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.seed);
            if (ec != std::errc{} || end != value.data() + value.size()) {
                error = "--seed needs a whole number, got '" + value + "'";
                return false;
            }
        } else if (a == "--start") {
            if (!needValue(value)) {
                return false;
            }
            out.startIso = value;
        } else if (a == "--data-dir") {
            if (!needValue(value)) {
                return false;
            }
            out.dataDir = value;
        } else if (a == "--script") {
            if (!needValue(value)) {
                return false;
            }
            out.scriptPath = value;
        } else if (a == "--config-dir") {
            if (!needValue(value)) {
                return false;
            }
            out.configDir = value;
        } else {
            error = "unknown option '" + a + "' (see --help)";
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
        "  --json               print results as one JSON object per line\n"
        "  --strict             the first refused command ends the run with exit code 1\n"
        "  --deterministic      slow-frame timing reads the manual clock: runs are byte-identical\n"
        "  --unlock-all         every tower slot is unlocked first\n"
        "  --tutorial           the tutorial runs as for a new player (default: already finished)\n"
        "  --help               this text\n"
        "\n"
        "script: one command per line; '#' starts a comment; blank lines are ignored.\n"
        "A malformed line stops the run with exit code 2 and names its line number.\n"
        "\n"
        "commands:\n";
    text += TowerSimCommands::HelpText();
    return text;
}
