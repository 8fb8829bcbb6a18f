// What the people simulation costs on the largest shipped tower, fully built and kept at its
// maximum of people inside (and at ten times that): one tick, the 1,400 ticks one frame may run
// while catching up, and a whole 16-hour absence. The people counted are those present at each
// tick, averaged over the ticks measured: people leave during a frame, and the list also holds
// those who left until the next frame frees them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/TowerCurrentMatch.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTallTower.h"

namespace {

constexpr int CATCH_UP_TICKS_PER_FRAME = 1'400;
constexpr int SIXTEEN_HOURS_SECONDS = 57'600;
constexpr int WARM_UP_TICKS = 3'600;

// The tall tower with its own visitors coming and going, topped up on foot to its target of people;
// or held: only the people let in by the benchmark, given back every HOLD_EVERY_TICKS ticks (off
// the clock) so that those present stay near the target through the frame.
class BusyTower {
  public:
    // A target of zero or less means that many times the tower's own maximum of people.
    explicit BusyTower(int peopleTarget, bool isHeld = false) : isHeldAtTarget(isHeld) {
        match.VisitorFlow().isVisitorArrivalEnabled = !isHeldAtTarget;
        const int cap = match.VisitorFlow().GetCurrentMaxPeopleInsideTower();
        target = peopleTarget > 0 ? peopleTarget : cap * -peopleTarget;
        TopUp();
        // Spread them over the tower: a simulated day's first hours.
        Run(WARM_UP_TICKS);
        TopUp();
        personTicks = 0;
        ticks = 0;
    }

    void TopUp() {
        if (isHeldAtTarget) {
            const int missing = target - match.CountPeopleInsideTower();
            if (missing > 0) {
                match.VisitorFlow().ReleaseNewVisitorsNow(missing);
            }
        } else {
            tower.TopUpPeople(target);
        }
    }

    // Ticks as a catching-up frame runs them, the world's housekeeping first; `state`, when given,
    // is paused while a held tower gets its people back.
    void Run(int count, benchmark::State* state = nullptr) {
        match.RunFrameStartHousekeeping();
        for (int i = 0; i < count; ++i) {
            if (isHeldAtTarget && i > 0 && i % HOLD_EVERY_TICKS == 0) {
                if (state != nullptr) {
                    state->PauseTiming();
                }
                TopUp();
                if (state != nullptr) {
                    state->ResumeTiming();
                }
            }
            match.AdvanceLastProcessedTimeSeconds(1);
            match.TickMatchTimeOneSecond();
            personTicks += match.CountPeopleInsideTower();
        }
        ticks += count;
    }

    // What the people counters say: the mean of people present and the time per person and tick.
    void Report(benchmark::State& state) const {
        const double mean = ticks > 0 ? static_cast<double>(personTicks) / static_cast<double>(ticks) : 0.0;
        state.counters["people"] = mean;
        state.counters["per_person_tick"] = benchmark::Counter(
            static_cast<double>(personTicks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    static constexpr int HOLD_EVERY_TICKS = 50;

    TallTower tower;
    TowerCurrentMatch& match = tower.match;
    bool isHeldAtTarget = false;
    int target = 0;
    std::int64_t personTicks = 0;
    std::int64_t ticks = 0;
};

// Arguments: times the tower's own maximum of people.
void BM_PeopleOneTick(benchmark::State& state) {
    BusyTower busy(-static_cast<int>(state.range(0)));
    int sinceTopUp = 0;
    for (auto _ : state) {
        busy.Run(1);
        if (++sinceTopUp == CATCH_UP_TICKS_PER_FRAME) {
            state.PauseTiming();
            busy.TopUp();
            sinceTopUp = 0;
            state.ResumeTiming();
        }
    }
    busy.Report(state);
}
BENCHMARK(BM_PeopleOneTick)->Arg(1)->Arg(10);

void RunCatchUpFrames(benchmark::State& state, BusyTower& busy) {
    for (auto _ : state) {
        busy.Run(CATCH_UP_TICKS_PER_FRAME, &state);
        state.PauseTiming();
        busy.TopUp();
        state.ResumeTiming();
    }
    busy.Report(state);
    state.SetItemsProcessed(state.iterations() * CATCH_UP_TICKS_PER_FRAME);
}

// A fixed count of frames covering whole simulated days (18 × 1,400 ticks = 7 days), so that every
// run measures the same hours of the day whatever the speed of the machine.
constexpr int FRAMES_OVER_WHOLE_DAYS = 18;

// Arguments: times the tower's own maximum of people (400, up to 1.8 times that as great work is
// praised).
void BM_PeopleCatchUpFrame(benchmark::State& state) {
    BusyTower busy(-static_cast<int>(state.range(0)));
    RunCatchUpFrames(state, busy);
}
BENCHMARK(BM_PeopleCatchUpFrame)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(FRAMES_OVER_WHOLE_DAYS)
    ->Unit(benchmark::kMillisecond);

// How the cost grows with people: the same frames with the tower held at a count of people (the
// argument); items per second are ticks per second.
void BM_PeopleScaling(benchmark::State& state) {
    BusyTower busy(static_cast<int>(state.range(0)), true);
    RunCatchUpFrames(state, busy);
}
BENCHMARK(BM_PeopleScaling)
    ->Arg(400)
    ->Arg(1'000)
    ->Arg(4'000)
    ->Arg(8'000)
    ->Iterations(FRAMES_OVER_WHOLE_DAYS)
    ->Unit(benchmark::kMillisecond);

// A 16-hour absence on the same tower: the frames its catch-up takes, 1/30 s apart (the budget
// table's minimum is 79), and the time they take.
void BM_PeopleAwaySixteenHours(benchmark::State& state) {
    int frames = 0;
    std::int64_t personTicks = 0;
    std::int64_t ticks = 0;
    // Kept past its iteration: freeing the game is no part of the catch-up and happens off the clock.
    std::unique_ptr<BusyTower> tower;
    for (auto _ : state) {
        state.PauseTiming();
        tower.reset();
        tower = std::make_unique<BusyTower>(-1);
        BusyTower& busy = *tower;
        TowerTestGame& game = busy.tower.game;
        game.clock.SetLocalNow(
            busy.match.Clock().lastProcessedDateTime.AddWholeSeconds(SIXTEEN_HOURS_SECONDS));
        frames = 0;
        state.ResumeTiming();
        // The match reads the clock at each frame: the first frame sees the absence.
        do {
            game.clock.Advance(1.0 / 30.0);
            game.Frame();
            ++frames;
            // Sampled after each frame, weighted by the ticks it ran.
            const int frameTicks = busy.match.Clock().lastFrameTicksProcessed;
            personTicks += static_cast<std::int64_t>(busy.match.CountPeopleInsideTower()) * frameTicks;
            ticks += frameTicks;
        } while (busy.match.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f);
    }
    state.counters["frames"] = frames;
    state.counters["people"] =
        ticks > 0 ? static_cast<double>(personTicks) / static_cast<double>(ticks) : 0.0;
    state.SetItemsProcessed(state.iterations() * SIXTEEN_HOURS_SECONDS);
}
BENCHMARK(BM_PeopleAwaySixteenHours)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
