/*
 * Turns the text of a language resource into translation entries plus a list of the lines it could
 * not use. Read drops a byte order mark, cuts the text into lines and splits each line that is
 * long enough at the separator; two parts, a non-empty key and valid UTF-8 make an entry. The
 * helpers pass views into the caller's text, which are copied when an entry or a skipped line is
 * stored.
 */
#include "data/TowerLanguageFileReader.h"

#include <set>

#include "data/TowerConfigError.h"
#include "text/TowerUtf8Text.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // "\r\n" is one break: without this step "a\r\nb" would give an extra empty line and later
        // line numbers would run ahead.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // A final break opens no further line, so "a\n" gives one line and an empty text gives none.
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The parts between the separators, found left to right without overlapping.
std::vector<std::string_view> SplitAtSeparator(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The search resumes after the whole separator, so "a;;;;b" splits into "a" and ";b".
    for (std::size_t found = line.find(TowerLanguageFileReader::SEPARATOR); found != std::string_view::npos;
         found = line.find(TowerLanguageFileReader::SEPARATOR, start)) {
        parts.push_back(line.substr(start, found - start));
        start = found + TowerLanguageFileReader::SEPARATOR.size();
    }
    parts.push_back(line.substr(start));
    return parts;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        i += TowerUtf8Text::DecodeAt(text, i, codePoint);
        if (codePoint == TowerUtf8Text::MALFORMED) {
            return false;
        }
    }
    return true;
}

std::string ReadableForLog(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        char32_t codePoint = 0;
        const std::size_t length = TowerUtf8Text::DecodeAt(line, i, codePoint);
        if (codePoint == TowerUtf8Text::MALFORMED) {
            TowerUtf8Text::AppendCodePoint(out, REPLACEMENT_CHARACTER);
        } else {
            out.append(line.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace

TowerLanguageFileContent TowerLanguageFileReader::Read(std::string_view text, std::string_view resourceName) {
    // Editors may put a byte order mark in front of the first key.
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    TowerLanguageFileContent content;
    std::set<std::string_view> keys;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const int lineNumber = static_cast<int>(index) + 1;
        if (TowerUtf8Text::CountChars(line) <= MAX_BLANK_LINE_CHARS) {
            continue;
        }
        const std::vector<std::string_view> parts = SplitAtSeparator(line);
        // "key;;;" passes with an empty text as its second part, while "a;;;b;;;c" gives three
        // parts and is listed.
        if (parts.size() != 2 || parts[0].empty() || !IsUtf8(line)) {
            content.skippedLines.push_back({lineNumber, ReadableForLog(line)});
            continue;
        }
        // Only accepted lines reach this set, so a key on a skipped line does not count as used.
        if (!keys.insert(parts[0]).second) {
            throw TowerConfigError("Repeated translation key: " + std::string(parts[0]),
                                   std::string(resourceName), lineNumber);
        }
        content.elems.push_back({std::string(parts[0]), std::string(parts[1])});
    }
    return content;
}
