#pragma once

#include <map>
#include <optional>
#include <string>

#include "TowerArtColor.h"

// The named colours of the game's art. A colour word is a name or "#RRGGBB[AA]", followed by
// any of the modifiers "~N" (N percent darker), "^N" (N percent lighter) and "%N" (alpha times
// N percent), applied left to right: "office~15", "outline%50", "#FFFFFF%30". "none" paints
// nothing. Palette entries may be written with other entries: "palette office_shade office~18".
class TowerArtPalette {
  public:
    // Throws TowerArtError (without location) for a name defined twice.
    void Define(const std::string& name, const std::string& definition, const std::string& where);

    // Nothing for "none"; throws TowerArtError (without location) for unknown names, bad
    // modifiers and definitions that refer to themselves.
    std::optional<TowerArtColor> Resolve(const std::string& word) const;

    bool Has(const std::string& name) const { return definitions.count(name) > 0; }
    // Checks every entry once, so a bad palette line fails at load with its place.
    void CheckAll() const;

  private:
    struct Entry {
        std::string definition;
        std::string where;
    };
    std::optional<TowerArtColor> ResolveDepth(const std::string& word, int depth) const;

    std::map<std::string, Entry> definitions;
    mutable std::map<std::string, std::optional<TowerArtColor>> cache;
};
