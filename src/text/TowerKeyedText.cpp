/*
 * Chooses between a translation and the key's English text, then copies the chosen pattern once
 * from left to right, filling in numbered placeholders. Inserted arguments are not scanned again,
 * so an argument containing "{0}" appears unchanged.
 */
#include "text/TowerKeyedText.h"

#include <cstddef>

std::string TowerKeyedText::Resolve(const TowerTextKey& textKey, std::string_view translated,
                                    std::initializer_list<std::string_view> args) {
    const bool isTranslated = !translated.empty() && translated != textKey.key;
    return FillPlaceholders(isTranslated ? translated : textKey.english, args);
}

std::string TowerKeyedText::FillPlaceholders(std::string_view pattern,
                                             std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            // Reads at most three digits, so index stays within 999 and cannot overflow; "{0001}"
            // is left as text.
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i <= 3) {
                index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
                ++end;
            }
            // Needs at least one digit, so "{}" stays. With two arguments "{1}" gives the second
            // and "{2}" is copied as written.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < args.size()) {
                text += *(args.begin() + index);
                i = end + 1;
                continue;
            }
        }
        text += pattern[i];
        ++i;
    }
    return text;
}
