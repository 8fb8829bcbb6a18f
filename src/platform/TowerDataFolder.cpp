/*
 * Keeps whole text files under relative paths, once in a real folder and once in maps. On the disk
 * a caller's path goes through Resolve, which refuses what IsSafeRelativePath rejects, before the
 * file system is touched. The memory version checks a path when it stores something, so lookups
 * can simply miss. Failures come back as false, an empty optional or an empty list, and a set of
 * files also names the path that failed.
 */
#include "platform/TowerDataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/TowerDurableFile.h"

namespace fs = std::filesystem;

// Walks the parts between slashes. "a/" is accepted, since its empty last part ends at the end of
// the text; "a//b" is refused, since its empty part ends at index 2 of 4.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            // A single trailing slash names a folder.
            if (!(part.empty() && end == path.size() && start > 0)) {
                return false;
            }
        }
        // After the last part this is size + 1, which ends the loop.
        start = end + 1;
    }
    return true;
}

TowerDiskDataFolder::TowerDiskDataFolder(fs::path r) : root(std::move(r)) {
    std::error_code ec;
    fs::create_directories(root, ec);
}

std::optional<fs::path> TowerDiskDataFolder::Resolve(std::string_view path) const {
    if (!IsSafeRelativePath(path)) {
        return std::nullopt;
    }
    return root / fs::path(std::string(path));
}

bool TowerDiskDataFolder::WriteAllText(std::string_view path, std::string_view text) {
    const auto target = Resolve(path);
    return target && TowerDurableFile::WriteWhole(*target, text, true);
}

// Resolves every target before anything is written, so a refused path leaves the disk as it was.
// The wholes keep the order of the files, which lets a failed index be turned back into a path.
bool TowerDiskDataFolder::WriteAllTextsTogether(std::string_view folder,
                                                const std::vector<TowerFolderFile>& files,
                                                bool isWaitingForDisk, std::string& failedPath) {
    std::vector<TowerDurableFile::Whole> wholes;
    for (const TowerFolderFile& file : files) {
        const auto target = Resolve(file.path);
        if (!target) {
            failedPath = file.path;
            return false;
        }
        std::filesystem::path reused;
        if (!file.reusedPath.empty()) {
            const auto resolved = Resolve(file.reusedPath);
            // A reuse path that is refused becomes an empty one, the same as none given; it does
            // not fail the set.
            reused = resolved.value_or(std::filesystem::path());
        }
        wholes.push_back({*target, file.text, reused});
    }
    std::string_view folderName = folder;
    while (!folderName.empty() && folderName.back() == '/') {
        folderName.remove_suffix(1);
    }
    // An empty name means the data folder itself. It needs its own case because Resolve refuses an
    // empty path.
    const auto folderPath = folderName.empty() ? std::optional<fs::path>(root) : Resolve(folderName);
    if (!folderPath) {
        failedPath = std::string(folder);
        return false;
    }
    const std::size_t failed = TowerDurableFile::WriteWholeTogether(wholes, *folderPath, isWaitingForDisk);
    if (failed == TowerDurableFile::ALL_DURABLE) {
        return true;
    }
    // An index within the set names a file, any other the folder: with three files, 1 gives
    // files[1].path and 3 gives the folder.
    failedPath = failed < files.size() ? files[failed].path : std::string(folder);
    return false;
}

