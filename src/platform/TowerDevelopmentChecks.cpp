/*
 * Handles diagnostics whose effect is chosen at compile time by the build kind.
 */
#include "platform/TowerDevelopmentChecks.h"

#include "base/TowerError.h"
#include "platform/TowerDebugLog.h"

void TowerLogDevelopment(ITowerDebugLog& log, const std::string& line) {
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        log.LogDevelopment(line);
    }
}

void TowerDevelopmentCheckFailed(ITowerDebugLog& log, const std::string& message) {
    // Logged before the throw, so the message remains even if the error is caught.
    log.Log(message);
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        throw TowerError(message);
    }
}
