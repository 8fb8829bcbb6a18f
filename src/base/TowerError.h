#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A broken invariant of the game, carrying its fixed message.
class TowerError : public std::runtime_error {
  public:
    explicit TowerError(const std::string& message) : std::runtime_error(message) {}
};

// True in development builds, where development-only checks raise instead of only logging.
inline constexpr bool TOWER_IS_DEVELOPMENT_BUILD = TOWER_DEVELOPMENT != 0;
