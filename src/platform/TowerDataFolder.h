#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file of a set written together: its path (relative to the data folder), its text, and a file of
// the data folder it may be written over in place of a new one (moved to the path first), when that
// file is no longer needed: a disk that discards freed blocks makes every deleted file cost a wait.
struct TowerFolderFile {
    std::string path;
    std::string_view text;
    std::string reusedPath;
};

// The application's private writable folder, with whole-file text operations.
// Paths are relative, '/'-separated, and may not leave the folder.
class ITowerDataFolder {
  public:
    virtual ~ITowerDataFolder() = default;
    // Whole and durable on return: after a crash or a power cut the file is the old one or the new one.
    virtual bool WriteAllText(std::string_view path, std::string_view text) = 0;
    // Several files of one folder written as a set, each beside its name and renamed over it. When
    // `isWaitingForDisk`, on true each is durable under its name: they are flushed to the disk together
    // and their folder synced once. Without, they are handed to the system and a power cut may leave
    // them old or cut short, which their reader must tell (the save files do by their checksums). On
    // false, `failedPath` names the file (or the folder) that failed.
    virtual bool WriteAllTextsTogether(std::string_view folder, const std::vector<TowerFolderFile>& files,
                                       bool isWaitingForDisk, std::string& failedPath) = 0;
    virtual std::optional<std::string> ReadAllText(std::string_view path) = 0;
    virtual bool Exists(std::string_view path) = 0;
    // Replaces the destination when it exists.
    virtual bool Move(std::string_view from, std::string_view to) = 0;
    virtual bool Delete(std::string_view path) = 0;
    virtual bool CreateFolder(std::string_view path) = 0;
    // Names of the files directly inside a folder, sorted.
    virtual std::vector<std::string> ListFiles(std::string_view folder) = 0;
    // Where the folder is, for messages and for stores that need a real file.
    virtual std::string Describe() const = 0;
};

// A relative path of plain names: no root, no "..", no empty or "." parts, no backslashes.
bool IsSafeRelativePath(std::string_view path);

class TowerDiskDataFolder final : public ITowerDataFolder {
  public:
    explicit TowerDiskDataFolder(std::filesystem::path root);

    bool WriteAllText(std::string_view path, std::string_view text) override;
    bool WriteAllTextsTogether(std::string_view folder, const std::vector<TowerFolderFile>& files,
                               bool isWaitingForDisk, std::string& failedPath) override;
    std::optional<std::string> ReadAllText(std::string_view path) override;
    bool Exists(std::string_view path) override;
    bool Move(std::string_view from, std::string_view to) override;
    bool Delete(std::string_view path) override;
    bool CreateFolder(std::string_view path) override;
    std::vector<std::string> ListFiles(std::string_view folder) override;
    std::string Describe() const override { return root.string(); }

    const std::filesystem::path& Root() const { return root; }
    // The real path of a safe relative path, or nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  private:
    std::filesystem::path root;
};

class TowerMemoryDataFolder final : public ITowerDataFolder {
  public:
    bool WriteAllText(std::string_view path, std::string_view text) override;
    bool WriteAllTextsTogether(std::string_view folder, const std::vector<TowerFolderFile>& files,
                               bool isWaitingForDisk, std::string& failedPath) override;
    std::optional<std::string> ReadAllText(std::string_view path) override;
    bool Exists(std::string_view path) override;
    bool Move(std::string_view from, std::string_view to) override;
    bool Delete(std::string_view path) override;
    bool CreateFolder(std::string_view path) override;
    std::vector<std::string> ListFiles(std::string_view folder) override;
    std::string Describe() const override { return "(memory)"; }

    // Makes the next writes fail, to test what callers do with a full or broken disk.
    bool failWrites = false;

  private:
    std::map<std::string, std::string, std::less<>> files;
    std::map<std::string, bool, std::less<>> folders;
};

// The platform's usual private data folder for this game ($XDG_DATA_HOME/tower-game or
// ~/.local/share/tower-game).
std::filesystem::path TowerDefaultDataFolderPath();
