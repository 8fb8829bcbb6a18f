/*
 * Resolves a requested sprite name to one the library really has, and remembers the answer per
 * folder and key. The first request checks the exact name, then the lower-level fallback; later
 * ones are answered from the map, misses included. An answer is not looked up again, even if the
 * library's contents were to change.
 */
#include "view/TowerWorldSprites.h"

#include "base/TowerError.h"
#include "engine/TowerSpriteLibrary.h"
#include "platform/TowerDebugLog.h"
#include "view/TowerBuildingSpriteNames.h"

std::optional<std::string> TowerWorldSprites::GetGameSprite(std::string_view folder, const std::string& key,
                                                            bool throwExceptionIfNotFound) {
    if (key.empty()) {
        return std::nullopt;
    }
    std::string cacheKey(folder);
    cacheKey += '/';
    cacheKey += key;
    auto found = mapSpritesByCode.find(cacheKey);
    if (found == mapSpritesByCode.end()) {
        std::optional<std::string> name;
        if (library.Has(folder, key)) {
            name = key;
        } else {
            name = TryToLoadLowerLevelSprite(folder, key);
        }
        // A miss is stored as an empty string, before any throw, so asking again neither repeats
        // the search nor logs a second time.
        found = mapSpritesByCode.emplace(std::move(cacheKey), name.value_or(std::string())).first;
    }
    if (found->second.empty()) {
        if (throwExceptionIfNotFound) {
            throw TowerError("ERROR - sprite not found: " + key);
        }
        return std::nullopt;
    }
    return found->second;
}

bool TowerWorldSprites::Has(std::string_view folder, std::string_view name) const {
    return library.Has(folder, name);
}

std::optional<std::string> TowerWorldSprites::TryToLoadLowerLevelSprite(std::string_view folder,
                                                                        const std::string& key) {
    const auto exists = [this, folder](const std::string& name) { return library.Has(folder, name); };
    std::string lower = TowerBuildingSpriteNames::WithLowerLevelFallback(key, exists);
    // An unchanged name means that no lower level was found, and the second test makes sure the
    // fallback can be drawn.
    if (lower == key || !exists(lower)) {
        return std::nullopt;
    }
    log.Log("TryToLoadLowerLevelSprite - found lower level: " + lower);
    return lower;
}
