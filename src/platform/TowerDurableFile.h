#pragma once

#include <filesystem>
#include <string_view>

// Whole-file writes that survive a crash or a power cut: the text is written beside the target
// ("<name>.writing"), flushed to the disk and renamed over it, so the file under the real name is
// always the old one or the whole new one.
class TowerDurableFile {
  public:
    static constexpr std::string_view UNFINISHED_SUFFIX = ".writing";

    // With `isFolderSynced`, the new name is durable on return too; without, after the next
    // SyncFolder of its folder (until then a power cut may leave the previous file in place).
    static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, bool isFolderSynced);
    // Makes the names written, moved and deleted in the folder durable.
    static bool SyncFolder(const std::filesystem::path& folder);
};
