#pragma once

#include <array>
#include <string>

// The ad network's identifiers of this application and of its advert placements. They are settings
// of a build for a network, never written in the code; the local client ignores them.
struct TowerAdUnitIds {
    static constexpr int NATIVE_UNIT_COUNT = 5;

    std::string applicationId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    // One per billboard slot: the slot's index chooses its unit.
    std::array<std::string, NATIVE_UNIT_COUNT> nativeUnitIds;
};
