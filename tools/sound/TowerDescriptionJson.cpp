/*
 * Wraps a JSON object with typed readers that report an absent or mistyped value as a
 * runtime_error starting with the object's path. Optional readers use their default only when the
 * key is absent; a value of the wrong type, null included, still fails. Child lengthens the path,
 * so an error in a nested object names its place. The wrapper holds a reference to the JSON, which
 * must therefore outlive it.
 */
#include "TowerDescriptionJson.h"

#include <algorithm>
#include <stdexcept>

#include "TowerMusicTheory.h"

TowerDescriptionJson::TowerDescriptionJson(const nlohmann::json& object, std::string context)
    : object(object), context(std::move(context)) {
    if (!object.is_object()) {
        // Fail may be called here because both members are already set; it reads the member
        // context, not the moved-from parameter.
        Fail("expected an object");
    }
}

void TowerDescriptionJson::Fail(std::string_view message) const {
    throw std::runtime_error(context + ": " + std::string(message));
}

void TowerDescriptionJson::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& item : object.items()) {
        // This catches extra keys only; an absent one shows up when a required reader asks for it.
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            Fail("unknown key \"" + item.key() + "\"");
        }
    }
}

bool TowerDescriptionJson::Has(std::string_view key) const {
    return object.contains(key);
}

const nlohmann::json& TowerDescriptionJson::Value(std::string_view key) const {
    const auto found = object.find(key);
    if (found == object.end()) {
        // Fail always throws, so found points at a real entry below.
        Fail("\"" + std::string(key) + "\" is missing");
    }
    return *found;
}

double TowerDescriptionJson::RequiredNumber(std::string_view key) const {
    const auto& value = Value(key);
    // Integers pass as well, so 1 and 1.0 read alike here.
    if (!value.is_number()) {
        Fail("\"" + std::string(key) + "\" must be a number");
    }
    return value.get<double>();
}

double TowerDescriptionJson::Number(std::string_view key, double defaultValue) const {
    return Has(key) ? RequiredNumber(key) : defaultValue;
}

int TowerDescriptionJson::Integer(std::string_view key, int defaultValue) const {
    if (!Has(key)) {
        return defaultValue;
    }
    const auto& value = Value(key);
    // The stored JSON type decides, not the value: 2.0 is held as a floating-point number and is
    // refused.
    if (!value.is_number_integer()) {
        Fail("\"" + std::string(key) + "\" must be a whole number");
    }
    return value.get<int>();
}

std::string TowerDescriptionJson::RequiredText(std::string_view key) const {
    const auto& value = Value(key);
    if (!value.is_string()) {
        Fail("\"" + std::string(key) + "\" must be a text");
    }
    return value.get<std::string>();
}

std::string TowerDescriptionJson::Text(std::string_view key, std::string_view defaultValue) const {
    return Has(key) ? RequiredText(key) : std::string(defaultValue);
}

bool TowerDescriptionJson::Flag(std::string_view key, bool defaultValue) const {
    if (!Has(key)) {
        return defaultValue;
    }
    const auto& value = Value(key);
    if (!value.is_boolean()) {
        Fail("\"" + std::string(key) + "\" must be true or false");
    }
    return value.get<bool>();
}

int TowerDescriptionJson::Note(std::string_view key, int defaultValue) const {
    if (!Has(key)) {
        return defaultValue;
    }
    const auto& value = Value(key);
    // A whole number is taken as it stands, while text must convert through NoteNameToMidi. A
    // fractional number matches neither branch and reaches Fail.
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    if (value.is_string()) {
        if (const auto midi = TowerMusicTheory::NoteNameToMidi(value.get<std::string>())) {
            return *midi;
        }
    }
    Fail("\"" + std::string(key) + "\" must be a note name such as \"E4\" or a MIDI number");
}

TowerDescriptionJson TowerDescriptionJson::Child(std::string_view key) const {
    // With context "hit.notes[0]" and key "repeat", the child reports errors under
    // "hit.notes[0].repeat".
    return TowerDescriptionJson(Value(key), context + "." + std::string(key));
}
