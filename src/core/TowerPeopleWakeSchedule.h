#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Which people of the match's list run in a tick: those not resting and those whose rest ends
// then. A resting person waits in a wheel of ticks until its rest ends, so that the people step
// visits only the people who run, in the list's order, and never looks at the others.
class TowerPeopleWakeSchedule {
  public:
    // Rests longer than this wait in the wheel's last slot and go round again.
    static constexpr int SLOTS = 128;

    // A list of `count` people, every one of them running.
    void Reset(std::size_t count);
    // Runs from now on (a rest ended early, or never began, or a person joined the list there).
    void Wake(std::size_t index);
    // Rests from the tick after `now` until `untilTick`, when it runs again.
    void Rest(std::size_t index, int untilTick, int now);
    // Does not run again (it left the tower and waits to be freed).
    void Stop(std::size_t index);
    // At the start of tick `now`: the people whose rest ends now run again. `restUntilTickByIndex`
    // tells a rest still planned from one that ended early or was planned again.
    void WakeThoseDue(int now, const std::vector<int>& restUntilTickByIndex);
    // The first running person at or after `from`, or `count` when there is none.
    std::size_t NextRunning(std::size_t from, std::size_t count) const {
        std::size_t word = from / 64;
        if (from >= count || word >= running.size()) {
            return count;
        }
        std::uint64_t bits = running[word] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word >= running.size()) {
                return count;
            }
            bits = running[word];
        }
        const std::size_t found = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return found < count ? found : count;
    }
    // Counts every wake: an answer of NextRunning stays right while the count stays the same.
    unsigned WakeCount() const { return wakeCount; }
    bool IsRunning(std::size_t index) const {
        return index / 64 < running.size() && (running[index / 64] >> (index % 64) & 1U) != 0;
    }

  private:
    struct Wakeup {
        std::uint32_t index;
        int untilTick;
    };
    void Set(std::size_t index, bool isRunning);
    void Enqueue(std::size_t index, int untilTick, int now);

    std::vector<std::uint64_t> running;
    unsigned wakeCount = 0;
    std::array<std::vector<Wakeup>, SLOTS> wheel;
    std::vector<Wakeup> due;
};
