#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class TowerSpriteLibrary;
class ITowerDebugLog;

// The world's sprites by name, with the lower-star fallback: higher star levels of a picture are
// optional, so "x_L3" that the atlas lacks is drawn as "x_L2", then "x_L1", then "x_L0". Whatever a
// name resolved to is remembered under the name asked for.
class TowerWorldSprites {
  public:
    TowerWorldSprites(const TowerSpriteLibrary& library, ITowerDebugLog& log) : library(library), log(log) {}

    // The name to draw for `key` in the folder: the key itself, its lower-level fallback, or nothing.
    // Nothing throws "ERROR - sprite not found: {key}" when asked to; an empty key is always nothing.
    std::optional<std::string> GetGameSprite(std::string_view folder, const std::string& key,
                                             bool throwExceptionIfNotFound);
    bool Has(std::string_view folder, std::string_view name) const;

  private:
    std::optional<std::string> TryToLoadLowerLevelSprite(std::string_view folder, const std::string& key);

    const TowerSpriteLibrary& library;
    ITowerDebugLog& log;
    // "folder/key" to the name found for it (empty when none was).
    std::unordered_map<std::string, std::string> mapSpritesByCode;
};
