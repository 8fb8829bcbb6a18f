/*
 * Rebuilds an enumeration's names and values from its declaration text at run time.
 * ParseMemberList cuts the text at commas and uses TrimBlanks and ParseDecimal on the pieces;
 * TowerEnumMethods::ParseStandard uses the same two helpers on its input.
 */
#include "base/TowerEnum.h"

#include <charconv>

namespace tower_enum_detail {

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<long long> ParseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits after the sign, so "5x", an empty text and an out-of-range
    // number all give nullopt.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<ParsedMember> ParseMemberList(std::string_view declaration) {
    std::vector<ParsedMember> members;
    // Follows the language's numbering: "A, B = 5, C" gives A 0, B 5 and C 6.
    long long next = 0;
    while (!declaration.empty()) {
        const auto comma = declaration.find(',');
        std::string_view item = declaration.substr(0, comma);
        declaration = comma == std::string_view::npos ? std::string_view() : declaration.substr(comma + 1);
        item = TrimBlanks(item);
        if (item.empty()) {
            // Skips the empty piece a doubled comma leaves, without using up a value.
            continue;
        }
        const auto equals = item.find('=');
        std::string_view name = TrimBlanks(item.substr(0, equals));
        if (equals != std::string_view::npos) {
            const auto value = ParseDecimal(TrimBlanks(item.substr(equals + 1)));
            if (!value) {
                throw TowerError("Enumeration member needs a decimal value: " + std::string(item));
            }
            next = *value;
        }
        members.push_back({std::string(name), next});
        ++next;
    }
    return members;
}

}  // namespace tower_enum_detail
