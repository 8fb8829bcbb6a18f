/*
 * Takes the language from the first locale variable that is set and not empty, trying LC_ALL
 * before LC_MESSAGES and LANG, and falls back to English.
 */
#include "platform/TowerDeviceInfo.h"

#include <cstdlib>

std::string TowerEnvironmentDeviceInfo::GetSystemLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string code;
        // Stops at the first character that is no letter: "pt_BR.UTF-8" gives "pt".
        for (const char* c = value; *c != '\0' && code.size() < 3; ++c) {
            if (*c >= 'A' && *c <= 'Z') {
                code.push_back(static_cast<char>(*c - 'A' + 'a'));
            } else if (*c >= 'a' && *c <= 'z') {
                code.push_back(*c);
            } else {
                break;
            }
        }
        if (code == "c" || code == "posix") {
            return "en";
        }
        return code;
    }
    return "en";
}
