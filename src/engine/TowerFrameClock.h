#pragma once

#include <cstdint>

class ITowerRealTimeClock;

// The frame-time clock: each frame's duration and the time since the first frame, in seconds.
// Real mode reads an injected real-time clock; fixed mode advances exactly one frame period per frame,
// so a run is the same frame by frame on every machine.
class TowerFrameClock {
  public:
    static constexpr int DEFAULT_FRAMES_PER_SECOND = 30;
    // A frame never counts as longer than this (a breakpoint, a dragged window): 0.25 s.
    static constexpr float MAX_FRAME_SECONDS = 0.25f;

    // Real mode.
    explicit TowerFrameClock(ITowerRealTimeClock& realTime, int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);
    // Fixed mode.
    static TowerFrameClock Fixed(int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);

    // Starts a frame: measures (or fixes) its duration.
    void BeginFrame();

    float DeltaSeconds() const { return deltaSeconds; }
    // Time at the start of this frame since the first frame began (0 on the first frame).
    double TimeSeconds() const { return timeSeconds; }
    std::int64_t FrameIndex() const { return frameIndex; }
    bool IsFixed() const { return realTime == nullptr; }
    int FramesPerSecond() const { return framesPerSecond; }
    void SetFramesPerSecond(int fps);
    double FramePeriodSeconds() const { return 1.0 / framesPerSecond; }

  private:
    TowerFrameClock(ITowerRealTimeClock* realTime, int framesPerSecond);

    ITowerRealTimeClock* realTime;
    int framesPerSecond;
    float deltaSeconds = 0.0f;
    double timeSeconds = 0.0;
    // -1 before the first frame.
    std::int64_t frameIndex = -1;
    double lastRealSeconds = 0.0;
};
