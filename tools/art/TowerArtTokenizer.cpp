/*
 * Cuts a description text into logical lines of words in one pass. Each physical line loses its
 * line ending and is scanned from left to right, and its words gather in current. That is stored
 * once a line ends without a continuation; otherwise the next physical line adds to it.
 */
#include "TowerArtTokenizer.h"

#include <cctype>

#include "TowerArtError.h"

namespace {
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Both neighbours of the hash count: in "a # b" it starts a comment, in "#FFAA00" and "a#" it does
// not.
bool StartsComment(const std::string& text, std::size_t i) {
    if (text[i] != '#') {
        return false;
    }
    if (i > 0 && !IsSpace(text[i - 1])) {
        return false;
    }
    return i + 1 >= text.size() || IsSpace(text[i + 1]) || text[i + 1] == '#';
}
}  // namespace

std::vector<TowerArtSourceLine> TowerArtTokenizer::Split(const std::string& fileName,
                                                         const std::string& text) {
    std::vector<TowerArtSourceLine> lines;
    TowerArtSourceLine current{fileName, 0, {}};
    bool continuing = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        if (!continuing) {
            current = TowerArtSourceLine{fileName, lineNumber, {}};
        }
        continuing = false;
        std::size_t i = 0;
        while (i < raw.size()) {
            if (IsSpace(raw[i])) {
                ++i;
                continue;
            }
            if (StartsComment(raw, i)) {
                break;
            }
            // Where a word would start, a backslash with only blanks and tabs after it joins the
            // next line; with other text after it, it is part of a word.
            if (raw[i] == '\\' && raw.find_first_not_of(" \t", i + 1) == std::string::npos) {
                continuing = true;
                break;
            }
            if (raw[i] == '"') {
                const std::size_t close = raw.find('"', i + 1);
                if (close == std::string::npos) {
                    throw TowerArtError(fileName + ":" + std::to_string(lineNumber) + ": unterminated quote",
                                        true);
                }
                // Stored even when empty, so "" still counts as a word. A hash between the quotes
                // is plain text.
                current.tokens.push_back({raw.substr(i + 1, close - i - 1), true});
                i = close + 1;
                continue;
            }
            // Runs to the next space, so a hash inside a word stays in it: "x#1" is one word.
            std::size_t j = i;
            while (j < raw.size() && !IsSpace(raw[j])) {
                ++j;
            }
            current.tokens.push_back({raw.substr(i, j - i), false});
            i = j;
        }
        if (!continuing && !current.tokens.empty()) {
            lines.push_back(current);
        }
        // Text ending in a newline gets one more, empty pass, which also stores a line left open
        // by a backslash before that newline.
        if (end == text.size()) {
            break;
        }
    }
    // Reached with words when the text ends right on a continuation, with no newline after it.
    if (continuing && !current.tokens.empty()) {
        lines.push_back(current);
    }
    return lines;
}
