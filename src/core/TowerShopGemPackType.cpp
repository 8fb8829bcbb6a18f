/*
 * Works out how many gems a shop pack gives, reading the number from the pack's own name unless it
 * is the video pack.
 */
#include "core/TowerShopGemPackType.h"

#include <charconv>
#include <string>

int TowerShopGemPackTypeMethods::GetAmountOfGems(TowerShopGemPackType packType) {
    if (packType == TowerShopGemPackType::PACK_SMALL_VIDEO) {
        return GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP;
    }
    const std::string& name = GetStringOfType(packType);
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos) {
        throw TowerError("Gem pack without a gem count in its name: " + name);
    }
    int gems = 0;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(name.data() + underscore + 1, last, gems);
    // Digits must fill the rest: PACK_100 parses "100" to its end, while a name ending in 100X
    // would throw.
    if (error != std::errc() || end != last) {
        throw TowerError("Gem pack without a gem count in its name: " + name);
    }
    return gems;
}
