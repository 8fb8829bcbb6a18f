#pragma once

#include <filesystem>
#include <string>

// What happened while a persistent store was opened, for the owner to report.
struct TowerStoreOpenReport {
    // The file could not be used (or was gone) and was replaced by its backup or a fresh, empty store.
    bool hasRecovered = false;
    // False when even a fresh file could not be made: values then live in memory for this run only.
    bool isPersistent = true;
    // Where the unusable file was moved; empty when nothing was moved.
    std::filesystem::path movedAsidePath;
    // Empty when the store opened cleanly.
    std::string message;
    // The replacement is the backup kept at the last save point, not an empty store.
    bool isRestoredFromBackup = false;
    // Another process held the file past the wait; the store was not opened.
    bool isBusy = false;
};
