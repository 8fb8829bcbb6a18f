/*
 * The test sends events through a file sink, closes it, opens a second sink on the same path and
 * compares the whole file with the expected lines. That shows both the line format and that
 * reopening appends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TowerAnalyticsSink.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(TowerFileAnalyticsSink, WritesOneLineOfFourTabSeparatedFieldsPerEventAndKeepsEarlierOnes) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tower-analytics-test-" + std::to_string(::getpid()) + ".log");
    // Sinks append, so a file left by an earlier process with the same id would add lines to the
    // comparison.
    std::filesystem::remove(path);
    {
        TowerFileAnalyticsSink sink(path.string());
        sink.SendAppEvent("QUEST_CREATED");
        sink.SendAppEventWithInt("NEW_REAL_DAY", "day", 3);
        // An error's extra information is free text: its tab and line breaks must not split the event.
        sink.SendEngineEventWithText("ERROR__LOAD_FAILED", "extrainfo", "line one\nline\ttwo\r");
        sink.SendSpendVirtualCurrency("UNLOCK_BUILDING", "premium_currency", 3);
    }
    {
        TowerFileAnalyticsSink again(path.string());
        again.SendAppEvent("FIRST_EXECUTION");
    }
    // Unused fields stay as empty text between tabs, which keeps four fields per line. The tab and
    // both line breaks each become one space, hence the trailing space after "two". A spend event
    // joins item and currency with a slash in the third field.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   "app\tQUEST_CREATED\t\t",
                                   "app\tNEW_REAL_DAY\tday\t3",
                                   "engine\tERROR__LOAD_FAILED\textrainfo\tline one line two ",
                                   "app\tspend_virtual_currency\tUNLOCK_BUILDING/premium_currency\t3",
                                   "app\tFIRST_EXECUTION\t\t",
                               }));
    std::filesystem::remove(path);
}
