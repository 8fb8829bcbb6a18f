#pragma once

#include <string>
#include <utility>

// What the device says about itself.
class ITowerDeviceInfo {
  public:
    virtual ~ITowerDeviceInfo() = default;
    // The system language as a lower-case ISO 639-1 code ("pt", "es", "en", ...).
    virtual std::string GetSystemLanguageCode() = 0;
};

// Reads the POSIX locale variables (LC_ALL, LC_MESSAGES, LANG).
class TowerEnvironmentDeviceInfo final : public ITowerDeviceInfo {
  public:
    std::string GetSystemLanguageCode() override;
};

class TowerFixedDeviceInfo final : public ITowerDeviceInfo {
  public:
    explicit TowerFixedDeviceInfo(std::string code) : languageCode(std::move(code)) {}
    std::string GetSystemLanguageCode() override { return languageCode; }
    std::string languageCode;
};
