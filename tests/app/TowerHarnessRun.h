#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TowerGameApp.h"
#include "platform/TowerDebugLog.h"

// A reproducible run of the game on SDL's dummy drivers: fixed frame time, a seed, a start time and a
// data folder of its own (under the temporary folder, emptied when the run is made, kept after a
// failed test so that its screenshots and dumps can be looked at, removed when every test passed).
class TowerHarnessRun {
  public:
    static constexpr const char* DEFAULT_START = "2026-04-11T10:00:00";

    // `extra` options may name files of the run's folder as "@name". With isContinuing the run plays on
    // in the folder a run of the same name left behind, as the game does when it is opened again. A run
    // plays as a player who went through the tutorial, unless isNewPlayer.
    TowerHarnessRun(const std::string& name, const std::string& script, std::vector<std::string> extra,
                    const std::string& start = DEFAULT_START, bool isContinuing = false,
                    bool isNewPlayer = false);

    void Run() { exitCode = app->Run(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    std::string Dump(const std::string& name) const;

    std::filesystem::path folder;
    TowerMemoryLog log;
    std::unique_ptr<TowerGameApp> app;
    int exitCode = -1;
};

std::string TowerReadAll(const std::filesystem::path& path);
