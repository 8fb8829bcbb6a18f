#pragma once

#include <string>
#include <vector>

// Application services of the device: frame pacing, the application's identity, its store page.
class ITowerAppServices {
  public:
    virtual ~ITowerAppServices() = default;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetVSyncEnabled(bool isEnabled) = 0;
    virtual std::string GetApplicationIdentifier() = 0;
    virtual std::string GetApplicationVersion() = 0;
    // Opens an address of the platform's store application; the address is built by the game.
    virtual void OpenStorePage(const std::string& address) = 0;
};

// Remembers what was asked; the headless simulator and tests use it, and the desktop build until
// its window layer takes over frame pacing.
class TowerRecordingAppServices final : public ITowerAppServices {
  public:
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void SetVSyncEnabled(bool isEnabled) override { isVSyncEnabled = isEnabled; }
    std::string GetApplicationIdentifier() override { return applicationIdentifier; }
    std::string GetApplicationVersion() override { return applicationVersion; }
    void OpenStorePage(const std::string& address) override { openedStorePages.push_back(address); }

    int targetFrameRate = 0;
    bool isVSyncEnabled = true;
    std::string applicationIdentifier = "com.towerstudio.towergame";
    std::string applicationVersion = "0.1.0";
    std::vector<std::string> openedStorePages;
};
