#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Read-only named text resources shipped with the application ("buildings_base", "lang_EN", ...).
class ITowerResourceStore {
  public:
    virtual ~ITowerResourceStore() = default;
    // The resource's whole text, or nothing when there is no such resource.
    virtual std::optional<std::string> LoadText(std::string_view name) = 0;
};

// Resources as "<name>.txt" files in a list of folders, searched in order.
class TowerFolderResourceStore final : public ITowerResourceStore {
  public:
    explicit TowerFolderResourceStore(std::vector<std::filesystem::path> folders);
    std::optional<std::string> LoadText(std::string_view name) override;

  private:
    std::vector<std::filesystem::path> folders;
};

class TowerMemoryResourceStore final : public ITowerResourceStore {
  public:
    void Set(std::string name, std::string text) { texts[std::move(name)] = std::move(text); }
    std::optional<std::string> LoadText(std::string_view name) override;

  private:
    std::map<std::string, std::string, std::less<>> texts;
};

// A resource name is one plain file name: letters, digits, '_' and '-' only.
bool IsValidResourceName(std::string_view name);
