/*
 * Reads a UI dump and writes one line for each fault found in its texts. An element passes two
 * filters first: it must have a text, and its path must be among those asked for. A blank text is
 * then judged alone, while any other goes through the key, placeholder and size checks
 * independently, so one element can give up to three lines.
 */
#include "support/TowerUiDumpTextCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// An empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// A key is one word joined by underscores ("ELEM_TextButtonOK", "REFUSAL_NOT_ENOUGH_GEMS"): what the
// translation manager returns for a key it lacks. No text a player reads looks like that.
bool LooksLikeKey(std::string_view text) {
    const bool hasSpace = text.find_first_of(" \n\t") != std::string_view::npos;
    return !hasSpace && text.find('_') != std::string_view::npos;
}

bool HasUnfilledPlaceholder(const std::string& text) {
    // Static, so the pattern is compiled once and not for each text. It finds "{0}" and "{count}",
    // but not "{}" or "{a b}".
    static const std::regex placeholder(R"(\{[A-Za-z0-9_]+\})");
    return std::regex_search(text, placeholder);
}

bool IsChecked(const std::string& path, const TowerUiDumpTextCheckOptions& options) {
    // Without this return an empty list would check nothing, because any_of is false for an empty
    // range.
    if (options.pathPrefixes.empty()) {
        return true;
    }
    return std::any_of(options.pathPrefixes.begin(), options.pathPrefixes.end(),
                       [&path](const std::string& prefix) { return path.starts_with(prefix); });
}

}  // namespace

std::vector<std::string> TowerUiDumpTextProblems(std::string_view dumpJson,
                                                 const TowerUiDumpTextCheckOptions& options) {
    std::vector<std::string> problems;
    nlohmann::json dump;
    try {
        dump = nlohmann::json::parse(dumpJson);
    } catch (const nlohmann::json::exception& e) {
        return {std::string("the UI dump is not JSON: ") + e.what()};
    }
    if (!dump.is_array()) {
        return {"the UI dump is not a list of elements"};
    }
    for (const auto& element : dump) {
        if (!element.is_object() || !element.contains("text")) {
            continue;
        }
        // An element without a path gets "", which no non-empty prefix matches.
        const std::string path = element.value("path", "");
        if (!IsChecked(path, options)) {
            continue;
        }
        const std::string text = element["text"].get<std::string>();
        const std::string where = path + " '" + text + "': ";
        if (IsBlank(text)) {
            // Here the whole path must match; a prefix is not enough. A blank text skips the later
            // checks either way.
            if (!options.pathsAllowedEmpty.contains(path)) {
                problems.push_back(where + "shows no text");
            }
            continue;
        }
        if (LooksLikeKey(text)) {
            problems.push_back(where + "shows a key, not a text");
        }
        if (HasUnfilledPlaceholder(text)) {
            problems.push_back(where + "has a placeholder left unfilled");
        }
        const auto& rect = element["rect"];
        const auto& size = element["textSize"];
        const int w = rect.value("w", 0);
        const int h = rect.value("h", 0);
        const int textW = size.value("w", 0);
        const int textH = size.value("h", 0);
        // With the default tolerance of 1, a text 101 pixels wide passes in an element of 100, and
        // one of 102 is reported. Either direction alone is enough.
        if (textW > w + options.tolerancePixels || textH > h + options.tolerancePixels) {
            problems.push_back(where + "needs " + std::to_string(textW) + "x" + std::to_string(textH) +
                               " but its element is " + std::to_string(w) + "x" + std::to_string(h));
        }
    }
    return problems;
}

std::string TowerJoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        // Each line gets its own line break, the last one too; an empty list gives an empty
        // string.
        joined += line + "\n";
    }
    return joined;
}
