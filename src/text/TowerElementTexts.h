#pragma once

// The built-in texts of the screens' text elements, by element name, in the three languages. A
// language file's "ELEM_<name>" entry takes the place of these.

#include <optional>
#include <span>
#include <string_view>

#include "text/TowerLocalizedText.h"

class TowerElementTexts {
  public:
    // Nothing when the name is not a known element.
    static std::optional<std::string_view> GetSingleUIElementText(TowerLanguageType language,
                                                                  std::string_view elementName);
    static std::optional<std::string_view> GetSingleUIElementText_EN(std::string_view elementName);
    static std::optional<std::string_view> GetSingleUIElementText_PT(std::string_view elementName);
    static std::optional<std::string_view> GetSingleUIElementText_ES(std::string_view elementName);
    // Every element, in name order.
    static std::span<const TowerLocalizedText> All();
};
