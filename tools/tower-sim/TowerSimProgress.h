#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

// How far a long advance or absence is, on one line of a terminal that it keeps rewriting, a few times
// a second; nothing without a stream. Standard output is left alone, so runs stay byte-identical.
class TowerSimProgress {
  public:
    TowerSimProgress(std::ostream* stream, std::string label, long long totalSeconds);
    ~TowerSimProgress() { Finish(); }
    TowerSimProgress(const TowerSimProgress&) = delete;
    TowerSimProgress& operator=(const TowerSimProgress&) = delete;

    void Update(long long doneSeconds);
    // Clears the line; once.
    void Finish();

  private:
    std::ostream* stream;
    std::string label;
    long long totalSeconds;
    std::chrono::steady_clock::time_point lastShown;
    bool isShowing = false;
};
