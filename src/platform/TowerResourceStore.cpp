/*
 * Looks resources up by name or relative path, in folders on the disk or in maps held in memory.
 * The folder store tries its folders in order and answers with the first file that opens, so an
 * earlier folder hides the same file in a later one. A lookup that finds nothing answers nullopt,
 * which callers must check.
 */
#include "platform/TowerResourceStore.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/TowerDataFolder.h"

// With no dot or slash allowed, a name joined to a folder means an entry directly inside it.
bool IsValidResourceName(std::string_view name) {
    if (name.empty() || name.size() > 128) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

TowerFolderResourceStore::TowerFolderResourceStore(std::vector<std::filesystem::path> f)
    : folders(std::move(f)) {}

std::optional<std::string> TowerFolderResourceStore::LoadText(std::string_view name) {
    if (!IsValidResourceName(name)) {
        return std::nullopt;
    }
    for (const auto& folder : folders) {
        const auto path = folder / (std::string(name) + ".txt");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

// Unlike the folder store, this looks up the name as it is, with no check of its form.
std::optional<std::string> TowerMemoryResourceStore::LoadText(std::string_view name) {
    const auto it = texts.find(name);
    if (it == texts.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::vector<std::uint8_t>> TowerFolderResourceStore::LoadBinary(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        return std::nullopt;
    }
    for (const auto& folder : folders) {
        const auto path = folder / std::filesystem::path(std::string(relativePath));
        // On Linux a folder can be opened as a stream too, so only regular files go on; with the
        // error code, a missing path is skipped without an exception.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            continue;
        }
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> TowerMemoryResourceStore::LoadBinary(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        return std::nullopt;
    }
    const auto it = binaries.find(relativePath);
    if (it == binaries.end()) {
        return std::nullopt;
    }
    return it->second;
}
