/*
 * Opens the regular and bold faces from memory and serves both text measuring and text rendering
 * from one cache of open fonts. Font is the shared entry point: it returns nullptr for a face that
 * cannot be used, and then measuring falls back to fixed metrics while rendering yields nothing.
 */
#include "platform/sdl/TowerSdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {
// Sizes outside this range are drawn at its ends.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 512;
}  // namespace

TowerSdlFonts::TowerSdlFonts(ITowerResourceStore& resources, ITowerDebugLog& l) : log(l) {
    auto regular = resources.LoadBinary(REGULAR_PATH);
    auto bold = resources.LoadBinary(BOLD_PATH);
    if (regular) {
        regularBytes = std::move(*regular);
    }
    if (bold) {
        boldBytes = std::move(*bold);
    }
    if (!IsLoaded()) {
        log.Log("Fonts: \"" + std::string(REGULAR_PATH) + "\" or \"" + BOLD_PATH +
                "\" is missing from the assets; texts are not drawn");
    }
}

TowerSdlFonts::~TowerSdlFonts() {
    // This body runs before the members are destroyed, so the fonts close while the bytes they
    // read still exist. SDL_ttf must still be running at this point.
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* TowerSdlFonts::Font(const TowerTextStyle& style) {
    // Clamping comes before the key is built, so sizes 1 and 4 share one cached font, and 600 uses
    // the one for 512.
    const int size = std::clamp(style.pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const auto key = std::make_pair(style.isBold, size);
    if (const auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    const auto& bytes = style.isBold ? boldBytes : regularBytes;
    TTF_Font* font = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands rw to SDL_ttf, which closes it. The size is in points, equal to pixels at
        // the library's default 72 DPI.
        font = TTF_OpenFontRW(rw, 1, size);
        if (font == nullptr) {
            log.Log(std::string("Fonts: cannot open a font: ") + TTF_GetError());
        } else {
            // Light hinting keeps glyph shapes true and their stems sharp at phone sizes.
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(font, 1);
        }
    }
    // nullptr is stored as well, so a font that fails to open is logged once per weight and size,
    // not on every call.
    fonts[key] = font;
    return font;
}

float TowerSdlFonts::MeasureWidth(std::string_view text, const TowerTextStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || text.empty()) {
        return font == nullptr ? fallback.MeasureWidth(text, style) : 0.0f;
    }
    // A string_view need not end in a zero byte, which the C call relies on, hence the copy.
    const std::string copy(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) {
        return fallback.MeasureWidth(text, style);
    }
    return static_cast<float>(w);
}

float TowerSdlFonts::LineHeight(const TowerTextStyle& style) {
    TTF_Font* font = Font(style);
    return font == nullptr ? fallback.LineHeight(style) : static_cast<float>(TTF_FontLineSkip(font));
}

// The caller owns the returned surface and must free it with SDL_FreeSurface.
SDL_Surface* TowerSdlFonts::RenderWhite(std::string_view text, const TowerTextStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || text.empty()) {
        return nullptr;
    }
    const std::string copy(text);
    return TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
}
