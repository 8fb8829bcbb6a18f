#pragma once

// What a player would call a broken text on a screen, read from a UI dump (TowerUiDumpWriter's JSON,
// the harness's --dump-ui-at): a text element that shows nothing, a key or an unfilled placeholder
// where words are due, or a text larger than its element, spilling over what lies beside it (a word
// too wide for its element is never cut by the layout: it spills, and is found here).
//
//   const auto problems = TowerUiDumpTextProblems(dumpJson, {.pathPrefixes = {"ModalPanels/"}});
//   EXPECT_TRUE(problems.empty()) << TowerJoinLines(problems);
//
// Check the dumps of the reference window (540x960), where a layout unit is one pixel.

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct TowerUiDumpTextCheckOptions {
    // Only elements whose path starts with one of these are checked; all of them when empty.
    std::vector<std::string> pathPrefixes;
    // Elements (whole paths) that may show no text.
    std::set<std::string> pathsAllowedEmpty;
    // Pixels a text may pass its element by: the dump rounds both sizes.
    int tolerancePixels = 1;
};

// One line per fault, naming the element, its text and what is wrong; empty when every text is fine.
// A dump that is not such JSON is one fault.
std::vector<std::string> TowerUiDumpTextProblems(std::string_view dumpJson,
                                                 const TowerUiDumpTextCheckOptions& options = {});

// The faults one a line, for a test's failure message.
std::string TowerJoinLines(const std::vector<std::string>& lines);
