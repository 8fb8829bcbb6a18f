#pragma once

#include <map>
#include <string>

#include "TowerArtValue.h"

// The variables seen by one block of a description. A part or a loop opens a child scope that
// sees its caller's variables (a part drawn in a 3-tile room knows W = 96) and hides its own.
class TowerArtEnvironment {
  public:
    explicit TowerArtEnvironment(const TowerArtEnvironment* parent = nullptr);

    void Set(const std::string& name, TowerArtValue value);
    // The nearest definition of the name, or nullptr.
    const TowerArtValue* Find(const std::string& name) const;

  private:
    const TowerArtEnvironment* parent = nullptr;
    std::map<std::string, TowerArtValue> values;
};
