#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/TowerDateTime.h"

// What the game was started with. Besides the window, these are the test harness's options: a run
// with --fixed-frame-time, --seed and --start replays frame by frame the same on every machine.
struct TowerGameOptions {
    struct FrameFile {
        long long frame = 0;
        std::string path;
    };

    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<TowerDateTime> start;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::string> language;
    bool isFixedFrameTime = false;
    // 0: until the window is closed.
    long long frames = 0;
    std::optional<std::string> inputScript;
    std::vector<FrameFile> screenshots;
    std::vector<FrameFile> uiDumps;
    std::vector<FrameFile> matchDumps;
    bool isUnlockAll = false;
    // The player counts as one who went through the tutorial (runs that look at other things).
    bool isTutorialDone = false;

    static std::string Usage();
    // Nothing, and the reason in `error`, for an unknown option or a malformed value.
    static std::optional<TowerGameOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
