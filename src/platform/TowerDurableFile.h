#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// Whole-file writes that survive a crash or a power cut: the text is written beside the target
// ("<name>.writing"), flushed to the disk and renamed over it, so the file under the real name is
// always the old one or the whole new one.
class TowerDurableFile {
  public:
    static constexpr std::string_view UNFINISHED_SUFFIX = ".writing";

    // With `isFolderSynced`, the new name is durable on return too; without, after the next
    // SyncFolder of its folder (until then a power cut may leave the previous file in place).
    static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, bool isFolderSynced);
    // Written over the previous file (moved beside first) and renamed back, without waiting for the
    // disk: a crash or a power cut may leave the file missing or cut short, which its reader must be
    // able to tell (a backup that is checked before use).
    static bool WriteWholeUnsynced(const std::filesystem::path& target, std::string_view bytes);
    // Makes the names written, moved and deleted in the folder durable.
    static bool SyncFolder(const std::filesystem::path& folder);

    struct Whole {
        std::filesystem::path target;
        std::string_view bytes;
        // A file to write over in place instead of making a new one (empty: none); it is gone after.
        std::filesystem::path reused;
    };
    // Files of one folder written as a set, each beside its target and renamed over it, then flushed
    // together: their writes go to the disk at once and share the journal commits that one file would
    // need, and the folder is synced once. ALL_DURABLE when done; otherwise the index of the file that
    // failed, or the count of files when the folder sync did. A power cut before the return may leave
    // any of them old, missing or cut short.
    static constexpr std::size_t ALL_DURABLE = static_cast<std::size_t>(-1);
    // Without `isWaitingForDisk` the files are only handed to the system: nothing is flushed or synced.
    static std::size_t WriteWholeTogether(const std::vector<Whole>& files,
                                          const std::filesystem::path& folder, bool isWaitingForDisk);
};
