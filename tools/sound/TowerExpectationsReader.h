#pragma once

#include "TowerDescriptionJson.h"
#include "TowerSoundExpectations.h"

// The "expect" object of a description: "length": [min, max] seconds, "band": {"from", "to",
// "share"} and "maxLoudness" in LUFS.
class TowerExpectationsReader {
  public:
    static TowerSoundExpectations Read(const TowerDescriptionJson& in);
};
