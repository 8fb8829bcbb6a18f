#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/TowerLanguageTranslationElem.h"

// The entries of the loaded language resource, in file order and by key. One language at a time.
class TowerLanguageTexts {
  public:
    void Clear();
    // Replaces the entries; keys are expected unique (the reader refuses repeated ones).
    void Set(std::vector<TowerLanguageTranslationElem> elems);

    // Nothing when the resource has no such key.
    const std::string* Find(std::string_view key) const;
    const std::vector<TowerLanguageTranslationElem>& LangElemsList() const { return langElemsList; }

  private:
    std::vector<TowerLanguageTranslationElem> langElemsList;
    std::map<std::string, std::size_t, std::less<>> langElemsMap;  // key → position in the list
};
