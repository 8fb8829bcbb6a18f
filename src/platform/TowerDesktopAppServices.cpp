/*
 * Turns a request for a store page into a log line.
 */
#include "platform/TowerDesktopAppServices.h"

#include "platform/TowerDebugLog.h"

void TowerDesktopAppServices::OpenStorePage(const std::string& address) {
    log.Log("No store on the desktop: a phone would open " + address);
}
