#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

using TowerRoutineId = std::uint64_t;

// Timed routines: wait some seconds, wait for the end of the frame, repeat every some seconds. Each
// belongs to an owner key and is cancelled with it, so a callback never runs for an owner that is gone.
// Times are the frame clock's seconds.
class TowerRoutineScheduler {
  public:
    using Callback = std::function<void()>;

    TowerRoutineScheduler();

    // A fresh owner key (never 0, never reused).
    std::uint64_t NewOwnerKey();

    // Runs the callback on the first frame whose time is at least now + seconds.
    TowerRoutineId WaitSeconds(std::uint64_t owner, double seconds, Callback callback);
    // Runs the callback after this frame's drawing.
    TowerRoutineId WaitEndOfFrame(std::uint64_t owner, Callback callback);
    // Runs the callback every intervalSeconds from now on (the first time one interval from now), at
    // most once per frame.
    TowerRoutineId RepeatEvery(std::uint64_t owner, double intervalSeconds, Callback callback);

    void Cancel(TowerRoutineId id);
    void CancelOwner(std::uint64_t owner);
    bool IsPending(TowerRoutineId id) const;
    std::size_t PendingCount() const;

    // The frame's time; routines started from now on count from it.
    void SetTime(double nowSeconds);
    double Time() const;
    // Runs the timed routines that are due at the current time, in the order they fall due.
    void RunDue();
    // Runs the routines waiting for the end of this frame (those started meanwhile wait for the next).
    void RunEndOfFrame();

    // The scheduler's state, shared with the owners so that they may outlive it.
    struct State;
    std::weak_ptr<State> StateHandle() const { return state; }

  private:
    std::shared_ptr<State> state;
};

// An owner of routines: a screen, a panel, a view. Its routines are cancelled when it is destroyed.
class TowerRoutineOwner {
  public:
    explicit TowerRoutineOwner(TowerRoutineScheduler& scheduler);
    ~TowerRoutineOwner();
    TowerRoutineOwner(const TowerRoutineOwner&) = delete;
    TowerRoutineOwner& operator=(const TowerRoutineOwner&) = delete;

    std::uint64_t Key() const { return key; }
    TowerRoutineId WaitSeconds(double seconds, TowerRoutineScheduler::Callback callback);
    TowerRoutineId WaitEndOfFrame(TowerRoutineScheduler::Callback callback);
    TowerRoutineId RepeatEvery(double intervalSeconds, TowerRoutineScheduler::Callback callback);
    void CancelAll();

  private:
    TowerRoutineScheduler& scheduler;
    std::weak_ptr<TowerRoutineScheduler::State> schedulerState;
    std::uint64_t key;
};
