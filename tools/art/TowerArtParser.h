#pragma once

#include <filesystem>
#include <string>

#include "TowerArtLibrary.h"

// Reads the sprite descriptions. Every fault is a TowerArtError whose text starts with
// "FILE:LINE:" and names the sprite or part it sits in.
class TowerArtParser {
  public:
    // Every "*.art" file of the folder in name order, then the library is finished and checked.
    static TowerArtLibrary LoadFolder(const std::filesystem::path& folder);

    // Adds one file's definitions. Call Check() once every file is in.
    static void ParseText(const std::string& fileName, const std::string& text, TowerArtLibrary& library);

    // Finishes the library and checks what only the whole set can tell: colour names, parts and
    // their parameters, stamped sprites.
    static void Check(TowerArtLibrary& library);
};
