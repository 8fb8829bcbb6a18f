#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Read-only resources shipped with the application: named text resources ("buildings_base",
// "lang_EN", ...) and binary files (PNG, WAV/OGG, TTF) by relative path ("fonts/DejaVuSans.ttf").
class ITowerResourceStore {
  public:
    virtual ~ITowerResourceStore() = default;
    // The resource's whole text, or nothing when there is no such resource.
    virtual std::optional<std::string> LoadText(std::string_view name) = 0;
    // The file's bytes, or nothing when the path is missing or not a safe relative path.
    virtual std::optional<std::vector<std::uint8_t>> LoadBinary(std::string_view relativePath) = 0;
};

// Resources as "<name>.txt" files in a list of folders, searched in order.
class TowerFolderResourceStore final : public ITowerResourceStore {
  public:
    explicit TowerFolderResourceStore(std::vector<std::filesystem::path> folders);
    std::optional<std::string> LoadText(std::string_view name) override;
    // "<folder>/<relativePath>" in the same folders, searched in the same order.
    std::optional<std::vector<std::uint8_t>> LoadBinary(std::string_view relativePath) override;

  private:
    std::vector<std::filesystem::path> folders;
};

class TowerMemoryResourceStore final : public ITowerResourceStore {
  public:
    void Set(std::string name, std::string text) { texts[std::move(name)] = std::move(text); }
    void SetBinary(std::string relativePath, std::vector<std::uint8_t> bytes) {
        binaries[std::move(relativePath)] = std::move(bytes);
    }
    std::optional<std::string> LoadText(std::string_view name) override;
    std::optional<std::vector<std::uint8_t>> LoadBinary(std::string_view relativePath) override;

  private:
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> binaries;
};

// A resource name is one plain file name: letters, digits, '_' and '-' only.
bool IsValidResourceName(std::string_view name);
