/*
 * Spaces successive calls one period apart by keeping a due time on the steady clock.
 */
#include "engine/TowerFramePacer.h"

#include <chrono>
#include <thread>

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void TowerSleepingFramePacer::WaitForNextFrame(double periodSeconds) {
    const double now = SteadySeconds();
    if (nextFrameSeconds < 0.0 || now > nextFrameSeconds + periodSeconds) {
        nextFrameSeconds = now + periodSeconds;
    } else {
        // Counting from the old due time absorbs the frame's own work: with a 33 ms period and 10
        // ms of work, the sleep is 23 ms.
        nextFrameSeconds += periodSeconds;
    }
    const double wait = nextFrameSeconds - now;
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}
