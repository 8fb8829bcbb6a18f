#include "engine/TowerRoutineScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Runs frames of 1/30 s: due routines, then the end of the frame, recording the frame of each call.
struct FrameRunner {
    TowerRoutineScheduler scheduler;
    int frame = 0;
    void Run(int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            scheduler.SetTime(frame / 30.0);
            scheduler.RunDue();
            scheduler.RunEndOfFrame();
        }
    }
};
}  // namespace

TEST(TowerRoutineScheduler, WaitsRepeatsAndEndsOfFrameFallOnTheirFrames) {
    FrameRunner r;
    std::vector<std::string> calls;
    TowerRoutineOwner owner(r.scheduler);
    r.Run(1);
    // Started during frame 1 (time 1/30 s); times stay off the frame boundaries.
    r.scheduler.SetTime(1.0 / 30.0);
    owner.WaitSeconds(0.11, [&] { calls.push_back("wait@" + std::to_string(r.frame)); });
    owner.RepeatEvery(0.21, [&] { calls.push_back("repeat@" + std::to_string(r.frame)); });
    owner.WaitEndOfFrame([&] { calls.push_back("end@" + std::to_string(r.frame)); });
    r.Run(14);
    // The wait is due at 0.143 s (frame 5 at 0.167 s), the repeat at 0.243 s and 0.453 s (frames 8, 14).
    EXPECT_EQ(calls, (std::vector<std::string>{"end@1", "wait@5", "repeat@8", "repeat@14"}));
}

TEST(TowerRoutineScheduler, RoutinesGoWithTheirOwner) {
    FrameRunner r;
    int shown = 0;
    int kept = 0;
    TowerRoutineOwner keeper(r.scheduler);
    keeper.RepeatEvery(0.05, [&] { ++kept; });
    {
        TowerRoutineOwner panel(r.scheduler);
        panel.WaitSeconds(0.5, [&] { ++shown; });
        panel.RepeatEvery(0.05, [&] { ++shown; });
        panel.WaitEndOfFrame([&] { ++shown; });
        EXPECT_EQ(r.scheduler.PendingCount(), 4u);
    }
    EXPECT_EQ(r.scheduler.PendingCount(), 1u) << "the panel's three routines are gone";
    r.Run(30);
    EXPECT_EQ(shown, 0);
    EXPECT_GT(kept, 10);

    // By key, for owners that are not objects (scene objects use their handle's key).
    const std::uint64_t key = r.scheduler.NewOwnerKey();
    const TowerRoutineId id = r.scheduler.WaitSeconds(key, 0.0, [&] { ++shown; });
    EXPECT_TRUE(r.scheduler.IsPending(id));
    r.scheduler.CancelOwner(key);
    EXPECT_FALSE(r.scheduler.IsPending(id));
    r.Run(2);
    EXPECT_EQ(shown, 0);
}

TEST(TowerRoutineScheduler, CallbacksMayCancelOthersAndOwnersMayOutliveTheScheduler) {
    auto late = std::make_unique<FrameRunner>();
    auto victimOwner = std::make_unique<TowerRoutineOwner>(late->scheduler);
    TowerRoutineOwner killer(late->scheduler);
    int victimCalls = 0;
    // Both are due in the same frame; the first destroys the owner of the second.
    killer.WaitSeconds(0.1, [&] { victimOwner.reset(); });
    victimOwner->WaitSeconds(0.1, [&] { ++victimCalls; });
    late->Run(10);
    EXPECT_EQ(victimCalls, 0);

    // A routine started from an end-of-frame routine waits for the next frame's end.
    std::vector<int> ends;
    killer.WaitEndOfFrame([&] {
        ends.push_back(late->frame);
        killer.WaitEndOfFrame([&] { ends.push_back(late->frame); });
    });
    late->Run(2);
    EXPECT_EQ(ends, (std::vector<int>{10, 11}));

    auto survivor = std::make_unique<TowerRoutineOwner>(late->scheduler);
    survivor->WaitSeconds(5.0, [] {});
    late.reset();
    survivor.reset();  // must not touch the scheduler that is gone
    SUCCEED();
}
