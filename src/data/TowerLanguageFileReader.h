#pragma once

// Reads a language resource: one entry per line, the key, ";;;" and the text, taken as they are (no
// trimming, no escapes). Lines may end in "\r\n", "\r" or "\n"; there is no header. Lines of three
// characters or fewer are blank lines and skipped silently; every other line that is not exactly a
// non-empty key and a text, or is not UTF-8, is skipped and listed. A key repeated in one resource
// stops the loading.

#include <string>
#include <string_view>
#include <vector>

#include "text/TowerLanguageTranslationElem.h"

struct TowerLanguageSkippedLine {
    int lineNumber = 0;  // the first line is 1
    // The line as read, with any byte that is not UTF-8 shown as U+FFFD so the log stays readable.
    std::string text;
};

struct TowerLanguageFileContent {
    std::vector<TowerLanguageTranslationElem> elems;  // in file order
    std::vector<TowerLanguageSkippedLine> skippedLines;
};

class TowerLanguageFileReader {
  public:
    static constexpr std::string_view SEPARATOR = ";;;";
    static constexpr int MAX_BLANK_LINE_CHARS = 3;

    // A repeated key raises TowerConfigError "Repeated translation key: {0}" with the resource and line.
    static TowerLanguageFileContent Read(std::string_view text, std::string_view resourceName);
};
