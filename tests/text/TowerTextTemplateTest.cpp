/*
 * Checks how patterns get their values, by position, by name or by plain search, and how
 * placeholders are listed. The cases share one rule: whatever cannot be resolved stays in the text
 * as written, without an error. Filling is a single pass, so inserted text is not searched again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/TowerTextTemplate.h"

TEST(TowerTextTemplate, FillsPositionalPlaceholdersAndLeavesTheRestAsWritten) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // In "{{0}}" the inner part is a placeholder and the outer braces stay. Digits are read as a
    // number, so "{00}" is position 0. The twenty-digit index exceeds 64 bits and must not wrap
    // round to a valid position.
    const Case cases[] = {
        {"Build {0} x {1}", "Build 4 x Small Office"},
        {"{1} then {0}, {0} again", "Small Office then 4, 4 again"},
        // No value for it, or not a placeholder at all: kept as written.
        {"{2} stays", "{2} stays"},
        {"{} {x {0 } {-1}", "{} {x {0 } {-1}"},
        {"open { at the end {", "open { at the end {"},
        {"{{0}}", "{4}"},
        {"", ""},
        // Named placeholders are not positional ones.
        {"{price}", "{price}"},
        {"{00}", "4"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowerTextTemplate::Fill(c.pattern, {"4", "Small Office"}), c.filled) << c.pattern;
    }
}

TEST(TowerTextTemplate, AValueIsNeverReadForPlaceholdersOfItsOwn) {
    // A building named "{1}" (texts come from outside) must not pull in the next value.
    EXPECT_EQ(TowerTextTemplate::Fill("{0} and {1}", {"{1}", "two"}), "{1} and two");
    // Filling one name after the other would turn this into "$5 / $5".
    const TowerNamedValue values[] = {{"price", "{available}"}, {"available", "$5"}};
    EXPECT_EQ(TowerTextTemplate::FillNamed("{price} / {available}", values), "{available} / $5");
}

TEST(TowerTextTemplate, FillsNamedPlaceholders) {
    const TowerNamedValue values[] = {{"price", "$1.5K"}, {"available", "$200"}, {"number", "3"}};
    EXPECT_EQ(TowerTextTemplate::FillNamed("You need {price} and have {available}.", values),
              "You need $1.5K and have $200.");
    EXPECT_EQ(TowerTextTemplate::FillNamed("Module {number}, {unknown}, {0}", values),
              "Module 3, {unknown}, {0}");
}

TEST(TowerTextTemplate, ReplacesPlainTextEverywhere) {
    EXPECT_EQ(TowerTextTemplate::ReplaceAll("NUM_PEOPLE of NUM_PEOPLE", "NUM_PEOPLE", "6"), "6 of 6");
    // Matches are taken from the left without overlap: the first two letters become b, the third
    // stays.
    EXPECT_EQ(TowerTextTemplate::ReplaceAll("aaa", "aa", "b"), "ba");
    // An empty search text would match everywhere, so the input comes back unchanged.
    EXPECT_EQ(TowerTextTemplate::ReplaceAll("text", "", "x"), "text");
}

TEST(TowerTextTemplate, ListsEachPlaceholderOnce) {
    // The result is sorted, not in order of appearance.
    EXPECT_EQ(TowerTextTemplate::PlaceholdersOf("{1} {0} {1} {price} {} {x y}"),
              (std::vector<std::string>{"0", "1", "price"}));
    EXPECT_TRUE(TowerTextTemplate::PlaceholdersOf("no placeholders").empty());
}
