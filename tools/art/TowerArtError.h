#pragma once

#include <stdexcept>
#include <string>

// A fault in the sprite descriptions or in writing the atlases. Its text already names the file,
// the line and the sprite where it was found, so the tool prints it as it stands.
class TowerArtError : public std::runtime_error {
  public:
    explicit TowerArtError(const std::string& message, bool isLocated = false);

    // True once the message carries its file, line and sprite; outer handlers then pass it on.
    bool IsLocated() const { return isLocated; }

  private:
    bool isLocated = false;
};
