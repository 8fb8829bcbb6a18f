/*
 * Builds the folder name from the purpose, the process id and a per-process counter, so folders in
 * use together stay apart, and swallows cleanup errors because a destructor must not throw.
 */
#include "TowerArtTempFolder.h"

#include <unistd.h>

#include <atomic>

TowerArtTempFolder::TowerArtTempFolder(const std::string& purpose) {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("tower_art_" + purpose + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TowerArtTempFolder::~TowerArtTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