std::optional<std::string> TowerDiskDataFolder::ReadAllText(std::string_view path) {
    const auto target = Resolve(path);
    if (!target) {
        return std::nullopt;
    }
    std::ifstream in(*target, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // For an empty file this copies nothing and sets the stream's fail flag, yet str() still gives
    // an empty text, so an empty file stays distinct from an absent one.
    text << in.rdbuf();
    return text.str();
}

bool TowerDiskDataFolder::Exists(std::string_view path) {
    const auto target = Resolve(path);
    std::error_code ec;
    return target && fs::exists(*target, ec);
}

bool TowerDiskDataFolder::Move(std::string_view from, std::string_view to) {
    const auto source = Resolve(from);
    const auto target = Resolve(to);
    if (!source || !target) {
        return false;
    }
    std::error_code ec;
    fs::rename(*source, *target, ec);
    return !ec;
}

bool TowerDiskDataFolder::Delete(std::string_view path) {
    const auto target = Resolve(path);
    if (!target) {
        return false;
    }
    std::error_code ec;
    // remove returns false without an error when nothing was there, so deleting an absent file
    // reports false.
    return fs::remove(*target, ec) && !ec;
}

bool TowerDiskDataFolder::CreateFolder(std::string_view path) {
    const auto target = Resolve(path);
    if (!target) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(*target, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the folder being there afterwards.
    return !ec && fs::is_directory(*target, ec);
}

std::vector<std::string> TowerDiskDataFolder::ListFiles(std::string_view folder) {
    std::vector<std::string> names;
    const auto target = Resolve(folder);
    std::error_code ec;
    if (!target || !fs::is_directory(*target, ec)) {
        return names;
    }
    for (const auto& entry : fs::directory_iterator(*target, ec)) {
        if (entry.is_regular_file(ec)) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// The part before the last slash: "saves/a.txt" gives "saves", and "a.txt" gives an empty text.
std::string FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}
}  // namespace

// Stores the files one after another, so on false those before the failed one are already
// replaced.
bool TowerMemoryDataFolder::WriteAllTextsTogether(std::string_view folder,
                                                  const std::vector<TowerFolderFile>& files, bool,
                                                  std::string& failedPath) {
    for (const TowerFolderFile& file : files) {
        // As on the disk: the reused file becomes the one written beside, never the name itself.
        if (!file.reusedPath.empty() && Exists(file.reusedPath)) {
            Move(file.reusedPath, file.path + ".writing");
            Delete(file.path + ".writing");
        }
        if (!WriteAllText(file.path, file.text)) {
            failedPath = file.path;
            return false;
        }
    }
    // Matters for an empty set only: with any file in it, failWrites has already made the first
    // WriteAllText fail.
    if (failWrites) {
        failedPath = std::string(folder);
        return false;
    }
    return true;
}

bool TowerMemoryDataFolder::WriteAllText(std::string_view path, std::string_view text) {
    if (failWrites || !IsSafeRelativePath(path)) {
        return false;
    }
    files[std::string(path)] = std::string(text);
    return true;
}

std::optional<std::string> TowerMemoryDataFolder::ReadAllText(std::string_view path) {
    const auto it = files.find(path);
    if (it == files.end()) {
        return std::nullopt;
    }
    return it->second;
}

// A folder counts only if CreateFolder was given this same text; being the prefix of a stored
// file's path is not enough.
bool TowerMemoryDataFolder::Exists(std::string_view path) {
    return files.find(path) != files.end() || folders.find(path) != folders.end();
}

bool TowerMemoryDataFolder::Move(std::string_view from, std::string_view to) {
    const auto it = files.find(from);
    if (it == files.end() || !IsSafeRelativePath(to) || failWrites) {
        return false;
    }
    // The text is taken out and the old entry erased before the new one is stored. In the other
    // order, moving a file onto its own name would delete it.
    std::string text = std::move(it->second);
    files.erase(it);
    files[std::string(to)] = std::move(text);
    return true;
}

bool TowerMemoryDataFolder::Delete(std::string_view path) {
    const auto it = files.find(path);
    if (it == files.end()) {
        return false;
    }
    files.erase(it);
    return true;
}

bool TowerMemoryDataFolder::CreateFolder(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        return false;
    }
    folders[std::string(path)] = true;
    return true;
}

// Takes direct children only: for "saves", the file "saves/a.txt" is listed as "a.txt", while
// "saves/old/b.txt" is skipped. The map is ordered by path and the matches share one prefix, so
// the names come out sorted.
std::vector<std::string> TowerMemoryDataFolder::ListFiles(std::string_view folder) {
    std::vector<std::string> names;
    std::string wanted(folder);
    while (!wanted.empty() && wanted.back() == '/') {
        wanted.pop_back();
    }
    for (const auto& [path, text] : files) {
        if (FolderOf(path) == wanted) {
            names.push_back(wanted.empty() ? path : path.substr(wanted.size() + 1));
        }
    }
    return names;
}

// A variable is used only when it holds an absolute path; an unset, empty or relative one falls
// through to the next choice, and finally to the current directory.
fs::path TowerDefaultDataFolderPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return fs::path(xdg) / "tower-game";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return fs::path(home) / ".local" / "share" / "tower-game";
    }
    return fs::current_path() / "tower-game-data";
}
