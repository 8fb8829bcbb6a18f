#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class ITowerDebugLog;

// A broken invariant of the game, carrying its fixed message.
class TowerError : public std::runtime_error {
  public:
    explicit TowerError(const std::string& message) : std::runtime_error(message) {}
};

// True in development builds, where development-only checks raise instead of only logging.
inline constexpr bool TOWER_IS_DEVELOPMENT_BUILD = TOWER_DEVELOPMENT != 0;

// A diagnostic of development builds only.
void TowerLogDevelopment(ITowerDebugLog& log, const std::string& line);

// A development-only check that failed: raises in development builds, logs in release builds.
void TowerDevelopmentCheckFailed(ITowerDebugLog& log, const std::string& message);
