/*
 * Keeps a texture for each distinct line of text and style, so that a line is rendered once while
 * it stays in use. entries finds a line by key, and ages holds the same keys by last use; each
 * slot points to its place in that list, so both must change together.
 */
#include "platform/sdl/TowerSdlTextCache.h"

#include <SDL.h>

#include "platform/sdl/TowerSdlFonts.h"

// A limit of 0 becomes 1, since Get always stores the line it returns.
TowerSdlTextCache::TowerSdlTextCache(SDL_Renderer* r, TowerSdlFonts& f, std::size_t l)
    : renderer(r), fonts(f), limit(l == 0 ? 1 : l) {}

TowerSdlTextCache::~TowerSdlTextCache() {
    for (auto& [key, slot] : entries) {
        if (slot.entry.texture != nullptr) {
            SDL_DestroyTexture(slot.entry.texture);
        }
    }
}

std::string TowerSdlTextCache::Key(std::string_view text, const TowerTextStyle& style) {
    // The text comes last, so a '|' inside it cannot be confused with the separator, which is
    // always the first one.
    std::string key = std::to_string(style.pixelSize);
    key += style.isBold ? 'b' : 'r';
    key += '|';
    key += text;
    return key;
}

TowerSdlTextCache::Entry TowerSdlTextCache::Get(std::string_view text, const TowerTextStyle& style) {
    std::string key = Key(text, style);
    if (const auto it = entries.find(key); it != entries.end()) {
        // splice moves the node without invalidating the iterator kept in the slot.
        ages.splice(ages.begin(), ages, it->second.age);
        return it->second.entry;
    }
    Entry entry;
    if (SDL_Surface* surface = fonts.RenderWhite(text, style)) {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Failed renderings count as well, and are cached below as entries without texture.
    ++renderCount;
    // Room is made before the insertion, so the limit is never exceeded. Eviction destroys the
    // texture, so a returned Entry is good only until a later Get.
    while (entries.size() >= limit && !ages.empty()) {
        const auto oldest = entries.find(ages.back());
        if (oldest->second.entry.texture != nullptr) {
            SDL_DestroyTexture(oldest->second.entry.texture);
        }
        entries.erase(oldest);
        ages.pop_back();
    }
    ages.push_front(key);
    entries.emplace(std::move(key), Slot{entry, ages.begin()});
    return entry;
}
