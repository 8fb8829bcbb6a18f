#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/TowerEnum.h"

// The five files of a saved match, in the order they are written and moved.
TOWER_ENUM(TowerSaveFileType, FILE_HEADER, FILE_CURRQUEST, FILE_BUILDINGS, FILE_REPORT, FILE_CHARS);

inline constexpr std::size_t TOWER_SAVE_FILE_COUNT = 5;

// The five texts of a match, by TowerSaveFileType.
using TowerSaveFileTexts = std::array<std::string, TOWER_SAVE_FILE_COUNT>;

struct TowerSaveFileTypeMethods : TowerEnumMethods<TowerSaveFileType> {
    static constexpr std::string_view SAVE_FILE_HEADER = "save_header_{0}.txt";
    static constexpr std::string_view SAVE_FILE_CURRQUEST = "save_currquest_{0}.txt";
    static constexpr std::string_view SAVE_FILE_BUILDINGS = "save_buildings_{0}.txt";
    static constexpr std::string_view SAVE_FILE_REPORT = "save_report_{0}.txt";
    static constexpr std::string_view SAVE_FILE_CHARS = "save_chars_{0}.txt";

    static constexpr std::array<std::string_view, TOWER_SAVE_FILE_COUNT> NAME_MASKS = {
        SAVE_FILE_HEADER, SAVE_FILE_CURRQUEST, SAVE_FILE_BUILDINGS, SAVE_FILE_REPORT, SAVE_FILE_CHARS};

    static std::string_view GetNameMask(TowerSaveFileType type) {
        return NAME_MASKS[static_cast<std::size_t>(type)];
    }
    // The mask with the match id in place of {0}: "save_header_12.txt".
    static std::string GetFileName(std::string_view nameMask, int matchId) {
        std::string name(nameMask);
        const std::size_t at = name.find("{0}");
        if (at != std::string::npos) {
            name.replace(at, 3, std::to_string(matchId));
        }
        return name;
    }
};
