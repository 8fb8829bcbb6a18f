#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "TowerSimCommands.h"
#include "TowerSimSession.h"

// What a run prints, in text or as JSON. With --json every line of standard output is one JSON object:
// a command's result, a start-up notice, an error, the closing summary. In text an error is printed
// once, on standard error.
class TowerSimPrinter {
  public:
    TowerSimPrinter(std::ostream& out, std::ostream& err, bool isJson) : out(out), err(err), isJson(isJson) {}

    void Result(const TowerSimCommand& command, const TowerSimResult& result,
                const std::vector<std::string>& notices);
    // What the game said while starting (a replaced preferences store, say).
    void StartNotice(const std::string& notice);
    void Error(const std::string& message);
    // What went wrong during the run that no command showed (saves or preferences that failed).
    void Failures(const std::vector<std::string>& failures);

  private:
    std::ostream& out;
    std::ostream& err;
    bool isJson;
};
