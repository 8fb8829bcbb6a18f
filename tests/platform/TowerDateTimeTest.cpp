/*
 * These tests take date-times from civil fields to ISO text and back, reject malformed text, and
 * shift times across day and year borders. The parser has to be strict about field ranges, digits
 * and separators, since its result is an optional that is empty on failure.
 */
#include "platform/TowerDateTime.h"

#include <gtest/gtest.h>

TEST(TowerDateTime, CivilFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, us;
        const char* iso;
    };
    // The rows include a leap day, and 2100, which is no leap year. The 1969 row lies 3599.5
    // seconds before 1970 began, where rounding towards zero instead of down would give a negative
    // microsecond part. A fraction is printed with six digits, and left out when zero.
    const Case cases[] = {
        {2026, 12, 23, 12, 26, 8, 0, "2026-12-23T12:26:08"},
        {2024, 2, 29, 23, 59, 59, 999999, "2024-02-29T23:59:59.999999"},
        {1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00"},
        {1969, 12, 31, 23, 0, 0, 500000, "1969-12-31T23:00:00.500000"},
        {2100, 3, 1, 0, 0, 1, 0, "2100-03-01T00:00:01"},
    };
    for (const auto& c : cases) {
        const auto t = TowerDateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.us);
        EXPECT_EQ(t.ToIsoString(), c.iso);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Microsecond(), c.us);
        const auto parsed = TowerDateTime::ParseIso(c.iso);
        ASSERT_TRUE(parsed) << c.iso;
        EXPECT_EQ(*parsed, t);
    }
}

TEST(TowerDateTime, ParseRejectsMalformedText) {
    for (const char* text :
         {"", "2026-12-23", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2025-02-29T10:00:00",
          "2026-12-23T24:00:00", "2026-12-23T12:60:00", "2026-12-23T12:00:61", "2026/12/23T12:00:00",
          "2026-12-23T12:00:00.", "2026-12-23T12:00:00.1234567", "2026-12-23T12:00:00Z",
          "+026-12-23T12:00:00", "2026-12-23T1a:00:00"}) {
        EXPECT_FALSE(TowerDateTime::ParseIso(text)) << text;
    }
    // A space may replace the T, and fraction digits count from the left: .25 is 250000
    // microseconds.
    EXPECT_EQ(TowerDateTime::ParseIso("2026-12-23 12:00:00.25")->Microsecond(), 250000);
}

TEST(TowerDateTime, ArithmeticCrossesDaysAndYears) {
    const auto t = TowerDateTime::FromCivil(2026, 12, 31, 23, 59, 59);
    const auto next = t.AddWholeSeconds(1);
    EXPECT_EQ(next.ToIsoString(), "2027-01-01T00:00:00");
    EXPECT_EQ(next.SecondsSince(t), 1.0);
    EXPECT_EQ(t.SecondsSince(next), -1.0);
    // A negative fraction borrows from the second: 59 - 0.25 gives 58.75.
    EXPECT_EQ(t.AddSeconds(-0.25).ToIsoString(), "2026-12-31T23:59:58.750000");
    EXPECT_LT(t, next);
    EXPECT_EQ(t.AddWholeSeconds(-16 * 3600).ToIsoString(), "2026-12-31T07:59:59");
}
