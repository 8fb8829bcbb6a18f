#pragma once

#include <string_view>

#include "base/TowerSharedEnums.h"

// One built-in text in each of the game's languages, under its id.
struct TowerLocalizedText {
    std::string_view id;
    std::string_view en;
    std::string_view pt;
    std::string_view es;

    constexpr std::string_view In(TowerLanguageType language) const {
        switch (language) {
            case TowerLanguageType::PT:
                return pt;
            case TowerLanguageType::ES:
                return es;
            case TowerLanguageType::EN:
                break;
        }
        return en;
    }
};
