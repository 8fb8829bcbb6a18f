#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TowerArtTempFolder {
  public:
    explicit TowerArtTempFolder(const std::string& purpose);
    ~TowerArtTempFolder();
    TowerArtTempFolder(const TowerArtTempFolder&) = delete;
    TowerArtTempFolder& operator=(const TowerArtTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};
