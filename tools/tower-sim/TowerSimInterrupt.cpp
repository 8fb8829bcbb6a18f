/*
 * Turns signals into a flag that the run can poll. The handler only stores the signal's number,
 * and the static methods read that one process-wide value, with or without an object. The
 * constructor saves the earlier handling in file-level variables and the destructor puts it back,
 * so two objects must not exist at the same time.
 */
#include "TowerSimInterrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requestedSignal = 0;

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};
struct sigaction previousFileSize {};

extern "C" void RecordSignal(int signalNumber) {
    requestedSignal = signalNumber;
}

}  // namespace

TowerSimInterrupt::TowerSimInterrupt() {
    // Cleared before the handlers go in, so a signal that arrives right after they are installed
    // is not wiped out.
    requestedSignal = 0;
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of the script from a terminal returns, and the run ends there.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

TowerSimInterrupt::~TowerSimInterrupt() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGXFSZ, &previousFileSize, nullptr);
}

bool TowerSimInterrupt::IsRequested() {
    return requestedSignal != 0;
}

int TowerSimInterrupt::Signal() {
    return requestedSignal;
}

int TowerSimInterrupt::ExitCode() {
    return 128 + requestedSignal;
}

void TowerSimInterrupt::Request(int signalNumber) {
    requestedSignal = signalNumber;
}
