#include "TowerSimRunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

#include <unistd.h>

#include "TowerSimCommands.h"
#include "TowerSimInterrupt.h"
#include "TowerSimOptions.h"
#include "TowerSimPrinter.h"
#include "TowerSimSession.h"
#include "base/TowerError.h"
#include "data/TowerConfigError.h"
#include "platform/TowerClocks.h"

namespace fs = std::filesystem;

namespace {

// A fresh private folder for one run, removed when the run ends.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "tower-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path.empty()) {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
    fs::path path;
};

// The local start a run may have: every date-time it reaches must be one the saves can write, and a
// long run (away for years, say) must stay far from the end of that range.
const TowerDateTime EARLIEST_START = TowerDateTime::FromCivil(1970, 1, 1, 0, 0, 0);
const TowerDateTime LATEST_START = TowerDateTime::FromCivil(9000, 12, 31, 23, 59, 59);

}  // namespace

int TowerSimRunner::Main(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out,
                         std::ostream& err) {
    TowerSimOptions options;
    std::string error;
    if (!TowerSimOptions::Parse(args, options, error)) {
        err << "tower-sim: " << error << '\n';
        return 2;
    }
    if (options.help) {
        out << TowerSimOptions::HelpText();
        return 0;
    }
    TowerSimPrinter printer(out, err, options.json);
    TowerDateTime start = TowerSystemClock().GetLocalNow();
    if (options.startIso) {
        const auto parsed = TowerDateTime::ParseIso(*options.startIso);
        if (!parsed) {
            printer.Error("--start needs a local date-time like 2026-01-31T09:30:00, got '" +
                          *options.startIso + "'");
            return 2;
        }
        start = *parsed;
    }
    if (start < EARLIEST_START || start > LATEST_START) {
        printer.Error("--start must be from " + EARLIEST_START.ToIsoString() + " to " +
                      LATEST_START.ToIsoString() + " (saves hold years 1 to 9999), got " +
                      start.ToIsoString());
        return 2;
    }
    std::ifstream scriptFile;
    std::istream* script = &standardInput;
    if (options.scriptPath) {
        std::error_code ec;
        // A folder opens as a stream that reads nothing: it would run as an empty script, silently.
        if (!fs::is_regular_file(*options.scriptPath, ec) && !fs::is_fifo(*options.scriptPath, ec)) {
            printer.Error(
                "cannot read the script " + *options.scriptPath +
                (fs::is_directory(*options.scriptPath, ec) ? ": it is a folder" : ": no such file"));
            return 2;
        }
        scriptFile.open(*options.scriptPath);
        if (!scriptFile) {
            printer.Error("cannot read the script " + *options.scriptPath);
            return 2;
        }
        script = &scriptFile;
    }
    const TowerSimInterrupt interrupt;
    TemporaryFolder temporary;
    fs::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
    } else if (temporary.path.empty()) {
        printer.Error("cannot create a temporary data folder");
        return 3;
    } else {
        dataDir = temporary.path;
    }
    const fs::path configDir =
        options.configDir ? fs::path(*options.configDir) : fs::path(TOWER_DEFAULT_CONFIG_DIR);
    const fs::path layoutsDir =
        options.layoutsDir ? fs::path(*options.layoutsDir) : fs::path(TOWER_DEFAULT_LAYOUTS_DIR);

    std::unique_ptr<TowerSimSession> session;
    try {
        session = std::make_unique<TowerSimSession>(options, start, dataDir, configDir, layoutsDir,
                                                    fs::path(TOWER_DEFAULT_LANG_DIR));
    } catch (const std::exception& e) {
        // Content authors need the line of a bad configuration file, not only its message.
        const auto* configError = dynamic_cast<const TowerConfigError*>(&e);
        printer.Error(std::string("the game could not start: ") +
                      (configError ? configError->Describe() : e.what()));
        return 3;
    }
    // Long advances and absences show how far they are, where someone watches.
    if (::isatty(STDERR_FILENO) == 1 && &err == &std::cerr) {
        session->SetProgressStream(&err);
    }
    for (const auto& notice : session->TakeNotices()) {
        printer.StartNotice(notice);
    }

    std::string line;
    int lineNumber = 0;
    int exitCode = 0;
    while (!TowerSimInterrupt::IsRequested() && std::getline(*script, line)) {
        ++lineNumber;
        if (lineNumber == 1 && line.rfind("#!", 0) == 0) {
            continue;  // the options line of a scenario
        }
        const auto command = TowerSimCommands::ParseLine(line, lineNumber, error);
        if (!command) {
            if (!error.empty()) {
                printer.Error(error);
                exitCode = 2;
                break;
            }
            continue;
        }
        const TowerSimResult result = session->Execute(*command);
        printer.Result(*command, result, session->TakeNotices());
        if (result.isRefused && options.strict) {
            printer.Error("line " + std::to_string(lineNumber) + " refused under --strict");
            exitCode = 1;
            break;
        }
    }
    if (TowerSimInterrupt::IsRequested()) {
        printer.Error("interrupted by signal " + std::to_string(TowerSimInterrupt::Signal()) +
                      " after line " + std::to_string(lineNumber));
        exitCode = TowerSimInterrupt::ExitCode();
    }
    // The store writes what it still holds when the game closes; a write that never worked is a
    // failure of the run, as a failed save is.
    std::vector<std::string> failures = session->Close();
    for (const auto& notice : session->TakeNotices()) {
        printer.StartNotice(notice);
    }
    printer.Failures(failures);
    if (!failures.empty() && exitCode == 0) {
        exitCode = 4;
    }
    return exitCode;
}
