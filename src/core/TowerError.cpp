/*
 * Logs a failed check, then throws only in development builds; others continue.
 */
#include "core/TowerError.h"

#include "platform/TowerDebugLog.h"

void TowerDevelopmentCheckFailed(ITowerDebugLog& log, const std::string& message) {
    log.Log(message);
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        throw TowerError(message);
    }
}
