/*
 * Cuts configuration text into lines, lines into fields, and fields into records that remember
 * where they came from. ReadRecords drives the other two functions and applies the limits held in
 * a Format. SplitLines returns views into the caller's text, so that text must outlive them, while
 * the records own copies of their fields.
 */
#include "data/TowerConfigTextReader.h"

#include "data/TowerConfigError.h"

namespace {
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
}

std::vector<std::string_view> TowerConfigTextReader::SplitLines(std::string_view text) {
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) {
        text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // "\r\n" counts as one break; taken as two, it would add an empty line and shift every
            // later line index.
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Runs even when nothing is left, so "a\n" gives "a" and "", and empty text gives one empty
    // line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> TowerConfigTextReader::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = line.find(';', start);
        if (separator == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, separator - start));
        start = separator + 1;
    }
}

std::vector<TowerConfigTextRecord> TowerConfigTextReader::ReadRecords(const Format& format,
                                                                      std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<TowerConfigTextRecord> records;
    for (std::size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        const std::string_view line = lines[lineIndex];
        if (line.starts_with('#')) {
            continue;
        }
        std::vector<std::string> fields = SplitFields(line);
        const int fieldCount = static_cast<int>(fields.size());
        // Must come before the exact count check. A blank line splits into one empty field, so it
        // is skipped only when the limit is 1 or more.
        if (fieldCount <= format.skipIfFieldsAtMost) {
            continue;
        }
        // Skipped lines still count, so the index matches the line's place in the resource.
        const int index = static_cast<int>(lineIndex);
        if (fieldCount != format.requiredFields) {
            throw TowerConfigError(format.wrongFieldCountMessage(index, fieldCount),
                                   std::string(format.resourceName), index);
        }
        records.emplace_back(std::string(format.resourceName), index, std::move(fields));
    }
    return records;
}
