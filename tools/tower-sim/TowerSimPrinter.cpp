/*
 * Writes the run's output in one of two forms, chosen once by isJson. In JSON form everything goes
 * to out, one object for each call; in text form results and start notices go to out, errors and
 * failures to err. dump() without an indent escapes line breaks inside strings, so an object never
 * spreads over two lines.
 */
#include "TowerSimPrinter.h"

#include <nlohmann/json.hpp>
#include <ostream>

void TowerSimPrinter::Result(const TowerSimCommand& command, const TowerSimResult& result,
                             const std::vector<std::string>& notices) {
    if (isJson) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["line"] = command.lineNumber;
        line["command"] = command.text;
        line["ok"] = !result.isRefused;
        line["result"] = result.json;
        // The key is left out when there are no notices, so a reader of the JSON must not expect
        // it on every result.
        if (!notices.empty()) {
            line["notices"] = notices;
        }
        out << line.dump() << '\n';
        return;
    }
    out << "> " << command.text << '\n';
    for (const auto& l : result.lines) {
        out << "  " << l << '\n';
    }
    for (const auto& n : notices) {
        out << "  " << n << '\n';
    }
}

void TowerSimPrinter::StartNotice(const std::string& notice) {
    if (isJson) {
        out << nlohmann::ordered_json{{"start", notice}}.dump() << '\n';
    } else {
        out << "start: " << notice << '\n';
    }
}

void TowerSimPrinter::Error(const std::string& message) {
    if (isJson) {
        out << nlohmann::ordered_json{{"error", message}}.dump() << '\n';
    } else {
        err << "tower-sim: " << message << '\n';
    }
}

void TowerSimPrinter::Failures(const std::vector<std::string>& failures) {
    if (failures.empty()) {
        return;
    }
    std::string message = std::to_string(failures.size()) + " write(s) failed during the run: ";
    for (std::size_t i = 0; i < failures.size(); ++i) {
        message += (i > 0 ? "; " : "") + failures[i];
    }
    if (isJson) {
        // Carries the joined message and also the separate list, so a program need not split the
        // text at "; ".
        out << nlohmann::ordered_json{{"error", message}, {"failures", failures}}.dump() << '\n';
    } else {
        err << "tower-sim: " << message << '\n';
    }
}
