#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Reads the options and the script and runs them; returns the process exit code:
// 0 done, 1 a command was refused under --strict, 2 bad options, an unreadable script or a malformed
// script line, 3 the game could not start, 4 saves or preferences failed to be written during the run,
// 128 + the signal when SIGINT or SIGTERM stopped it.
class TowerSimRunner {
  public:
    static int Main(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out,
                    std::ostream& err);
};
