/*
 * These tests compare UTC offsets, in minutes, with known values for named zones and for a manual
 * clock. A scoped guard switches the process-wide TZ variable, the free function, system clock or
 * manual clock is asked for its offset, and the guard's destructor then switches TZ again. Since
 * TZ belongs to the whole process, a guard must be alive while an offset is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/TowerClocks.h"

namespace {

// Sets TZ for one test and puts the test run's zone back after it.
class ZoneForTest {
  public:
    explicit ZoneForTest(const char* zone) {
        const char* before = std::getenv("TZ");
        // Copied into a string because the later setenv may overwrite or free the buffer getenv
        // points to.
        previous = before != nullptr ? before : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        setenv("TZ", previous.c_str(), 1);
        tzset();
    }
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

  private:
    std::string previous;
};

}  // namespace

TEST(TowerClocks, TheSystemOffsetIsTheZonesAtThatLocalTimeSummerTimeIncluded) {
    struct Case {
        const char* zone;
        TowerDateTime local;
        int offsetMinutes;
    };
    const Case cases[] = {
        {"America/Sao_Paulo", TowerDateTime::FromCivil(2026, 1, 10, 22, 11, 53), -180},
        {"Europe/Berlin", TowerDateTime::FromCivil(2026, 1, 10, 12, 0, 0), 60},
        {"Europe/Berlin", TowerDateTime::FromCivil(2026, 7, 10, 12, 0, 0), 120},
        {"Asia/Kolkata", TowerDateTime::FromCivil(2026, 7, 10, 12, 0, 0), 330},
        {"UTC", TowerDateTime::FromCivil(2026, 7, 10, 12, 0, 0), 0},
    };
    for (const Case& c : cases) {
        if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) {
            continue;  // a system without that zone's data reads it as UTC
        }
        // The guard needs a name: an unnamed temporary would restore TZ before the checks below
        // run.
        const ZoneForTest zone(c.zone);
        EXPECT_EQ(TowerSystemUtcOffsetMinutesAt(c.local), c.offsetMinutes)
            << c.zone << " " << c.local.ToIsoString();
        EXPECT_EQ(TowerSystemClock().GetUtcOffsetMinutes(c.local), c.offsetMinutes) << c.zone;
    }
}

TEST(TowerClocks, TheManualClockKeepsAFixedOffsetOrFollowsTheSystemZone) {
    TowerManualClock clock(TowerDateTime::FromCivil(2026, 7, 10, 12, 0, 0));
    EXPECT_EQ(clock.GetUtcOffsetMinutes(clock.GetLocalNow()), 0);
    // 345 minutes is 5 h 45 min, so an offset need not be a whole hour.
    clock.utcOffsetMinutes = 345;
    EXPECT_EQ(clock.GetUtcOffsetMinutes(clock.GetLocalNow()), 345);
    const ZoneForTest zone("TST-3");  // a POSIX zone, no zone data needed: three hours ahead of UTC
    clock.isUsingSystemTimeZone = true;
    EXPECT_EQ(clock.GetUtcOffsetMinutes(clock.GetLocalNow()), 180);
}
