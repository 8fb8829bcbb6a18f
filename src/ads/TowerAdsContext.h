#pragma once

#include <string>
#include <string_view>

#include "ads/TowerAdUnitIds.h"

class ITowerAdNetworkClient;
class TowerGameManager;

// What the parts of the ads manager share: the game (its clocks, log, error reports, preferences and
// open match), the network client and the unit identifiers.
struct TowerAdsContext {
    TowerGameManager& game;
    ITowerAdNetworkClient& client;
    const TowerAdUnitIds& units;

    // Real seconds since the application started: every advert timer counts these.
    float Now() const;
    void Log(const std::string& line) const;
    void ReportError(std::string_view errorCode) const;
};
