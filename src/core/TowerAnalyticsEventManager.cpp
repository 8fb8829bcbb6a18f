/*
 * Shortens event names to a length limit and passes them to one sink, which has an app output and
 * an engine output. Typed events take their text from the enum value, while an error code serves
 * as its own name. The manager holds only a reference, so the sink must outlive it.
 */
#include "core/TowerAnalyticsEventManager.h"

#include "base/TowerConstants.h"
#include "platform/TowerAnalyticsSink.h"

std::string TowerAnalyticsEventManager::CutEventName(std::string_view name) {
    // A name of exactly 32 characters stays whole, while one of 33 drops to 30.
    if (name.size() > static_cast<std::size_t>(TowerConstants::ANALYTICS_EVENT_NAME_MAX_LENGTH)) {
        return std::string(name.substr(0, TowerConstants::ANALYTICS_EVENT_NAME_CUT_LENGTH));
    }
    return std::string(name);
}

void TowerAnalyticsEventManager::SendEvent(TowerAnalyticsEventType eventType) {
    const std::string name = CutEventName(TowerAnalyticsEventTypeMethods::GetStringOfType(eventType));
    sink.SendAppEvent(name);
    sink.SendEngineEvent(name);
}

void TowerAnalyticsEventManager::SendEventWithParam(TowerAnalyticsEventType eventType,
                                                    std::string_view paramName, int paramVal) {
    const std::string name = CutEventName(TowerAnalyticsEventTypeMethods::GetStringOfType(eventType));
    sink.SendAppEventWithInt(name, paramName, paramVal);
    // The engine output gets the bare name; the parameter goes to the app output alone.
    sink.SendEngineEvent(name);
}

void TowerAnalyticsEventManager::SendErrorCode(std::string_view errorCode, std::string_view extraInfo) {
    const std::string name = CutEventName(errorCode);
    if (extraInfo.empty()) {
        sink.SendAppEvent(name);
        sink.SendEngineEvent(name);
        return;
    }
    sink.SendAppEventWithText(name, "extrainfo", extraInfo);
    sink.SendEngineEventWithText(name, "extrainfo", extraInfo);
}

void TowerAnalyticsEventManager::SendEventDynamicText(std::string_view truncatedEventName) {
    // Dynamic text reaches the engine output only.
    sink.SendEngineEvent(CutEventName(truncatedEventName));
}
