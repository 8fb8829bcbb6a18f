#pragma once

// Fills the placeholders of a text: "{0}", "{1}" ... by position, or "{price}", "{number}" ... by name.
// Texts come from outside (the language files), so a placeholder without a value stays as it is, and
// a value is never read again for placeholders of its own.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TowerNamedValue {
    std::string_view name;
    std::string value;
};

class TowerTextTemplate {
  public:
    static std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);
    static std::string FillNamed(std::string_view pattern, std::span<const TowerNamedValue> values);
    // Every occurrence of `from` replaced by `to`, as plain text.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    // The names of the placeholders in a text ("0", "price", ...), sorted, each once. A placeholder is
    // "{" then letters, digits or "_", then "}".
    static std::vector<std::string> PlaceholdersOf(std::string_view pattern);
};
