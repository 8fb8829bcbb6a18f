#pragma once

#include <string>

// One entry of a language resource: a key and its text, as written.
struct TowerLanguageTranslationElem {
    std::string elemKey;
    std::string translatedRawString;
};
