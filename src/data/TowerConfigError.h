#pragma once

#include <string>
#include <utility>

#include "base/TowerError.h"

// A configuration resource that cannot be loaded. what() is the fixed message alone; where it happened
// is kept beside it, so content authors can be told the line without changing the message.
class TowerConfigError : public TowerError {
  public:
    TowerConfigError(const std::string& message, std::string resource, int line = 0, std::string field = {})
        : TowerError(message),
          resourceName(std::move(resource)),
          lineNumber(line),
          fieldName(std::move(field)) {}

    // "<message> (in buildings_base, line 4, field tilesWidth)"; the parts that are not known are left out.
    std::string Describe() const {
        std::string location;
        const auto addPart = [&location](const std::string& part) {
            location += location.empty() ? " (in " : ", ";
            location += part;
        };
        if (!resourceName.empty()) {
            addPart(resourceName);
        }
        if (lineNumber > 0) {
            addPart("line " + std::to_string(lineNumber));
        }
        if (!fieldName.empty()) {
            addPart("field " + fieldName);
        }
        return location.empty() ? std::string(what()) : what() + location + ")";
    }

    std::string resourceName;
    // Counted as the messages count lines: the header is line 0, so data lines are 1 and up; 0 when the
    // error is not tied to one line.
    int lineNumber = 0;
    // The column's name, or empty when the whole line is at fault.
    std::string fieldName;
};
