// What the people simulation costs on the largest shipped tower, fully built and kept at its
// maximum of people inside (and at ten times that): one tick, the 1,400 ticks one frame may run
// while catching up, and a whole 16-hour absence.

#include <benchmark/benchmark.h>

#include "core/TowerCurrentMatch.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTallTower.h"

namespace {

constexpr int CATCH_UP_TICKS_PER_FRAME = 1'400;
constexpr int SIXTEEN_HOURS_SECONDS = 57'600;
constexpr int WARM_UP_TICKS = 3'600;

// The tall tower with its own visitors coming and going, topped up on foot to `peopleInside`.
class BusyTower {
  public:
    explicit BusyTower(int peopleFactor) {
        match.VisitorFlow().isVisitorArrivalEnabled = true;
        target = match.VisitorFlow().GetCurrentMaxPeopleInsideTower() * peopleFactor;
        TopUp();
        // Spread them over the tower: a simulated day's first hours.
        Run(WARM_UP_TICKS);
        TopUp();
    }

    void TopUp() { tower.TopUpPeople(target); }

    // Ticks as a catching-up frame runs them, the world's housekeeping first.
    void Run(int ticks) {
        match.RunFrameStartHousekeeping();
        for (int i = 0; i < ticks; ++i) {
            match.AdvanceLastProcessedTimeSeconds(1);
            match.TickMatchTimeOneSecond();
        }
    }

    TallTower tower;
    TowerCurrentMatch& match = tower.match;
    int target = 0;
};

void BM_PeopleOneTick(benchmark::State& state) {
    BusyTower busy(static_cast<int>(state.range(0)));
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
    state.counters["people"] = static_cast<double>(busy.match.allCharsInsideTowerList.size());
}
BENCHMARK(BM_PeopleOneTick)->Arg(1)->Arg(10);

void BM_PeopleCatchUpFrame(benchmark::State& state) {
    BusyTower busy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        busy.Run(CATCH_UP_TICKS_PER_FRAME);
        state.PauseTiming();
        busy.TopUp();
        state.ResumeTiming();
    }
    state.counters["people"] = static_cast<double>(busy.match.allCharsInsideTowerList.size());
    state.SetItemsProcessed(state.iterations() * CATCH_UP_TICKS_PER_FRAME);
}
// A fixed count of frames covering whole simulated days (18 × 1,400 ticks = 7 days), so that every
// run measures the same hours of the day whatever the speed of the machine.
constexpr int FRAMES_OVER_WHOLE_DAYS = 18;
BENCHMARK(BM_PeopleCatchUpFrame)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(FRAMES_OVER_WHOLE_DAYS)
    ->Unit(benchmark::kMillisecond);

// A 16-hour absence on the same tower: the frames its catch-up takes, 1/30 s apart (the budget
// table's minimum is 79), and the time they take.
void BM_PeopleAwaySixteenHours(benchmark::State& state) {
    int frames = 0;
    std::size_t people = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BusyTower busy(1);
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
        } while (busy.match.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f);
        people = busy.match.allCharsInsideTowerList.size();
    }
    state.counters["frames"] = frames;
    state.counters["people"] = static_cast<double>(people);
    state.SetItemsProcessed(state.iterations() * SIXTEEN_HOURS_SECONDS);
}
BENCHMARK(BM_PeopleAwaySixteenHours)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
