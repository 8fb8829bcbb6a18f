/*
 * Rewrites one terminal line with the progress of a long run. A null stream means switched off,
 * whether none was given, the run is short, or Finish has been called.
 */
#include "TowerSimProgress.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr auto SHOW_EVERY = std::chrono::milliseconds(200);
// Short runs finish before anyone could read a line.
constexpr long long SHOWN_FROM_SECONDS = 600;

}  // namespace

TowerSimProgress::TowerSimProgress(std::ostream* s, std::string l, long long total)
    : stream(total >= SHOWN_FROM_SECONDS ? s : nullptr),
      label(std::move(l)),
      totalSeconds(total),
      lastShown(std::chrono::steady_clock::now()) {}

void TowerSimProgress::Update(long long doneSeconds) {
    if (stream == nullptr) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown < SHOW_EVERY) {
        return;
    }
    lastShown = now;
    isShowing = true;
    const long long done = std::clamp(doneSeconds, 0LL, totalSeconds);
    *stream << '\r' << label << ": " << done << " of " << totalSeconds << " s (" << done * 100 / totalSeconds
            << " %)   " << std::flush;
}

void TowerSimProgress::Finish() {
    // Nothing is erased unless Update has written a line.
    if (stream != nullptr && isShowing) {
        *stream << "\r\x1b[K" << std::flush;  // the line cleared for what comes next
    }
    isShowing = false;
    stream = nullptr;
}
