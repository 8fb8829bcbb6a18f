// What the simulator's `save` costs for the largest shipped tower, fully built and visited, written to
// a data folder on the disk: the records, the texts, the staged files with their flushes, the moves
// and the preferences commit. Measured in wall time, since the flushes wait on the disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TowerSimCommands.h"
#include "TowerSimSession.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"

namespace {

namespace fs = std::filesystem;

TowerSimResult Run(TowerSimSession& session, const std::string& line) {
    std::string error;
    const auto command = TowerSimCommands::ParseLine(line, 1, error);
    if (!command) {
        throw TowerError("bad benchmark command '" + line + "': " + error);
    }
    TowerSimResult result = session.Execute(*command);
    if (result.isRefused) {
        throw TowerError("benchmark command refused: " + line);
    }
    return result;
}

void BM_SimulatorSaveOfTheFullLargestTowerToDisk(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "tower-sim-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dataDir = pattern;
    {
        TowerSimOptions options;
        options.deterministic = true;
        options.unlockAll = true;
        TowerSimSession session(options, TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0), dataDir,
                                TOWER_SOURCE_DIR "/assets/config", TOWER_SOURCE_DIR "/assets/layouts",
                                TOWER_SOURCE_DIR "/assets/lang");
        const std::string largest =
            TowerTowerSlotMethods::GetStringOfType(TowerTowerSlotMethods::enumTypesArray().back());
        Run(session, "new " + largest);
        Run(session, "fill");
        Run(session, "advance 600");
        for (auto _ : state) {
            Run(session, "save");
        }
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}
BENCHMARK(BM_SimulatorSaveOfTheFullLargestTowerToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
