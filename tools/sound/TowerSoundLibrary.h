#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TowerInstrumentPatch.h"
#include "TowerSoundDescription.h"

// Every description of a folder: instruments/*.json, effects/*.json and music/*.json, each named
// after its file. Effects and tracks come sorted by name, so output is the same on every machine.
class TowerSoundLibrary {
  public:
    // Throws std::runtime_error naming the file and the field that is wrong.
    static TowerSoundLibrary LoadFolder(const std::filesystem::path& folder);

    const std::vector<TowerSoundDescription>& Sounds() const { return sounds; }
    const std::map<std::string, TowerInstrumentPatch>& Instruments() const { return instruments; }

  private:
    std::map<std::string, TowerInstrumentPatch> instruments;
    std::vector<TowerSoundDescription> sounds;
};
