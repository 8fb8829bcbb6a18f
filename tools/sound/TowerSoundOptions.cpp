/*
 * Turns the command line into options in one pass from left to right, then checks that there is
 * something to do. It stops at the first bad argument with a message for the user. Folders given
 * twice keep the last value, while names and files to measure add up.
 */
#include "TowerSoundOptions.h"

// `out` is filled as arguments are read and is not reset first, so pass a fresh object and ignore
// its contents when the result is false.
bool TowerSoundOptions::Parse(const std::vector<std::string>& args, TowerSoundOptions& out,
                              std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` past the value so the main loop does not take it for an option. `arg` still
        // refers to the option itself, because it was bound before `i` moved.
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--report") {
            out.report = true;
        } else if (arg == "--check") {
            out.check = true;
        } else if (arg == "--in" || arg == "--sounds" || arg == "--music" || arg == "--only" ||
                   arg == "--measure") {
            if (!value(text)) {
                return false;
            }
            if (arg == "--in") {
                out.descriptionsDir = text;
            } else if (arg == "--sounds") {
                out.soundsDir = text;
            } else if (arg == "--music") {
                out.musicDir = text;
            } else if (arg == "--only") {
                out.onlyNames.push_back(text);
            } else {
                // `--measure a.wav b.wav --report` queues two files and leaves --report to the
                // main loop. Calling rfind with position 0 tests only the start of the argument,
                // so a "--" inside a file name does not end the list.
                out.measureFiles.push_back(text);
                // Any further files up to the next option are measured too.
                while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                    out.measureFiles.push_back(args[++i]);
                }
            }
        } else {
            error = "unknown argument \"" + arg + "\" (--help lists them)";
            return false;
        }
    }
    // Output folders, --only, --report and --check do nothing alone: without help, a descriptions
    // folder or files to measure, the line is refused.
    if (!out.help && !out.descriptionsDir && out.measureFiles.empty()) {
        error = "nothing to do: give --in DIR (or --measure FILE)";
        return false;
    }
    return true;
}

std::string TowerSoundOptions::HelpText() {
    return R"(tower-sound: renders the game's sound effects and music from their descriptions.

  tower-sound --in DIR [--sounds OUT] [--music OUT] [--only NAME]... [--report] [--check]
  tower-sound --measure FILE.wav... [--report]

  --in DIR       the descriptions: DIR/instruments, DIR/effects and DIR/music, *.json each
  --sounds OUT   write every effect as OUT/NAME.wav (16-bit, 44.1 kHz, mono)
  --music OUT    write every track as OUT/NAME.wav (16-bit, the track's rate, stereo) and the
                 track list OUT/music_tracks.txt ("NAME SECONDS" per line)
  --only NAME    render only this sound (repeatable)
  --report       print duration, peak, loudness, largest step, edge and loop-point steps
  --check        fail (exit 1) when a sound breaks a rule or its own "expect"
  --measure F... report on WAV files already written (each read as an effect, or as music
                 when it is longer than 10 s)
)";
}
