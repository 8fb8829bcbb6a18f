#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/TowerSdlContext.h"

// The SDL tests run without a display or sound card, on SDL's dummy drivers.
inline std::unique_ptr<TowerSdlContext> TowerStartSdlForTests() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto context = TowerSdlContext::Create(error);
    EXPECT_NE(context, nullptr) << error;
    return context;
}

// A fresh folder under the system's temporary folder, one per process (ctest runs tests side by side).
inline std::filesystem::path TowerSdlTestFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tower_sdl_test_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
