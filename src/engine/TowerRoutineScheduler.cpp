/*
 * Keeps timed and end-of-frame callbacks in one map and runs them when the frame loop asks. The
 * clock moves only through SetTime, so a frame sets the time first, then calls RunDue, and calls
 * RunEndOfFrame after drawing. Both run methods collect ids first and look each one up again
 * before calling it, because callbacks may change the map. Owners reach the state through a weak
 * pointer when cancelling, but start routines through the scheduler reference, which must still be
 * alive then.
 */
#include "engine/TowerRoutineScheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
enum class RoutineKind { WAIT_SECONDS, END_OF_FRAME, REPEAT };

// The shortest repeat interval: a zero or negative one would spin.
constexpr double MIN_REPEAT_SECONDS = 1e-6;
}  // namespace

struct TowerRoutineScheduler::State {
    struct Routine {
        std::uint64_t owner = 0;
        RoutineKind kind = RoutineKind::WAIT_SECONDS;
        double dueSeconds = 0.0;
        double intervalSeconds = 0.0;
        // End-of-frame routines started during RunEndOfFrame wait for the next frame.
        std::uint64_t frameStarted = 0;
        Callback callback;
    };
    // Ids rise with each start, so walking the map visits routines in the order they were started;
    // RunEndOfFrame relies on this.
    std::map<TowerRoutineId, Routine> routines;
    TowerRoutineId nextId = 1;
    std::uint64_t nextOwnerKey = 1;
    double now = 0.0;
    // The number of RunEndOfFrame calls begun so far.
    std::uint64_t endOfFrameRound = 0;

    TowerRoutineId Add(Routine routine) {
        const TowerRoutineId id = nextId++;
        routines.emplace(id, std::move(routine));
        return id;
    }
    void CancelOwner(std::uint64_t owner) {
        std::erase_if(routines, [owner](const auto& entry) { return entry.second.owner == owner; });
    }
};

TowerRoutineScheduler::TowerRoutineScheduler() : state(std::make_shared<State>()) {}

std::uint64_t TowerRoutineScheduler::NewOwnerKey() {
    return state->nextOwnerKey++;
}

TowerRoutineId TowerRoutineScheduler::WaitSeconds(std::uint64_t owner, double seconds, Callback callback) {
    State::Routine r;
    r.owner = owner;
    r.kind = RoutineKind::WAIT_SECONDS;
    // A negative wait counts as 0 and is due at once, but still waits for a RunDue call. Started
    // from a callback inside RunDue, it runs in the next call, as the current list is already
    // fixed.
    r.dueSeconds = state->now + std::max(0.0, seconds);
    r.callback = std::move(callback);
    return state->Add(std::move(r));
}

TowerRoutineId TowerRoutineScheduler::WaitEndOfFrame(std::uint64_t owner, Callback callback) {
    State::Routine r;
    r.owner = owner;
    r.kind = RoutineKind::END_OF_FRAME;
    r.frameStarted = state->endOfFrameRound;
    r.callback = std::move(callback);
    return state->Add(std::move(r));
}

TowerRoutineId TowerRoutineScheduler::RepeatEvery(std::uint64_t owner, double intervalSeconds,
                                                  Callback callback) {
    State::Routine r;
    r.owner = owner;
    r.kind = RoutineKind::REPEAT;
    r.intervalSeconds = std::max(MIN_REPEAT_SECONDS, intervalSeconds);
    r.dueSeconds = state->now + r.intervalSeconds;
    r.callback = std::move(callback);
    return state->Add(std::move(r));
}

void TowerRoutineScheduler::Cancel(TowerRoutineId id) {
    state->routines.erase(id);
}

void TowerRoutineScheduler::CancelOwner(std::uint64_t owner) {
    state->CancelOwner(owner);
}

// A one-shot routine stops being pending just before its callback runs; a repeating one stays
// pending until cancelled.
bool TowerRoutineScheduler::IsPending(TowerRoutineId id) const {
    return state->routines.contains(id);
}

