#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TowerConfigTextRecord.h"

// The reading rules shared by every configuration text resource: line 0 is a header, fields are
// separated by ';' with no quoting or trimming, lines starting with '#' and stubs are skipped, and
// every other line must have exactly the resource's field count.
class TowerConfigTextReader {
  public:
    struct Format {
        std::string_view resourceName;
        int skipIfFieldsAtMost = 0;
        int requiredFields = 0;
        // The fixed message for a line with the wrong field count.
        std::function<std::string(int lineIndex, int fieldCount)> wrongFieldCountMessage;
    };

    // Splits at "\r\n", "\r" or "\n"; a leading UTF-8 byte-order mark is dropped.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits at every ';'; empty fields count.
    static std::vector<std::string> SplitFields(std::string_view line);
    // The data lines of the text, in file order. A line with the wrong field count raises
    // TowerConfigError.
    static std::vector<TowerConfigTextRecord> ReadRecords(const Format& format, std::string_view text);
};
