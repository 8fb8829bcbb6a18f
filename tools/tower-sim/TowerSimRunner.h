#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Reads the options and the script and runs them; returns the process exit code:
// 0 done, 1 a command was refused under --strict, 2 bad options or a malformed script line,
// 3 the game could not start.
class TowerSimRunner {
  public:
    static int Main(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out,
                    std::ostream& err);
};
