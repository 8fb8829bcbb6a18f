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
};
