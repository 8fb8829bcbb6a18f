#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "TowerInstrumentPatch.h"

// An instrument description: an object with "layers", or a single layer written directly.
class TowerInstrumentReader {
  public:
    // Throws std::runtime_error saying which field of `context` is wrong.
    static TowerInstrumentPatch Read(const nlohmann::json& json, const std::string& name,
                                     const std::string& context);
};
