/*
 * Turns screen events into the names scripts use and back; the way back compares with ScriptName
 * itself, so both directions share one spelling.
 */
#include "tutorial/TowerTutorialScreenEvent.h"

#include <string>

std::string TowerTutorialScreenEventMethods::ScriptName(TowerTutorialScreenEvent event) {
    std::string name = GetStringOfType(event);
    for (char& c : name) {
        if (c == '_') {
            c = '-';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// The match is exact: "select-office" is found, while "SELECT_OFFICE" gives nullopt.
std::optional<TowerTutorialScreenEvent> TowerTutorialScreenEventMethods::FromScriptName(
    std::string_view name) {
    for (const TowerTutorialScreenEvent event : enumTypesArray()) {
        if (ScriptName(event) == name) {
            return event;
        }
    }
    return std::nullopt;
}
