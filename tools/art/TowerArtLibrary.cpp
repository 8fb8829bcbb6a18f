/*
 * Stores the definitions and turns sprite templates into concrete, named instances. Parts and
 * templates are added first; Finish then expands the templates, and only after it do the sprite
 * lists and FindInstance have anything to give. Instances point to their templates, which the
 * library owns through unique_ptr, so those addresses stay valid while the list of templates
 * grows.
 */
#include "TowerArtLibrary.h"

#include <algorithm>

#include "TowerArtError.h"

namespace {
std::string Where(const TowerArtSpriteDef& def) {
    return def.file + ":" + std::to_string(def.line);
}

// Handles one loop per level of recursion, the last loop varying fastest: "gem_{c}_{s}" with c =
// red, blue and s = up, down gives gem_red_up, gem_red_down, gem_blue_up, gem_blue_down. A
// template without loops gives one instance, a loop without values none.
void Expand(const TowerArtSpriteDef& def, std::size_t loopIndex, TowerArtSpriteInstance current,
            std::vector<TowerArtSpriteInstance>& out) {
    if (loopIndex == def.loops.size()) {
        out.push_back(std::move(current));
        return;
    }
    const TowerArtSpriteDef::Loop& loop = def.loops[loopIndex];
    const std::string marker = "{" + loop.variable + "}";
    for (const TowerArtValue& value : loop.values) {
        TowerArtSpriteInstance next = current;
        std::size_t at = 0;
        while ((at = next.name.find(marker, at)) != std::string::npos) {
            next.name.replace(at, marker.size(), value.AsText());
        }
        // The value is kept as well as put into the name, because the painter hands it to the body
        // as a variable.
        next.loopValues.emplace_back(loop.variable, value);
        Expand(def, loopIndex + 1, std::move(next), out);
    }
}
}  // namespace

void TowerArtLibrary::AddPart(TowerArtPart part) {
    const auto it = parts.find(part.name);
    if (it != parts.end()) {
        throw TowerArtError(part.file + ":" + std::to_string(part.line) + ": part '" + part.name +
                                "' is already defined at " + it->second.file + ":" +
                                std::to_string(it->second.line),
                            true);
    }
    // The key is copied out first, so it does not depend on a part that is being moved from.
    const std::string name = part.name;
    parts.emplace(name, std::move(part));
}

void TowerArtLibrary::AddSprite(std::unique_ptr<TowerArtSpriteDef> def) {
    defs.push_back(std::move(def));
}

// Rebuilds everything from the templates, so it can run again after more were added; instance
// pointers from before are then invalid.
void TowerArtLibrary::Finish() {
    sprites.clear();
    mocks.clear();
    instanceIndex.clear();
    // Sprites and mocks share this map, so neither may take the other's name and one index can
    // serve both.
    std::map<std::string, const TowerArtSpriteDef*> owner;
    for (const auto& def : defs) {
        std::vector<TowerArtSpriteInstance> expanded;
        Expand(*def, 0, TowerArtSpriteInstance{def->nameTemplate, def.get(), {}}, expanded);
        for (TowerArtSpriteInstance& instance : expanded) {
            // A failed emplace leaves the first owner in place, which gives the message its second
            // position.
            const auto [it, isNew] = owner.emplace(instance.name, def.get());
            if (!isNew) {
                throw TowerArtError(Where(*def) + ": sprite '" + instance.name + "' is already defined at " +
                                        Where(*it->second) + " (names are unique across folders)",
                                    true);
            }
            (def->isMock ? mocks : sprites).push_back(std::move(instance));
        }
    }
    const auto byName = [](const TowerArtSpriteInstance& a, const TowerArtSpriteInstance& b) {
        return a.name < b.name;
    };
    std::sort(sprites.begin(), sprites.end(), byName);
    std::sort(mocks.begin(), mocks.end(), byName);
    // The index stores positions, so it can only be filled after sorting.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        instanceIndex[sprites[i].name] = {false, i};
    }
    for (std::size_t i = 0; i < mocks.size(); ++i) {
        instanceIndex[mocks[i].name] = {true, i};
    }
}

const TowerArtPart* TowerArtLibrary::FindPart(const std::string& name) const {
    const auto it = parts.find(name);
    return it == parts.end() ? nullptr : &it->second;
}

const TowerArtSpriteInstance* TowerArtLibrary::FindInstance(const std::string& name) const {
    const auto it = instanceIndex.find(name);
    if (it == instanceIndex.end()) {
        return nullptr;
    }
    return it->second.first ? &mocks[it->second.second] : &sprites[it->second.second];
}
