#pragma once

#include <string>

#include "platform/TowerAppServices.h"

class ITowerDebugLog;

// The desktop build's application services: no store to open, so a store page is only logged as
// what a phone would have opened; the frame rate and vertical sync are the window layer's.
class TowerDesktopAppServices final : public ITowerAppServices {
  public:
    explicit TowerDesktopAppServices(ITowerDebugLog& log) : log(log) {}

    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void SetVSyncEnabled(bool isEnabled) override { isVSyncEnabled = isEnabled; }
    std::string GetApplicationIdentifier() override { return applicationIdentifier; }
    std::string GetApplicationVersion() override { return applicationVersion; }
    void OpenStorePage(const std::string& address) override;

    int targetFrameRate = 0;
    bool isVSyncEnabled = true;
    std::string applicationIdentifier = "com.towerstudio.towergame";
    std::string applicationVersion = "0.1.0";

  private:
    ITowerDebugLog& log;
};
