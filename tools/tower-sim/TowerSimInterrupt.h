#pragma once

// Ctrl-C (SIGINT) and SIGTERM stop a run between frames instead of killing it, so it ends as at its
// last line: the temporary data folder is removed and the exit code tells it was interrupted. While
// one exists the signals are caught; before and after, they do what they did. A file size limit fails
// a write (SIGXFSZ ignored) rather than killing the game, so the failure is reported.
class TowerSimInterrupt {
  public:
    TowerSimInterrupt();
    ~TowerSimInterrupt();
    TowerSimInterrupt(const TowerSimInterrupt&) = delete;
    TowerSimInterrupt& operator=(const TowerSimInterrupt&) = delete;

    static bool IsRequested();
    // The signal that asked, 0 when none did.
    static int Signal();
    // What a process stopped by the signal returns by convention: 128 + its number.
    static int ExitCode();
    // As if the signal had come (tests; a signal sent to the own process does the same).
    static void Request(int signalNumber);
};
