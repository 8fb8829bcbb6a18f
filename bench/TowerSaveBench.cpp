// What saving and loading cost for the largest shipped tower, fully built and full of people:
// building the records and the five texts, writing the staged files (in memory, then on the disk
// with its flushes, so the flushes show as the difference), and loading the match back.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "model/TowerCharacterRaw.h"
#include "platform/TowerDataFolder.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerTallTower.h"

namespace {

constexpr int WARM_UP_TICKS = 3'600;

// The tall tower after a simulated day of its own visitors, topped up to its maximum of people.
class FullTallTower {
  public:
    FullTallTower() {
        TowerCurrentMatch& m = tower.match;
        for (int i = 0; i < WARM_UP_TICKS; ++i) {
            if (i % 600 == 0) {
                TopUp();
            }
            tower.game.AdvanceSeconds(1);
        }
        TopUp();
        records = m.BuildSaveDataMatch();
    }

    void TopUp() {
        TowerCurrentMatch& m = tower.match;
        const int missing = m.VisitorFlow().GetCurrentMaxPeopleInsideTower() - m.CountPeopleInsideTower();
        m.VisitorFlow().ReleaseNewVisitorsNow(missing);
    }

    TallTower tower;
    TowerSaveDataMainHeaderRaw records;
};

FullTallTower& Tower() {
    static FullTallTower full;
    return full;
}

void BM_SaveBuildRecordsAndTexts(benchmark::State& state) {
    FullTallTower& full = Tower();
    for (auto _ : state) {
        const TowerSaveDataMainHeaderRaw records = full.tower.match.BuildSaveDataMatch();
        benchmark::DoNotOptimize(TowerSaveLoadManager::BuildSaveTexts(records));
    }
    state.counters["buildings"] = static_cast<double>(full.records.allBuildingsSaveRaw.size());
    state.counters["people"] = static_cast<double>(full.records.allCharsSaveRaw.size());
}
BENCHMARK(BM_SaveBuildRecordsAndTexts)->Unit(benchmark::kMillisecond);

template <typename Folder>
void SaveInto(benchmark::State& state, Folder& folder) {
    FullTallTower& full = Tower();
    TowerSaveLoadManager saves(*full.tower.game.game, folder,
                               [](TowerCurrentMatch& match) { return match.BuildSaveDataMatch(); });
    for (auto _ : state) {
        if (!saves.SaveMatchFiles(full.records).IsDone()) {
            throw TowerError("the benchmark save failed");
        }
    }
}

void BM_SaveWriteFilesInMemory(benchmark::State& state) {
    TowerMemoryDataFolder folder;
    SaveInto(state, folder);
}
BENCHMARK(BM_SaveWriteFilesInMemory)->Unit(benchmark::kMillisecond);

void BM_SaveWriteFilesOnDiskWithFlushes(benchmark::State& state) {
    // A folder of this run's own: other runs of the benchmark may share the temporary folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tower-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    TowerDiskDataFolder folder(root);
    SaveInto(state, folder);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SaveWriteFilesOnDiskWithFlushes)->Unit(benchmark::kMillisecond);

void BM_LoadMatchFromFiles(benchmark::State& state) {
    FullTallTower& full = Tower();
    TowerMemoryDataFolder folder;
    TowerSaveLoadManager saves(*full.tower.game.game, folder,
                               [](TowerCurrentMatch& match) { return match.BuildSaveDataMatch(); });
    saves.SaveMatchFiles(full.records);
    for (auto _ : state) {
        const TowerSaveReadResult read = saves.ReadSavedMatch(full.records.matchId);
        TowerCurrentMatch::TowerLoadProblems problems;
        auto loaded =
            TowerCurrentMatch::BuildCurrentMatchFromSaveData(*full.tower.game.game, *read.match, problems);
        if (!loaded || problems.Any()) {
            throw TowerError("the benchmark load failed");
        }
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_LoadMatchFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
