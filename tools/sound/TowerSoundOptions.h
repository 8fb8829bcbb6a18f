#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of tower-sound.
struct TowerSoundOptions {
    std::optional<std::string> descriptionsDir;
    std::optional<std::string> soundsDir;  // effects go here as NAME.wav
    std::optional<std::string> musicDir;   // tracks go here as NAME.wav, with the track list
    std::vector<std::string> onlyNames;    // render only these (all when empty)
    std::vector<std::string> measureFiles;
    bool report = false;
    bool check = false;
    bool help = false;

    // Fills the options from the arguments; on a bad argument returns false and sets the message.
    static bool Parse(const std::vector<std::string>& args, TowerSoundOptions& out, std::string& error);
    static std::string HelpText();
};
