#pragma once

#include "platform/TowerClocks.h"

// The wall clock started at a chosen date and time and then running in real time (the game's
// --start without --fixed-frame-time).
class TowerStartedClock final : public ITowerLocalClock {
  public:
    TowerStartedClock(ITowerRealTimeClock& realTime, TowerDateTime start)
        : realTime(realTime), start(start), startedAtSeconds(realTime.GetRealtimeSinceStartup()) {}

    TowerDateTime GetLocalNow() override {
        return start.AddSeconds(static_cast<double>(realTime.GetRealtimeSinceStartup() - startedAtSeconds));
    }
    // The machine's zone, as the system clock's.
    int GetUtcOffsetMinutes(const TowerDateTime& localTime) override {
        return TowerSystemUtcOffsetMinutesAt(localTime);
    }

  private:
    ITowerRealTimeClock& realTime;
    TowerDateTime start;
    float startedAtSeconds;
};
