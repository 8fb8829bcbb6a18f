#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one free-text debug log.
class ITowerDebugLog {
  public:
    virtual ~ITowerDebugLog() = default;
    virtual void Log(std::string_view line) = 0;
};

class TowerStderrLog final : public ITowerDebugLog {
  public:
    void Log(std::string_view line) override;
};

// Keeps the lines, for tests and for the simulator's output.
class TowerMemoryLog final : public ITowerDebugLog {
  public:
    void Log(std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view fragment) const;
    std::vector<std::string> lines;
};
