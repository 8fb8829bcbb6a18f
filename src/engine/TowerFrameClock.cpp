/*
 * Measures frames from successive real-time readings or, when the clock pointer is null, derives
 * them from the frame index and the rate. BeginFrame has to run once per frame, before the getters
 * are read.
 */
#include "engine/TowerFrameClock.h"

#include <algorithm>

#include "platform/TowerClocks.h"

TowerFrameClock::TowerFrameClock(ITowerRealTimeClock& r, int fps) : TowerFrameClock(&r, fps) {}

// The rate is at least 1 because FramePeriodSeconds divides by it.
TowerFrameClock::TowerFrameClock(ITowerRealTimeClock* r, int fps)
    : realTime(r), framesPerSecond(std::max(1, fps)) {}

TowerFrameClock TowerFrameClock::Fixed(int fps) {
    return TowerFrameClock(nullptr, fps);
}

void TowerFrameClock::SetFramesPerSecond(int fps) {
    framesPerSecond = std::max(1, fps);
}

void TowerFrameClock::BeginFrame() {
    ++frameIndex;
    if (realTime == nullptr) {
        deltaSeconds = static_cast<float>(FramePeriodSeconds());
        timeSeconds = static_cast<double>(frameIndex) * FramePeriodSeconds();
        return;
    }
    const double now = realTime->GetRealtimeSinceStartup();
    if (frameIndex == 0) {
        // The first frame has no previous one to measure from: it counts as one period.
        deltaSeconds = static_cast<float>(FramePeriodSeconds());
    } else {
        // A clock that steps back gives 0, and a 2 s stall counts as 0.25 s, in timeSeconds too.
        deltaSeconds = static_cast<float>(std::clamp(now - lastRealSeconds, 0.0, double{MAX_FRAME_SECONDS}));
        timeSeconds += deltaSeconds;
    }
    lastRealSeconds = now;
}
