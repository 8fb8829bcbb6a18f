#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one free-text debug log.
class ITowerDebugLog {
  public:
    virtual ~ITowerDebugLog() = default;
    virtual void Log(std::string_view line) = 0;
    // A diagnostic that only development builds write; kept apart so a run reads the same in every build.
    virtual void LogDevelopment(std::string_view line) { Log(line); }
};

class TowerStderrLog final : public ITowerDebugLog {
  public:
    void Log(std::string_view line) override;
};

// Keeps the lines, for tests and for the simulator's output.
class TowerMemoryLog final : public ITowerDebugLog {
  public:
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void LogDevelopment(std::string_view line) override { developmentLines.emplace_back(line); }
    bool Contains(std::string_view fragment) const;
    std::vector<std::string> lines;
    std::vector<std::string> developmentLines;
};
