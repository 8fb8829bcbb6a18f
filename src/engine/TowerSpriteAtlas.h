#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/TowerSpriteInfo.h"

// The index of one scale of the art tool's atlas ("sprites@2x.json"): pages and sprites by name.
class TowerSpriteAtlas {
  public:
    // The parsed index, or a message saying what is wrong with it.
    static std::variant<TowerSpriteAtlas, std::string> Parse(std::string_view json);

    // The sprite of that name in that folder; nullptr when it is missing or lives in another folder.
    const TowerSpriteInfo* Find(std::string_view folder, std::string_view name) const;
    // Names are unique across folders, so a name alone finds a sprite too.
    const TowerSpriteInfo* Find(std::string_view name) const;

    int Scale() const { return scale; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const std::vector<std::string>& PageFiles() const { return pageFiles; }
    std::size_t SpriteCount() const { return sprites.size(); }

  private:
    int scale = 1;
    float pixelsPerUnit = 32.0f;
    std::vector<std::string> pageFiles;
    std::unordered_map<std::string, TowerSpriteInfo> sprites;
};
