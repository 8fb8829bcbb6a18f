/*
 * Expands placeholders in one pass over the pattern. Fill and FillNamed share Expand and differ
 * only in the lookup they pass to it, by position or by name; a null result means no value.
 * PlaceholderAt alone decides what counts as a placeholder, for Expand and PlaceholdersOf alike,
 * so a change to the syntax belongs there. Values go straight to the output, which is not scanned
 * again.
 */
#include "text/TowerTextTemplate.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name of the placeholder starting at `open` (a "{"), or nothing when there is none there.
std::optional<std::string_view> PlaceholderAt(std::string_view text, std::size_t open) {
    std::size_t end = open + 1;
    while (end < text.size() && IsNameChar(text[end])) {
        ++end;
    }
    // Rejects "{}", an unclosed "{price" and a name with other characters, as in "{a b}". Expand
    // then copies the brace as ordinary text.
    if (end == open + 1 || end >= text.size() || text[end] != '}') {
        return std::nullopt;
    }
    return text.substr(open + 1, end - open - 1);
}

// Copies the pattern, asking `valueOf` for each placeholder; nothing from it keeps the placeholder.
template <typename ValueOf>
std::string Expand(std::string_view pattern, ValueOf valueOf) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            if (const auto name = PlaceholderAt(pattern, i)) {
                if (const std::string_view* value = valueOf(*name)) {
                    out += *value;
                } else {
                    out.append(pattern.substr(i, name->size() + 2));
                }
                // The 2 stands for the two braces, skipped together with the name whether or not a
                // value was found.
                i += name->size() + 2;
                continue;
            }
        }
        out += pattern[i];
        ++i;
    }
    return out;
}

}  // namespace

std::string TowerTextTemplate::Fill(std::string_view pattern,
                                    std::initializer_list<std::string_view> values) {
    return Expand(pattern, [&values](std::string_view name) -> const std::string_view* {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
        // The whole name must be a number in range: "1a" stops parsing early and is refused, while
        // "01" reads as 1.
        if (error != std::errc() || end != name.data() + name.size() || index >= values.size()) {
            return nullptr;
        }
        return values.begin() + index;
    });
}

std::string TowerTextTemplate::FillNamed(std::string_view pattern, std::span<const TowerNamedValue> values) {
    // Expand takes pointers to string views, so views of the values are made first and outlive the
    // lookups. With a repeated name, the first entry wins.
    std::vector<std::string_view> texts;
    texts.reserve(values.size());
    for (const TowerNamedValue& value : values) {
        texts.emplace_back(value.value);
    }
    return Expand(pattern, [&](std::string_view name) -> const std::string_view* {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i].name == name) {
                return &texts[i];
            }
        }
        return nullptr;
    });
}

std::string TowerTextTemplate::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text would match at the same position for ever and the loop would not end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        out.append(text.substr(start, found - start));
        out.append(to);
        // Resumes after the match, so matches don't overlap: replacing "aa" by "b" in "aaa" gives
        // "ba".
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::vector<std::string> TowerTextTemplate::PlaceholdersOf(std::string_view pattern) {
    std::vector<std::string> names;
    // Moves on by one character only, so in "{{0}" the second brace is still tried and "0" is
    // found.
    for (std::size_t i = pattern.find('{'); i != std::string_view::npos; i = pattern.find('{', i + 1)) {
        if (const auto name = PlaceholderAt(pattern, i)) {
            names.emplace_back(*name);
        }
    }
    // unique removes only neighbouring repeats, so the sort must come first. The order is that of
    // text: "10" comes before "2".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
