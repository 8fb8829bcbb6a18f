/*
 * Loads one scale of a sprite atlas with its page textures and hands out references to sprites by
 * name. LoadScale replaces the current atlas only once the new index has parsed. Both Resolve
 * forms find an entry and pass it to MakeRef, which adds the page texture and reports what cannot
 * be drawn. References point into the loaded atlas, so a new load makes earlier ones outdated,
 * which callers can detect by the generation count.
 */
#include "engine/TowerSpriteLibrary.h"

#include "engine/TowerRenderer.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

TowerSpriteLibrary::TowerSpriteLibrary(ITowerRenderer& r, ITowerDebugLog& l) : renderer(r), log(l) {}

int TowerSpriteLibrary::ChooseScale(float screenPixelsPerReferencePixel) {
    return screenPixelsPerReferencePixel > 1.5f ? 2 : 1;
}

bool TowerSpriteLibrary::Load(ITowerResourceStore& resources, std::string_view folder, int preferredScale) {
    const int other = preferredScale == 2 ? 1 : 2;
    if (LoadScale(resources, folder, preferredScale) || LoadScale(resources, folder, other)) {
        return true;
    }
    log.Log("Sprites: no atlas could be loaded from \"" + std::string(folder) + "\"");
    return false;
}

bool TowerSpriteLibrary::LoadScale(ITowerResourceStore& resources, std::string_view folder, int scale) {
    const std::string prefix = std::string(folder) + "/";
    const std::string indexName = "sprites@" + std::to_string(scale) + "x.json";
    const auto indexBytes = resources.LoadBinary(prefix + indexName);
    // A missing index is not logged here: Load goes on to the other scale and logs only if both
    // fail.
    if (!indexBytes) {
        return false;
    }
    auto parsed = TowerSpriteAtlas::Parse(
        std::string_view(reinterpret_cast<const char*>(indexBytes->data()), indexBytes->size()));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        log.Log("Sprites: " + indexName + ": " + *error);
        return false;
    }
    TowerSpriteAtlas loaded = std::get<TowerSpriteAtlas>(std::move(parsed));
    std::vector<int> textures;
    for (const auto& page : loaded.PageFiles()) {
        const auto pageBytes = resources.LoadBinary(prefix + page);
        // Every page gets its mirrored copy now: a flipped draw is then a plain copy.
        const int texture = pageBytes ? renderer.LoadTexture(*pageBytes, true) : -1;
        if (texture < 0) {
            log.Log("Sprites: page \"" + page + "\" of " + indexName + " could not be loaded");
        }
        // A failed page keeps its slot as -1, so later pages still match their page numbers. The
        // load still succeeds, and only sprites on that page resolve as invalid.
        textures.push_back(texture);
    }
    atlas = std::move(loaded);
    pageTextures = std::move(textures);
    ++generation;
    return true;
}

TowerSpriteRef TowerSpriteLibrary::Resolve(std::string_view folder, std::string_view name) {
    return MakeRef(atlas ? atlas->Find(folder, name) : nullptr, folder, name);
}

TowerSpriteRef TowerSpriteLibrary::Resolve(std::string_view name) {
    const TowerSpriteInfo* info = atlas ? atlas->Find(name) : nullptr;
    // A name that is not found has no known folder, so it is reported under the key "/name".
    return MakeRef(info, info != nullptr ? std::string_view(info->folder) : std::string_view(), name);
}

TowerSpriteRef TowerSpriteLibrary::MakeRef(const TowerSpriteInfo* info, std::string_view folder,
                                           std::string_view name) {
    TowerSpriteRef ref;
    if (info != nullptr) {
        ref.info = info;
        // In range because Parse checked the page number and LoadScale stored one texture slot per
        // page.
        ref.texture = pageTextures[static_cast<std::size_t>(info->page)];
        ref.pixelsPerUnit = atlas->PixelsPerUnit();
        ref.scale = atlas->Scale();
    }
    // Covers both an unknown name and a known sprite whose page failed to load. In the second case
    // info is still set, so WorldSize gives the sprite's real size instead of 1 by 1.
    if (!ref.IsValid() && atlas.has_value()) {
        std::string key = std::string(folder) + "/" + std::string(name);
        if (!reportedMissing.contains(key)) {
            log.Log("Sprites: missing sprite \"" + key + "\", drawn magenta");
            reportedMissing.insert(std::move(key));
        }
    }
    return ref;
}
