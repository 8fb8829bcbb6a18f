#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TowerSpriteAtlas.h"

class ITowerRenderer;
class ITowerResourceStore;
class ITowerDebugLog;

// A sprite ready to draw: its atlas entry and the texture of its page.
struct TowerSpriteRef {
    const TowerSpriteInfo* info = nullptr;
    int texture = -1;
    // Atlas pixels per world unit (32 × scale).
    float pixelsPerUnit = 32.0f;
    int scale = 1;

    bool IsValid() const { return info != nullptr && texture >= 0; }
    // Size in world units (one tile is one unit).
    TowerVec2 WorldSize() const {
        return info == nullptr ? TowerVec2{1.0f, 1.0f}
                               : TowerVec2{static_cast<float>(info->w) / pixelsPerUnit,
                                           static_cast<float>(info->h) / pixelsPerUnit};
    }
};

// The sprites of one atlas scale with their pages loaded into the renderer, looked up by folder and
// name. A name that is not there resolves to an invalid reference (drawn magenta) and is logged once;
// before any atlas is loaded nothing is logged (the failed load is).
class TowerSpriteLibrary {
  public:
    TowerSpriteLibrary(ITowerRenderer& renderer, ITowerDebugLog& log);

    // The scale to load for a display where one world unit or layout reference pixel covers
    // screenPixelsPerReferencePixel pixels: 2 above 1.5, else 1.
    static int ChooseScale(float screenPixelsPerReferencePixel);

    // Loads "sprites@<scale>x.json" and its pages from the folder of the resource store (for example
    // "sprites"); when that scale is missing, the other one. False (and logged) when neither loads.
    bool Load(ITowerResourceStore& resources, std::string_view folder, int preferredScale);

    TowerSpriteRef Resolve(std::string_view folder, std::string_view name);
    TowerSpriteRef Resolve(std::string_view name);
    // Whether the loaded atlas has the sprite; never reports anything missing.
    bool Has(std::string_view folder, std::string_view name) const {
        return atlas && atlas->Find(folder, name) != nullptr;
    }

    bool IsLoaded() const { return atlas.has_value(); }
    // Changes with every load: references resolved under another generation must be resolved again.
    int Generation() const { return generation; }
    int LoadedScale() const { return atlas ? atlas->Scale() : 0; }
    // "folder/name" of every missing sprite reported so far.
    const std::set<std::string, std::less<>>& ReportedMissing() const { return reportedMissing; }

  private:
    bool LoadScale(ITowerResourceStore& resources, std::string_view folder, int scale);
    TowerSpriteRef MakeRef(const TowerSpriteInfo* info, std::string_view folder, std::string_view name);

    ITowerRenderer& renderer;
    ITowerDebugLog& log;
    std::optional<TowerSpriteAtlas> atlas;
    std::vector<int> pageTextures;
    std::set<std::string, std::less<>> reportedMissing;
    int generation = 1;
};
