#pragma once

#include <string_view>

// A visible text by its key in the language files, with the English text shown while no language
// file has it.
struct TowerTextKey {
    std::string_view key;
    std::string_view english;
};
