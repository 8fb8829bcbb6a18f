/*
 * Checks the two stages of a keyed text: choosing between the translation and the built-in
 * English, then putting arguments into the numbered placeholders.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/TowerKeyedText.h"

namespace {

// The first part is the key, the second the English pattern used when no translation is found.
constexpr TowerTextKey TOOK = {"INSIGHT_OUTCOME_GAVE_UP_ON_THE_WAY", "gave up on the way: took {0} s"};

}  // namespace

TEST(TowerKeyedText, ATranslationWinsAndANotFoundKeyFallsBackToEnglish) {
    const struct {
        const char* translated;
        const char* shown;
    } cases[] = {
        {"desistiu no caminho: {0} s", "desistiu no caminho: 52 s"},
        // What the language lookup gives when it has no text for the key.
        {"", "gave up on the way: took 52 s"},
        {"INSIGHT_OUTCOME_GAVE_UP_ON_THE_WAY", "gave up on the way: took 52 s"},
        // A translation may leave the number out.
        {"desistiu", "desistiu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.translated);
        // An empty translation and one that equals the key both count as missing; the English
        // pattern is then filled with the same argument.
        EXPECT_EQ(TowerKeyedText::Resolve(TOOK, c.translated, {"52"}), c.shown);
    }
}

// Only digits between braces count, and only when such an argument exists: with two arguments
// "{2}" stays. "{{0}}" keeps its outer pair and gives "{3}", and "{00}" is read as index 0.
TEST(TowerKeyedText, PlaceholdersAreFilledByIndexAndOtherBracesStay) {
    const struct {
        const char* pattern;
        const char* filled;
    } cases[] = {
        {"{0} of {1}", "3 of 4"},
        {"{1} before {0}, {1} again", "4 before 3, 4 again"},
        {"{2} has no argument", "{2} has no argument"},
        {"{} {x} {0 } {-1} {", "{} {x} {0 } {-1} {"},
        {"{{0}}", "{3}"},
        {"{00}", "3"},
        {"{12345}", "{12345}"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TowerKeyedText::FillPlaceholders(c.pattern, {"3", "4"}), c.filled);
    }
    EXPECT_EQ(TowerKeyedText::FillPlaceholders("{0} s", {}), "{0} s")
        << "without arguments nothing is filled";
}
