#pragma once

#include "platform/TowerDateTime.h"

// The device's local date-time.
class ITowerLocalClock {
  public:
    virtual ~ITowerLocalClock() = default;
    virtual TowerDateTime GetLocalNow() = 0;
};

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
    float GetRealtimeSinceStartup() override;

  private:
    long long startNanos;
};

// A clock that only moves when told to; tests and the simulator drive time with it.
class TowerManualClock final : public ITowerLocalClock, public ITowerRealTimeClock {
  public:
    explicit TowerManualClock(TowerDateTime localStart) : localNow(localStart) {}

    TowerDateTime GetLocalNow() override { return localNow; }
    float GetRealtimeSinceStartup() override { return static_cast<float>(realSeconds); }

    // Moves both the wall clock and the real-time clock on.
    void Advance(double seconds) {
        localNow = localNow.AddSeconds(seconds);
        realSeconds += seconds;
    }
    // Moves only the device's wall clock (the player changed the date, or time passed while closed).
    void SetLocalNow(TowerDateTime value) { localNow = value; }
    void AdvanceRealOnly(double seconds) { realSeconds += seconds; }

  private:
    TowerDateTime localNow;
    double realSeconds = 0.0;
};
