/*
 * Runs a small UI layout through loading, layout and the dump writer, then checks which of its
 * texts the dump checker reports as broken. The elements in the layout each stand for one outcome,
 * either a fault with its own message or a case that must stay silent. The checker sees just the
 * dump string, so malformed input can be passed to it directly as well.
 */
#include "support/TowerUiDumpTextCheck.h"

#include <gtest/gtest.h>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiDumpWriter.h"
#include "engine/TowerUiLayoutLoader.h"

namespace {

// The fixed metrics make a 20-pixel character 10 pixels wide and a line 25 pixels high.
constexpr const char* LAYOUT = R"({"elements": [
  {"name": "Panel", "anchor": "stretch", "size": [0, 0], "children": [
    {"name": "Fits", "type": "text", "text": "Play now", "fontSize": 20, "anchor": "top-left", "size": [200, 30]},
    {"name": "Wraps", "type": "text", "text": "one two three", "fontSize": 20, "wrap": true,
     "anchor": "top-left", "offset": [0, 40], "size": [80, 80]},
    {"name": "TooWide", "type": "text", "text": "A very long title", "fontSize": 20, "anchor": "top-left",
     "offset": [0, 130], "size": [100, 30]},
    {"name": "TooManyLines", "type": "text", "text": "one two three four", "fontSize": 20, "wrap": true,
     "anchor": "top-left", "offset": [0, 170], "size": [80, 30]},
    {"name": "WordTooWide", "type": "text", "text": "Unbreakableword", "fontSize": 20, "wrap": true,
     "anchor": "top-left", "offset": [0, 210], "size": [100, 60]},
    {"name": "Key", "type": "text", "textKey": "ELEM_TextNobodyWrote", "fontSize": 20, "anchor": "top-left",
     "offset": [0, 280], "size": [300, 30]},
    {"name": "Placeholder", "type": "text", "text": "You need {0} gems", "fontSize": 20, "anchor": "top-left",
     "offset": [0, 320], "size": [300, 30]},
    {"name": "Empty", "type": "text", "text": "", "anchor": "top-left", "offset": [0, 360], "size": [100, 30]},
    {"name": "MayBeEmpty", "type": "text", "text": "", "anchor": "top-left", "offset": [0, 400], "size": [100, 30]},
    {"name": "Hidden", "type": "text", "text": "REFUSAL_HIDDEN", "visible": false, "anchor": "top-left",
     "size": [100, 30]}]},
  {"name": "Elsewhere", "type": "text", "text": "OTHER_KEY", "anchor": "top-left", "offset": [300, 0],
   "size": [200, 30]}
]})";

// The loader returns an empty string on success. The check is an EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value. Layout comes before Write so that the dump
// describes placed elements.
std::string Dump() {
    TowerUiCanvas canvas;
    EXPECT_EQ(TowerUiLayoutLoader::Load(LAYOUT, canvas), "");
    canvas.Layout();
    TowerFixedFontMetrics fonts;
    return TowerUiDumpWriter::Write("SceneTest", canvas, fonts);
}

}  // namespace

TEST(TowerUiDumpTextCheck, NamesEveryTextAPlayerWouldCallBroken) {
    // The prefix keeps "Elsewhere" out of the report although its text is a bare key, and the
    // allowed path silences one of the two empty texts. "Hidden" also shows a key but is
    // invisible, so it must not appear.
    const std::vector<std::string> problems = TowerUiDumpTextProblems(
        Dump(), {.pathPrefixes = {"Panel/"}, .pathsAllowedEmpty = {"Panel/MayBeEmpty"}});
    // "A very long title" is 17 × 10 = 170 wide. At 80, "one two three four" breaks into "one
    // two", "three" and "four", since "three four" would need 100: the widest line is 70 and three
    // lines are 75 high. "Wraps" needs two lines, 50 high, and fits its 80.
    const std::vector<std::string> expected = {
        "Panel/TooWide 'A very long title': needs 170x25 but its element is 100x30",
        "Panel/TooManyLines 'one two three four': needs 70x75 but its element is 80x30",
        "Panel/WordTooWide 'Unbreakableword': needs 150x25 but its element is 100x60",
        "Panel/Key 'ELEM_TextNobodyWrote': shows a key, not a text",
        "Panel/Placeholder 'You need {0} gems': has a placeholder left unfilled",
        "Panel/Empty '': shows no text",
    };
    EXPECT_EQ(problems, expected) << TowerJoinLines(problems);
}

TEST(TowerUiDumpTextCheck, ChecksEveryElementWithoutPrefixesAndReportsADumpItCannotRead) {
    // With default options no path is filtered out and no empty text is excused.
    const std::vector<std::string> problems = TowerUiDumpTextProblems(Dump());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Elsewhere 'OTHER_KEY': shows a key, not a text"),
              problems.end())
        << TowerJoinLines(problems);
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Panel/MayBeEmpty '': shows no text"),
              problems.end());
    // An empty list is a valid dump with nothing to report, whereas unparsable text and a JSON
    // object each give one problem.
    EXPECT_EQ(TowerUiDumpTextProblems("[]"), std::vector<std::string>{});
    EXPECT_EQ(TowerUiDumpTextProblems("not json").size(), 1u);
    EXPECT_EQ(TowerUiDumpTextProblems("{\"path\": 1}"),
              std::vector<std::string>{"the UI dump is not a list of elements"});
}
