#include "TowerSimRunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

#include "TowerSimCommands.h"
#include "TowerSimOptions.h"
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

void Print(std::ostream& out, bool json, const TowerSimCommand& command, const TowerSimResult& result,
           const std::vector<std::string>& notices) {
    if (json) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["line"] = command.lineNumber;
        line["command"] = command.text;
        line["ok"] = !result.isRefused;
        line["result"] = result.json;
        if (!notices.empty()) {
            line["notices"] = notices;
        }
        out << line.dump() << '\n';
        return;
    }
    out << "> " << command.text << '\n';
    for (const auto& l : result.lines) {
        out << "  " << l << '\n';
    }
    for (const auto& n : notices) {
        out << "  " << n << '\n';
    }
}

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
    TowerDateTime start = TowerSystemClock().GetLocalNow();
    if (options.startIso) {
        const auto parsed = TowerDateTime::ParseIso(*options.startIso);
        if (!parsed) {
            err << "tower-sim: --start needs a local date-time like 2026-01-31T09:30:00, got '"
                << *options.startIso << "'\n";
            return 2;
        }
        start = *parsed;
    }
    std::ifstream scriptFile;
    std::istream* script = &standardInput;
    if (options.scriptPath) {
        scriptFile.open(*options.scriptPath);
        if (!scriptFile) {
            err << "tower-sim: cannot read the script " << *options.scriptPath << '\n';
            return 2;
        }
        script = &scriptFile;
    }
    TemporaryFolder temporary;
    fs::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
    } else if (temporary.path.empty()) {
        err << "tower-sim: cannot create a temporary data folder\n";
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
        err << "tower-sim: the game could not start: " << (configError ? configError->Describe() : e.what())
            << '\n';
        return 3;
    }
    // What the game said while starting (a replaced preferences store, say) comes first.
    for (const auto& notice : session->TakeNotices()) {
        out << "start: " << notice << '\n';
    }

    std::string line;
    int lineNumber = 0;
    while (std::getline(*script, line)) {
        ++lineNumber;
        if (lineNumber == 1 && line.rfind("#!", 0) == 0) {
            continue;  // the options line of a scenario
        }
        const auto command = TowerSimCommands::ParseLine(line, lineNumber, error);
        if (!command) {
            if (!error.empty()) {
                err << "tower-sim: " << error << '\n';
                out << "error: " << error << '\n';
                return 2;
            }
            continue;
        }
        const TowerSimResult result = session->Execute(*command);
        Print(out, options.json, *command, result, session->TakeNotices());
        if (result.isRefused && options.strict) {
            err << "tower-sim: line " << lineNumber << " refused under --strict\n";
            return 1;
        }
    }
    return 0;
}
