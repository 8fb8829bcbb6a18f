/*
 * Turns colour words into colours, following palette entries that are written with other entries.
 * Define stores only the text of a definition, so an entry may use a name that is defined later.
 * Resolve answers from a cache and otherwise leaves the work to ResolveDepth, which calls itself
 * for a named base and then applies the modifiers. CheckAll is for when the definitions are in,
 * and gives a failure the place of its palette line.
 */
#include "TowerArtPalette.h"

#include <charconv>

#include "TowerArtError.h"

namespace {
constexpr int MAX_DEPTH = 16;
}

void TowerArtPalette::Define(const std::string& name, const std::string& definition,
                             const std::string& where) {
    const auto it = definitions.find(name);
    if (it != definitions.end()) {
        throw TowerArtError("colour '" + name + "' is already defined at " + it->second.where);
    }
    definitions[name] = Entry{definition, where};
    cache.clear();
}

std::optional<TowerArtColor> TowerArtPalette::Resolve(const std::string& word) const {
    const auto cached = cache.find(word);
    if (cached != cache.end()) {
        return cached->second;
    }
    // A word that throws never reaches the cache, so it fails again on the next call, while "none"
    // is cached as an empty optional.
    std::optional<TowerArtColor> colour = ResolveDepth(word, 0);
    cache[word] = colour;
    return colour;
}

void TowerArtPalette::CheckAll() const {
    for (const auto& [name, entry] : definitions) {
        try {
            Resolve(name);
        } catch (const TowerArtError& e) {
            throw TowerArtError(entry.where + ": colour '" + name + "': " + e.what(), true);
        }
    }
}

std::optional<TowerArtColor> TowerArtPalette::ResolveDepth(const std::string& word, int depth) const {
    // Depth 0 is the word asked for, so a chain may pass through 16 definitions; a 17th raises
    // this error, which is what ends a loop such as a, b, a.
    if (depth > MAX_DEPTH) {
        throw TowerArtError("colour '" + word + "' is defined through itself");
    }
    const std::size_t cut = word.find_first_of("~^%");
    const std::string base = word.substr(0, cut);
    if (base.empty()) {
        throw TowerArtError("colour '" + word + "' has no name before its modifiers");
    }
    std::optional<TowerArtColor> colour;
    if (base == "none") {
        if (cut != std::string::npos) {
            throw TowerArtError("'none' takes no modifiers, got '" + word + "'");
        }
        return std::nullopt;
    }
    if (base[0] == '#') {
        colour = TowerArtColor::FromHex(base);
        if (!colour) {
            throw TowerArtError("'" + base + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        }
    } else {
        const auto it = definitions.find(base);
        if (it == definitions.end()) {
            throw TowerArtError("unknown colour '" + base + "'");
        }
        colour = ResolveDepth(it->second.definition, depth + 1);
        if (!colour) {
            throw TowerArtError("colour '" + base + "' is 'none'");
        }
    }
    // For "office~15%50" cut is 6 and next is 9, so the first number is the 2 characters "15";
    // then i becomes 9 and "50" runs to the end.
    std::size_t i = cut;
    while (i != std::string::npos && i < word.size()) {
        const char modifier = word[i];
        const std::size_t next = word.find_first_of("~^%", i + 1);
        const std::string number =
            word.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1);
        double percent = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
            throw TowerArtError("bad modifier '" + std::string(1, modifier) + number + "' in colour '" +
                                word + "' (a number of percent)");
        }
        if (modifier == '~') {
            colour = colour->Darker(percent);
        } else if (modifier == '^') {
            colour = colour->Lighter(percent);
        } else {
            colour = colour->Faded(percent);
        }
        i = next;
    }
    return colour;
}
