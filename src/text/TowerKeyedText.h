#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/TowerTextKey.h"

// Turns a text key into the words shown: the translation when there is one, else the key's English
// text, with its placeholders "{0}", "{1}" … filled in argument order.
class TowerKeyedText {
  public:
    // `translated` is what the language lookup gave for the key: nothing found reads as empty or as
    // the key itself, and then the English text is used.
    static std::string Resolve(const TowerTextKey& textKey, std::string_view translated,
                               std::initializer_list<std::string_view> args = {});
    // Each "{N}" with N below the number of arguments is replaced; any other brace stays as it is.
    static std::string FillPlaceholders(std::string_view pattern,
                                        std::initializer_list<std::string_view> args);
};
