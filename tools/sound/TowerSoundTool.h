#pragma once

#include <ostream>

#include "TowerSoundOptions.h"

// What tower-sound does with its options; returns the exit code.
class TowerSoundTool {
  public:
    static int Run(const TowerSoundOptions& options, std::ostream& out, std::ostream& err);
};
