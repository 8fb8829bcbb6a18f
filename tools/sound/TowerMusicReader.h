#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "TowerMusicDescription.h"
#include "TowerSoundExpectations.h"

// A music track: tempo, key, progressions, parts and the arrangement (see the README's format).
class TowerMusicReader {
  public:
    // Throws std::runtime_error saying which field of `context` is wrong.
    static TowerMusicDescription Read(const nlohmann::json& json, const std::string& name,
                                      const std::string& context, TowerSoundExpectations& expect);
    // The step tokens of a pattern text: split at spaces, bar marks "|" dropped.
    static std::vector<std::string> SplitSteps(const std::string& text);
};
