#pragma once

#include <string_view>

// What the preferences need from the game manager that owns them.
class ITowerPrefsOwner {
  public:
    virtual ~ITowerPrefsOwner() = default;
    // Gems were spent: the analytics spend event, with the purchased item's member name.
    virtual void NotifyPremiumCurrencySink(int valueAbsToDecrease, std::string_view itemPurchasedName) = 0;
    // Gems were gained: the open match, if any, saves at its next save point.
    virtual void RequestSaveOfCurrentMatch() = 0;
    // A change could not be written to the store (`what` was being kept, `failure` says why); it stays
    // in memory and is written with the next flush that works.
    virtual void ReportPreferencesNotWritten(std::string_view what, std::string_view failure) = 0;
    // A flush worked again after failing: what was kept in memory is on the disk now.
    virtual void ReportPreferencesWrittenAgain() = 0;
};
