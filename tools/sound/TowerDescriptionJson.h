#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Reads the fields of one description object, saying where a value is wrong. Unknown keys are
// errors too: a misspelt "relase" would otherwise be silently ignored.
class TowerDescriptionJson {
  public:
    TowerDescriptionJson(const nlohmann::json& object, std::string context);

    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    bool Has(std::string_view key) const;
    double Number(std::string_view key, double defaultValue) const;
    double RequiredNumber(std::string_view key) const;
    int Integer(std::string_view key, int defaultValue) const;
    std::string Text(std::string_view key, std::string_view defaultValue) const;
    std::string RequiredText(std::string_view key) const;
    bool Flag(std::string_view key, bool defaultValue) const;
    const nlohmann::json& Value(std::string_view key) const;
    // A MIDI note given as a name ("E4") or a number.
    int Note(std::string_view key, int defaultValue) const;
    TowerDescriptionJson Child(std::string_view key) const;
    const std::string& Context() const { return context; }

    [[noreturn]] void Fail(std::string_view message) const;

  private:
    const nlohmann::json& object;
    std::string context;
};
