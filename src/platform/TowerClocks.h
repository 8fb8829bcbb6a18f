#pragma once

#include "platform/TowerDateTime.h"

// The device's local date-time.
class ITowerLocalClock {
  public:
    virtual ~ITowerLocalClock() = default;
    virtual TowerDateTime GetLocalNow() = 0;
    // Minutes the device's zone is ahead of UTC at that local time (its summer time included).
    virtual int GetUtcOffsetMinutes(const TowerDateTime& localTime) = 0;
};

// The offset of the system's time zone (TZ) at a local time.
int TowerSystemUtcOffsetMinutesAt(const TowerDateTime& localTime);

// Real time since the application started, in seconds. Interface, throttle and save timers use it.
class ITowerRealTimeClock {
  public:
    virtual ~ITowerRealTimeClock() = default;
    virtual float GetRealtimeSinceStartup() = 0;
};

// The operating system's clocks.
class TowerSystemClock final : public ITowerLocalClock, public ITowerRealTimeClock {
  public:
    TowerSystemClock();
    TowerDateTime GetLocalNow() override;
    int GetUtcOffsetMinutes(const TowerDateTime& localTime) override {
        return TowerSystemUtcOffsetMinutesAt(localTime);
    }
    float GetRealtimeSinceStartup() override;

  private:
    long long startNanos;
};

// A clock that only moves when told to; tests and the simulator drive time with it.
class TowerManualClock final : public ITowerLocalClock, public ITowerRealTimeClock {
  public:
    explicit TowerManualClock(TowerDateTime localStart) : localNow(localStart) {}

    TowerDateTime GetLocalNow() override { return localNow; }
    int GetUtcOffsetMinutes(const TowerDateTime& localTime) override {
        return isUsingSystemTimeZone ? TowerSystemUtcOffsetMinutesAt(localTime) : utcOffsetMinutes;
    }
    float GetRealtimeSinceStartup() override { return static_cast<float>(realSeconds); }

    // Moves both the wall clock and the real-time clock on.
    void Advance(double seconds) {
        localNow = localNow.AddSeconds(seconds);
        realSeconds += seconds;
    }
    // Moves only the device's wall clock (the player changed the date, or time passed while closed).
    void SetLocalNow(TowerDateTime value) { localNow = value; }
    void AdvanceRealOnly(double seconds) { realSeconds += seconds; }

    // The zone: a fixed offset (UTC by default), or the system's, as a device with this wall clock has.
    int utcOffsetMinutes = 0;
    bool isUsingSystemTimeZone = false;

  private:
    TowerDateTime localNow;
    double realSeconds = 0.0;
};
