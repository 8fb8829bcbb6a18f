/*
 * Checks three independent label builders: the floor number relative to the ground floor, the
 * English ordinal suffix and the code of a background sprite.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text/TowerUtils.h"

TEST(TowerUtilsLabels, FloorNumberIsGOnTheGroundAndSignedElsewhere) {
    // The text is floor index minus ground index, so 4 over 5 gives "-1". The last row needs a
    // subtraction wider than 32 bits.
    const struct {
        int floorIndex;
        int groundIndex;
        const char* text;
    } cases[] = {
        {5, 5, "G"},
        {0, 0, "G"},
        {4, 5, "-1"},
        {0, 5, "-5"},
        {6, 5, "1"},
        {15, 5, "10"},
        {INT_MIN, INT_MAX, "-4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorIndex << " over " << c.groundIndex);
        EXPECT_EQ(TowerUtils::GetFloorNumberText(c.floorIndex, c.groundIndex), c.text);
    }
}

TEST(TowerUtilsLabels, EnglishOrdinalSuffixes) {
    // The last two digits decide first: 111 ends in 11 and takes "th", while 121 ends in 21 and
    // takes "st". Negative numbers take "th", even -21.
    const struct {
        int number;
        const char* suffix;
    } cases[] = {
        {0, "th"},    {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},      {11, "th"},
        {12, "th"},   {13, "th"},  {14, "th"},  {20, "th"},  {21, "st"},  {22, "nd"},      {23, "rd"},
        {24, "th"},   {101, "st"}, {102, "nd"}, {111, "th"}, {112, "th"}, {113, "th"},     {121, "st"},
        {1001, "st"}, {-1, "th"},  {-2, "th"},  {-3, "th"},  {-21, "th"}, {INT_MIN, "th"}, {INT_MAX, "th"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TowerUtils::GetEnglishOrdinal(c.number), c.suffix);
    }
}

TEST(TowerUtilsLabels, SpriteBackgroundCode) {
    EXPECT_EQ(TowerUtils::GetSpriteCodeBkg("office_small", 2), "office_small_bkg_L2");
    EXPECT_EQ(TowerUtils::GetSpriteCodeBkg("hotel", 0), "hotel_bkg_L0");
}
