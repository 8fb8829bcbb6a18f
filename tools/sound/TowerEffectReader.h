#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "TowerSoundDescription.h"

// An effect: its length, its peak level, an optional small room and a list of timed notes (a note
// may repeat, each repeat shifted in pitch and velocity: a ratchet).
class TowerEffectReader {
  public:
    static constexpr int SAMPLE_RATE = 44100;

    // The job has no instruments yet; the library adds them. Throws std::runtime_error.
    static TowerSoundDescription Read(const nlohmann::json& json, const std::string& name,
                                      const std::string& context);
};