std::size_t TowerRoutineScheduler::PendingCount() const {
    return state->routines.size();
}

void TowerRoutineScheduler::SetTime(double nowSeconds) {
    state->now = nowSeconds;
}

double TowerRoutineScheduler::Time() const {
    return state->now;
}

void TowerRoutineScheduler::RunDue() {
    // Fix the list first: a callback may start, cancel or destroy routines (and their owners).
    std::vector<std::pair<double, TowerRoutineId>> due;
    for (const auto& [id, r] : state->routines) {
        if (r.kind != RoutineKind::END_OF_FRAME && r.dueSeconds <= state->now) {
            due.emplace_back(r.dueSeconds, id);
        }
    }
    // Pairs compare by due time first and then by id, so routines due at the same moment run in
    // start order.
    std::sort(due.begin(), due.end());
    for (const auto& [dueSeconds, id] : due) {
        const auto it = state->routines.find(id);
        // An earlier callback in this loop cancelled it.
        if (it == state->routines.end()) {
            continue;
        }
        // Copied, not moved: a repeating routine needs its callback again, and the copy survives
        // if the callback cancels its own routine.
        Callback callback = it->second.callback;
        if (it->second.kind == RoutineKind::REPEAT) {
            // Skip missed beats instead of running them all at once after a long frame.
            double next = it->second.dueSeconds + it->second.intervalSeconds;
            // With interval 1 and due time 5, running at 5.2 gives 6 and keeps the beat. Running
            // at 8.3 also gives 6, which has passed, so the next is 9.3 and the beat shifts.
            if (next <= state->now) {
                next = state->now + it->second.intervalSeconds;
            }
            it->second.dueSeconds = next;
        } else {
            state->routines.erase(it);
        }
        // Called last, once the map is up to date; the iterator must not be used afterwards
        // because the callback may have erased its entry.
        callback();
    }
}

void TowerRoutineScheduler::RunEndOfFrame() {
    // The counter is raised before any callback runs. In the first call round is 0 while a routine
    // started by a callback is stamped 1, so it does not qualify until the second call.
    const std::uint64_t round = state->endOfFrameRound++;
    std::vector<TowerRoutineId> due;
    for (const auto& [id, r] : state->routines) {
        if (r.kind == RoutineKind::END_OF_FRAME && r.frameStarted <= round) {
            due.push_back(id);
        }
    }
    for (const TowerRoutineId id : due) {
        const auto it = state->routines.find(id);
        if (it == state->routines.end()) {
            continue;
        }
        // Moving is enough here because the entry is erased before the call.
        Callback callback = std::move(it->second.callback);
        state->routines.erase(it);
        callback();
    }
}

TowerRoutineOwner::TowerRoutineOwner(TowerRoutineScheduler& s)
    : scheduler(s), schedulerState(s.StateHandle()), key(s.NewOwnerKey()) {}

TowerRoutineOwner::~TowerRoutineOwner() {
    CancelAll();
}

// The key stays the same, so the owner can start new routines after cancelling.
void TowerRoutineOwner::CancelAll() {
    // The scheduler may already be gone when an owner outlives the engine.
    if (const auto state = schedulerState.lock()) {
        state->CancelOwner(key);
    }
}

TowerRoutineId TowerRoutineOwner::WaitSeconds(double seconds, TowerRoutineScheduler::Callback callback) {
    return scheduler.WaitSeconds(key, seconds, std::move(callback));
}

TowerRoutineId TowerRoutineOwner::WaitEndOfFrame(TowerRoutineScheduler::Callback callback) {
    return scheduler.WaitEndOfFrame(key, std::move(callback));
}

TowerRoutineId TowerRoutineOwner::RepeatEvery(double intervalSeconds,
                                              TowerRoutineScheduler::Callback callback) {
    return scheduler.RepeatEvery(key, intervalSeconds, std::move(callback));
}
