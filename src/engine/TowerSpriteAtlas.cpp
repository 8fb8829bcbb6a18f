/*
 * Parses the JSON index of a sprite atlas and looks sprites up in it. Parse checks the header
 * values, then collects the page file names, then has ReadSprite check each entry against the
 * number of pages, so pages must be read before sprites. The first problem found ends the parse
 * with a message, and no partly filled atlas is returned. Lookups go by name, with the folder as
 * an additional check on the result.
 */
#include "engine/TowerSpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

// Reads one sprite entry; an empty string when it is sound, else what is wrong.
std::string ReadSprite(const std::string& name, const Json& entry, std::size_t pageCount,
                       TowerSpriteInfo& out) {
    if (!entry.is_object()) {
        return "sprite \"" + name + "\" is not an object";
    }
    out.name = name;
    out.folder = entry.value("folder", std::string());
    out.page = entry.value("page", 0);
    // Missing coordinates get values that the range check below rejects, so x, y, w and h are
    // required, while a missing page means page 0.
    out.x = entry.value("x", -1);
    out.y = entry.value("y", -1);
    out.w = entry.value("w", 0);
    out.h = entry.value("h", 0);
    // TowerSpriteLibrary indexes its textures with this number without another check, so it must
    // lie within the page list: with two pages, 0 and 1 pass.
    if (out.page < 0 || static_cast<std::size_t>(out.page) >= pageCount) {
        return "sprite \"" + name + "\" names page " + std::to_string(out.page) + " of " +
               std::to_string(pageCount);
    }
    if (out.x < 0 || out.y < 0 || out.w <= 0 || out.h <= 0) {
        return "sprite \"" + name + "\" has no valid x, y, w, h";
    }
    if (entry.contains("pivot")) {
        const Json& pivot = entry["pivot"];
        if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number()) {
            return "sprite \"" + name + "\" has a pivot that is not two numbers";
        }
        out.pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
    }
    out.isOpaque = entry.value("opaque", false);
    if (entry.contains("slice")) {
        const Json& slice = entry["slice"];
        if (!slice.is_array() || slice.size() != 4) {
            return "sprite \"" + name + "\" has a slice that is not four numbers";
        }
        std::array<int, 4> borders{};
        for (std::size_t i = 0; i < 4; ++i) {
            // The type test comes first, so get<int> is not reached with a fraction such as 2.5,
            // which it would truncate.
            if (!slice[i].is_number_integer() || slice[i].get<int>() < 0) {
                return "sprite \"" + name + "\" has a negative or fractional slice border";
            }
            borders[i] = slice[i].get<int>();
        }
        // Opposite borders may meet but not overlap: with w = 32, left 10 and right 22 pass, while
        // right 23 fails.
        if (borders[0] + borders[2] > out.w || borders[1] + borders[3] > out.h) {
            return "sprite \"" + name + "\" has slice borders wider than the sprite";
        }
        out.slice = borders;
    }
    return {};
}
}  // namespace

std::variant<TowerSpriteAtlas, std::string> TowerSpriteAtlas::Parse(std::string_view json) {
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::string("the atlas index is not a JSON object");
    }
    // A missing format reads as 0 and is rejected too.
    if (root.value("format", 0) != 1) {
        return std::string("the atlas index has an unknown format (expected 1)");
    }
    TowerSpriteAtlas atlas;
    atlas.scale = root.value("scale", 1);
    // The default grows with the scale, 64 at scale 2, so art drawn with twice the pixels keeps
    // its size in world units.
    atlas.pixelsPerUnit = root.value("pixelsPerUnit", 32.0f * static_cast<float>(atlas.scale));
    if (atlas.scale <= 0 || atlas.pixelsPerUnit <= 0.0f) {
        return std::string("the atlas index has a scale or pixelsPerUnit that is not positive");
    }
    if (!root.contains("pages") || !root["pages"].is_array()) {
        return std::string("the atlas index has no list of pages");
    }
    for (const auto& page : root["pages"]) {
        if (!page.is_string()) {
            return std::string("a page of the atlas index is not a file name");
        }
        atlas.pageFiles.push_back(page.get<std::string>());
    }
    if (!root.contains("sprites") || !root["sprites"].is_object()) {
        return std::string("the atlas index has no sprites object");
    }
    for (const auto& [name, entry] : root["sprites"].items()) {
        TowerSpriteInfo info;
        const std::string error = ReadSprite(name, entry, atlas.pageFiles.size(), info);
        if (!error.empty()) {
            return error;
        }
        atlas.sprites.emplace(name, std::move(info));
    }
    return atlas;
}

const TowerSpriteInfo* TowerSpriteAtlas::Find(std::string_view folder, std::string_view name) const {
    const TowerSpriteInfo* info = Find(name);
    if (info == nullptr || info->folder != folder) {
        return nullptr;
    }
    return info;
}

const TowerSpriteInfo* TowerSpriteAtlas::Find(std::string_view name) const {
    // The map has no lookup by string_view, hence the string copy. The returned pointer refers to
    // the map's own entry and is valid only as long as that entry.
    const auto it = sprites.find(std::string(name));
    return it == sprites.end() ? nullptr : &it->second;
}
