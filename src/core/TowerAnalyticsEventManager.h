#pragma once

#include <string>
#include <string_view>

#include "core/TowerAnalyticsEventType.h"

class ITowerAnalyticsSink;

// Sends named events and error codes to the analytics services.
class TowerAnalyticsEventManager {
  public:
    explicit TowerAnalyticsEventManager(ITowerAnalyticsSink& sink) : sink(sink) {}

    void SendEvent(TowerAnalyticsEventType eventType);
    void SendEventWithParam(TowerAnalyticsEventType eventType, std::string_view paramName, int paramVal);
    // Without extra information (empty) the name goes alone.
    void SendErrorCode(std::string_view errorCode, std::string_view extraInfo);
    void SendEventDynamicText(std::string_view truncatedEventName);

    // Names longer than 32 characters are cut to their first 30.
    static std::string CutEventName(std::string_view name);

  private:
    ITowerAnalyticsSink& sink;
};
