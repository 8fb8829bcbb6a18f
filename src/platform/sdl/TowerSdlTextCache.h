#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/TowerTextStyle.h"

struct SDL_Renderer;
struct SDL_Texture;
class TowerSdlFonts;

// Rendered lines of text kept as textures, white, coloured at draw time; the least recently used
// go when more than the limit are held.
class TowerSdlTextCache {
  public:
    static constexpr std::size_t DEFAULT_LIMIT = 512;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };

    TowerSdlTextCache(SDL_Renderer* renderer, TowerSdlFonts& fonts, std::size_t limit = DEFAULT_LIMIT);
    ~TowerSdlTextCache();
    TowerSdlTextCache(const TowerSdlTextCache&) = delete;
    TowerSdlTextCache& operator=(const TowerSdlTextCache&) = delete;

    // The texture of a line; an entry without texture when it cannot be rendered.
    Entry Get(std::string_view text, const TowerTextStyle& style);
    std::size_t Size() const { return entries.size(); }
    // Lines rendered so far (cache misses).
    std::uint64_t RenderCount() const { return renderCount; }

  private:
    struct Slot {
        Entry entry;
        std::list<std::string>::iterator age;
    };
    static std::string Key(std::string_view text, const TowerTextStyle& style);

    SDL_Renderer* renderer;
    TowerSdlFonts& fonts;
    std::size_t limit;
    std::unordered_map<std::string, Slot> entries;
    // Most recently used first.
    std::list<std::string> ages;
    std::uint64_t renderCount = 0;
};
