#pragma once

// Holds each frame to the target rate by waiting out what is left of its period.
class ITowerFramePacer {
  public:
    virtual ~ITowerFramePacer() = default;
    virtual void WaitForNextFrame(double periodSeconds) = 0;
};

// Sleeps on the steady clock until the next frame is due; a late frame starts the next at once and
// the schedule starts over, so frames never bunch up to catch up.
class TowerSleepingFramePacer final : public ITowerFramePacer {
  public:
    void WaitForNextFrame(double periodSeconds) override;

  private:
    double nextFrameSeconds = -1.0;
};

// Never waits: headless runs go as fast as the machine allows.
class TowerNoFramePacer final : public ITowerFramePacer {
  public:
    void WaitForNextFrame(double) override {}
};
