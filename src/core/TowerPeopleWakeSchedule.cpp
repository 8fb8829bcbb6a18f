#include "core/TowerPeopleWakeSchedule.h"

#include <algorithm>

namespace {
std::size_t SlotOf(int tick) {
    return static_cast<std::size_t>(tick) % TowerPeopleWakeSchedule::SLOTS;
}
}  // namespace

void TowerPeopleWakeSchedule::Reset(std::size_t count) {
    running.assign((count + 63) / 64, ~std::uint64_t{0});
    if (count % 64 != 0) {
        running.back() = (std::uint64_t{1} << (count % 64)) - 1;
    }
    for (std::vector<Wakeup>& slot : wheel) {
        slot.clear();
    }
}

void TowerPeopleWakeSchedule::Set(std::size_t index, bool isRunning) {
    const std::size_t word = index / 64;
    if (word >= running.size()) {
        running.resize(word + 1, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    running[word] = isRunning ? running[word] | bit : running[word] & ~bit;
}

void TowerPeopleWakeSchedule::Wake(std::size_t index) {
    ++wakeCount;
    Set(index, true);
}

void TowerPeopleWakeSchedule::Stop(std::size_t index) {
    Set(index, false);
}

void TowerPeopleWakeSchedule::Rest(std::size_t index, int untilTick, int now) {
    Set(index, false);
    Enqueue(index, untilTick, now);
}

void TowerPeopleWakeSchedule::Enqueue(std::size_t index, int untilTick, int now) {
    // Popped at the first tick after `now` in its slot: the rest's end, or the wheel's far end.
    const int at = std::min(untilTick, now + SLOTS - 1);
    wheel[SlotOf(at)].push_back({static_cast<std::uint32_t>(index), untilTick});
}

void TowerPeopleWakeSchedule::WakeThoseDue(int now, const std::vector<int>& restUntilTickByIndex) {
    due.clear();
    due.swap(wheel[SlotOf(now)]);
    for (const Wakeup& w : due) {
        // A rest that ended early, or was planned again since, has an entry of its own or none.
        if (w.index >= restUntilTickByIndex.size() || restUntilTickByIndex[w.index] != w.untilTick) {
            continue;
        }
        if (w.untilTick <= now) {
            Wake(w.index);
        } else {
            Enqueue(w.index, w.untilTick, now);
        }
    }
}
