/*
 * Parses the arguments after the program name and runs the tool, exiting with 2 if parsing fails
 * and the tool's own code otherwise.
 */
#include <iostream>
#include <string>
#include <vector>

#include "TowerSoundOptions.h"
#include "TowerSoundTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    TowerSoundOptions options;
    std::string error;
    if (!TowerSoundOptions::Parse(args, options, error)) {
        std::cerr << "tower-sound: " << error << '\n';
        return 2;
    }
    return TowerSoundTool::Run(options, std::cout, std::cerr);
}
