/*
 * Checks that the track list parser takes one name and one length in seconds per line, passes over
 * blank lines and # comments, and rejects the whole text for one bad line.
 */
#include "services/TowerMusicTrackList.h"

#include <gtest/gtest.h>

#include <string>

TEST(TowerMusicTrackList, ReadsNamesAndLengths) {
    std::string error;
    const auto list = TowerMusicTrackList::Parse(
        "# the loops\ngameplay_1_final 80.000\n\n  gameplay_2_final  85.714 # waltz\n", error);
    ASSERT_TRUE(list.has_value()) << error;
    EXPECT_EQ(list->Count(), 2U);
    EXPECT_FLOAT_EQ(*list->LengthSecondsOf("gameplay_1_final"), 80.0f);
    EXPECT_FLOAT_EQ(*list->LengthSecondsOf("gameplay_2_final"), 85.714f);
    EXPECT_FALSE(list->LengthSecondsOf("gameplay_3_final").has_value());
    EXPECT_TRUE(TowerMusicTrackList::Parse("", error).has_value());
}

TEST(TowerMusicTrackList, RefusesLinesThatAreNotANameAndALength) {
    const char* const bad[] = {"a", "a b", "a -3", "a 0", "a 1 2", "a 1,5", "a nan", "a 1s"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(TowerMusicTrackList::Parse(std::string("ok 1\n") + line + "\n", error).has_value())
            << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    }
}
