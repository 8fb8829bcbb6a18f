#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of tower-sim.
struct TowerSimOptions {
    std::uint64_t seed = 1;
    std::optional<std::string> startIso;    // local wall-clock start; now when absent
    std::optional<std::string> dataDir;     // a fresh temporary folder when absent
    std::optional<std::string> scriptPath;  // standard input when absent
    std::optional<std::string> configDir;   // the game's shipped configuration when absent
    std::optional<std::string> layoutsDir;  // the shipped full-tower layouts when absent
    bool json = false;
    bool strict = false;
    bool deterministic = false;
    bool unlockAll = false;
    bool tutorial = false;
    bool help = false;

    // Fills the options from the arguments; on a bad argument returns false and sets the message.
    static bool Parse(const std::vector<std::string>& args, TowerSimOptions& out, std::string& error);
    static std::string HelpText();
};
