/*
 * Reads the operating system's clocks and finds the zone offset of a local time. Elapsed time
 * comes from the steady clock, counted from the startNanos taken in the constructor, so a change
 * of the device's date does not move it. The date itself comes from the system clock.
 */
#include "platform/TowerClocks.h"

#include <chrono>
#include <ctime>

namespace {
long long SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// Goes from local time to an instant and back, because the way back fills tm_gmtoff, the seconds
// east of UTC: 7200 gives 120 minutes. A time that cannot be resolved gives 0.
int TowerSystemUtcOffsetMinutesAt(const TowerDateTime& localTime) {
    std::tm local{};
    local.tm_year = localTime.Year() - 1900;
    local.tm_mon = localTime.Month() - 1;
    local.tm_mday = localTime.Day();
    local.tm_hour = localTime.Hour();
    local.tm_min = localTime.Minute();
    local.tm_sec = localTime.Second();
    local.tm_isdst = -1;  // the zone decides whether summer time holds then
    const std::time_t instant = std::mktime(&local);
    std::tm resolved{};
    if (instant == static_cast<std::time_t>(-1) || localtime_r(&instant, &resolved) == nullptr) {
        return 0;
    }
    return static_cast<int>(resolved.tm_gmtoff / 60);
}

TowerSystemClock::TowerSystemClock() : startNanos(SteadyNanos()) {}

TowerDateTime TowerSystemClock::GetLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return TowerDateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec, static_cast<int>(micros < 0 ? 0 : micros));
}

float TowerSystemClock::GetRealtimeSinceStartup() {
    // The subtraction stays in 64-bit integers; only the small difference is rounded to a float.
    return static_cast<float>(static_cast<double>(SteadyNanos() - startNanos) / 1e9);
}
