/*
 * Keeps the translations in a list, with a map from each key to its position there.
 */
#include "text/TowerLanguageTexts.h"

void TowerLanguageTexts::Clear() {
    langElemsList.clear();
    langElemsMap.clear();
}

void TowerLanguageTexts::Set(std::vector<TowerLanguageTranslationElem> elems) {
    Clear();
    langElemsList = std::move(elems);
    for (std::size_t i = 0; i < langElemsList.size(); ++i) {
        // emplace leaves an existing key alone, so the first of several equal keys wins.
        langElemsMap.emplace(langElemsList[i].elemKey, i);
    }
}

const std::string* TowerLanguageTexts::Find(std::string_view key) const {
    const auto it = langElemsMap.find(key);
    // Points into the list, so it must not be used after the next Set or Clear.
    return it == langElemsMap.end() ? nullptr : &langElemsList[it->second].translatedRawString;
}
