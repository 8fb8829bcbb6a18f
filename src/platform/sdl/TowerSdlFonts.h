#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/TowerFontMetrics.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;
class ITowerResourceStore;
class ITowerDebugLog;

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, read from "fonts/" of the resources and
// opened at each pixel size on first use. Measures text for the layout and renders it for the renderer.
class TowerSdlFonts final : public ITowerFontMetrics {
  public:
    static constexpr const char* REGULAR_PATH = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_PATH = "fonts/DejaVuSans-Bold.ttf";

    TowerSdlFonts(ITowerResourceStore& resources, ITowerDebugLog& log);
    ~TowerSdlFonts() override;
    TowerSdlFonts(const TowerSdlFonts&) = delete;
    TowerSdlFonts& operator=(const TowerSdlFonts&) = delete;

    // Both faces were found.
    bool IsLoaded() const { return !regularBytes.empty() && !boldBytes.empty(); }

    float MeasureWidth(std::string_view text, const TowerTextStyle& style) override;
    float LineHeight(const TowerTextStyle& style) override;
    // White text with straight alpha, for the renderer to colour; nullptr when it cannot be rendered.
    SDL_Surface* RenderWhite(std::string_view text, const TowerTextStyle& style);

  private:
    TTF_Font* Font(const TowerTextStyle& style);

    ITowerDebugLog& log;
    // The font files stay in memory: SDL_ttf reads glyphs from them as long as a font is open.
    std::vector<std::uint8_t> regularBytes;
    std::vector<std::uint8_t> boldBytes;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    TowerFixedFontMetrics fallback;
};
