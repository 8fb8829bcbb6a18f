// Feeds arbitrary lines to the simulator's script parser, and runs the commands it accepts that end
// at once (not advance, away or fill) in a headless game with a tower open. A line parses or is
// refused with a message; a parsed command parses again from its own text to the same command; a
// command runs or is refused, never anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "TowerSimCommands.h"
#include "TowerSimSession.h"
#include "data/TowerSaveDataFields.h"

namespace {

namespace fs = std::filesystem;

TowerSimSession& Session() {
    static const std::unique_ptr<TowerSimSession> session = [] {
        std::string pattern = (fs::temp_directory_path() / "tower-sim-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        TowerSimOptions options;
        options.deterministic = true;
        options.unlockAll = true;
        auto made = std::make_unique<TowerSimSession>(options, TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0),
                                                      fs::path(pattern), TOWER_SOURCE_DIR "/assets/config",
                                                      TOWER_SOURCE_DIR "/assets/layouts",
                                                      TOWER_SOURCE_DIR "/assets/lang");
        std::string error;
        made->Execute(*TowerSimCommands::ParseLine("new TOWER_01", 1, error));
        return made;
    }();
    return *session;
}

bool EndsAtOnce(std::string_view name) {
    return name != "advance" && name != "away" && name != "fill" && name != "restart";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    int lineNumber = 0;
    for (const std::string_view line : TowerSaveDataFields::Split(input, '\n')) {
        std::string error;
        const auto command = TowerSimCommands::ParseLine(line, ++lineNumber, error);
        if (!command) {
            continue;
        }
        std::string again;
        const auto reparsed = TowerSimCommands::ParseLine(command->text, lineNumber, again);
        if (!reparsed || reparsed->spec != command->spec || reparsed->args != command->args) {
            std::abort();
        }
        if (EndsAtOnce(command->spec->name)) {
            Session().Execute(*command);
            Session().TakeNotices();
        }
    }
    return 0;
}
