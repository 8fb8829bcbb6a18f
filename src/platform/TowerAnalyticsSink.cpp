/*
 * Implements two analytics sinks that reduce each event to the same four text fields: service,
 * name, parameter name and value. The recording sink appends them to a vector in memory, while the
 * file sink passes them all through Write, which cleans, locks, writes and flushes one line.
 * Events without a parameter leave the last two fields empty, and a currency spend becomes an app
 * event with a fixed name.
 */
#include "platform/TowerAnalyticsSink.h"

#include <cstdio>
#include <string>

namespace {
std::string Str(std::string_view s) {
    return std::string(s);
}
// Fifteen significant digits hide binary rounding noise and drop trailing zeros: 0.1 gives "0.1"
// and 2.50 gives "2.5". Sign, digits and exponent fit well within the 64 characters.
std::string FormatDouble(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}
}  // namespace

void TowerRecordingAnalyticsSink::SendAppEvent(std::string_view name) {
    // The views are copied into owned strings, so a record outlives the caller's buffers.
    records.push_back({"app", Str(name), "", ""});
}

void TowerRecordingAnalyticsSink::SendAppEventWithInt(std::string_view name, std::string_view paramName,
                                                      int value) {
    records.push_back({"app", Str(name), Str(paramName), std::to_string(value)});
}

void TowerRecordingAnalyticsSink::SendAppEventWithText(std::string_view name, std::string_view paramName,
                                                       std::string_view value) {
    records.push_back({"app", Str(name), Str(paramName), Str(value)});
}

void TowerRecordingAnalyticsSink::SendEngineEvent(std::string_view name) {
    records.push_back({"engine", Str(name), "", ""});
}

void TowerRecordingAnalyticsSink::SendEngineEventWithText(std::string_view name, std::string_view paramName,
                                                          std::string_view value) {
    records.push_back({"engine", Str(name), Str(paramName), Str(value)});
}

void TowerRecordingAnalyticsSink::SendSpendVirtualCurrency(std::string_view itemName,
                                                           std::string_view currencyName, double value) {
    // Item and currency share the parameter name, joined by a slash, as in "lamp/coins", which
    // leaves the value field for the amount.
    records.push_back(
        {"app", "spend_virtual_currency", Str(itemName) + "/" + Str(currencyName), FormatDouble(value)});
}

std::vector<std::string> TowerRecordingAnalyticsSink::AppEventNames() const {
    std::vector<std::string> names;
    for (const auto& r : records) {
        // Spend events count here too, since they are recorded under "app".
        if (r.service == "app") {
            names.push_back(r.name);
        }
    }
    return names;
}

// Append mode keeps the lines of earlier runs.
TowerFileAnalyticsSink::TowerFileAnalyticsSink(const std::string& path) : out(path, std::ios::app) {}

namespace {
// A field holds no tab or line break of its own (an error's extra information may): one event stays
// one line of four fields.
std::string OneLineField(std::string_view field) {
    std::string text(field);
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}
}  // namespace

void TowerFileAnalyticsSink::Write(std::string_view service, std::string_view name,
                                   std::string_view paramName, std::string_view value) {
    // Held for the whole line and its flush, so events sent from several threads cannot
    // interleave.
    const std::lock_guard lock(mutex);
    // When the file failed to open or an earlier write failed, the event is dropped silently and
    // the caller carries on.
    if (out) {
        // The service is written as it is because callers here pass just the literals "app" and
        // "engine". The other fields may hold tabs or line breaks: "a\tb" becomes "a b".
        out << service << '\t' << OneLineField(name) << '\t' << OneLineField(paramName) << '\t'
            << OneLineField(value) << '\n';
        // Pushes each line out of the stream's buffer at once, so a later crash of the program
        // does not lose it.
        out.flush();
    }
}

void TowerFileAnalyticsSink::SendAppEvent(std::string_view name) {
    Write("app", name, "", "");
}
void TowerFileAnalyticsSink::SendAppEventWithInt(std::string_view name, std::string_view paramName,
                                                 int value) {
    Write("app", name, paramName, std::to_string(value));
}
void TowerFileAnalyticsSink::SendAppEventWithText(std::string_view name, std::string_view paramName,
                                                  std::string_view value) {
    Write("app", name, paramName, value);
}
void TowerFileAnalyticsSink::SendEngineEvent(std::string_view name) {
    Write("engine", name, "", "");
}
void TowerFileAnalyticsSink::SendEngineEventWithText(std::string_view name, std::string_view paramName,
                                                     std::string_view value) {
    Write("engine", name, paramName, value);
}
void TowerFileAnalyticsSink::SendSpendVirtualCurrency(std::string_view itemName,
                                                      std::string_view currencyName, double value) {
    // The joined and formatted strings are temporaries that live until the call returns, which is
    // long enough because Write keeps none of its views.
    Write("app", "spend_virtual_currency", std::string(itemName) + "/" + std::string(currencyName),
          FormatDouble(value));
}
