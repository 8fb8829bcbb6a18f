#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Where analytics events go: an application analytics service and the engine's custom-event service.
class ITowerAnalyticsSink {
  public:
    virtual ~ITowerAnalyticsSink() = default;
    virtual void SendAppEvent(std::string_view name) = 0;
    virtual void SendAppEventWithInt(std::string_view name, std::string_view paramName, int value) = 0;
    virtual void SendAppEventWithText(std::string_view name, std::string_view paramName,
                                      std::string_view value) = 0;
    virtual void SendEngineEvent(std::string_view name) = 0;
    virtual void SendEngineEventWithText(std::string_view name, std::string_view paramName,
                                         std::string_view value) = 0;
    virtual void SendSpendVirtualCurrency(std::string_view itemName, std::string_view currencyName,
                                          double value) = 0;
};

struct TowerAnalyticsRecord {
    std::string service;  // "app" or "engine"
    std::string name;
    std::string paramName;
    std::string paramValue;

    bool operator==(const TowerAnalyticsRecord&) const = default;
};

// Keeps every event in memory, for tests and the simulator.
class TowerRecordingAnalyticsSink final : public ITowerAnalyticsSink {
  public:
    void SendAppEvent(std::string_view name) override;
    void SendAppEventWithInt(std::string_view name, std::string_view paramName, int value) override;
    void SendAppEventWithText(std::string_view name, std::string_view paramName,
                              std::string_view value) override;
    void SendEngineEvent(std::string_view name) override;
    void SendEngineEventWithText(std::string_view name, std::string_view paramName,
                                 std::string_view value) override;
    void SendSpendVirtualCurrency(std::string_view itemName, std::string_view currencyName,
                                  double value) override;

    // Names of the events sent to the application service, in order.
    std::vector<std::string> AppEventNames() const;

    std::vector<TowerAnalyticsRecord> records;
};

// The analytics file in the private data folder.
inline constexpr const char* TOWER_ANALYTICS_FILE_NAME = "analytics.log";

// Appends one tab-separated line per event to a local file; the desktop build has no analytics backend.
class TowerFileAnalyticsSink final : public ITowerAnalyticsSink {
  public:
    explicit TowerFileAnalyticsSink(const std::string& path);
    void SendAppEvent(std::string_view name) override;
    void SendAppEventWithInt(std::string_view name, std::string_view paramName, int value) override;
    void SendAppEventWithText(std::string_view name, std::string_view paramName,
                              std::string_view value) override;
    void SendEngineEvent(std::string_view name) override;
    void SendEngineEventWithText(std::string_view name, std::string_view paramName,
                                 std::string_view value) override;
    void SendSpendVirtualCurrency(std::string_view itemName, std::string_view currencyName,
                                  double value) override;

  private:
    void Write(std::string_view service, std::string_view name, std::string_view paramName,
               std::string_view value);
    std::ofstream out;
    std::mutex mutex;
};
