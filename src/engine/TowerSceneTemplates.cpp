/*
 * Turns JSON descriptions of object trees into prototype nodes and stamps copies of those trees
 * into a scene on request. AddFromJson has Node::Read build each tree recursively, then merges the
 * results into the map of templates by name. Instantiate finds a prototype by name and walks it,
 * creating one scene object per node, parents before children. The prototypes are left unchanged
 * by this, so a template can be used repeatedly, and replacing one leaves the objects made from it
 * earlier as they are.
 */
#include "engine/TowerSceneTemplates.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace {
using Json = nlohmann::json;

// A missing key counts as success and leaves out alone, so the default already in the caller's
// field stays in force, such as a scale of 1, 1. A key that is present with the wrong shape sets
// error and returns false.
bool ReadVec2(const Json& object, const char* key, TowerVec2& out, std::string& error) {
    if (!object.contains(key)) {
        return true;
    }
    const Json& v = object[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error = std::string("\"") + key + "\" is not two numbers";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadColor(const Json& object, const char* key, TowerColor& out, std::string& error) {
    if (!object.contains(key)) {
        return true;
    }
    // A value that is not a string becomes nullopt here, so it ends in the same error as text that
    // FromHex cannot read.
    const auto color =
        object[key].is_string() ? TowerColor::FromHex(object[key].get<std::string>()) : std::nullopt;
    if (!color) {
        error = std::string("\"") + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    out = *color;
    return true;
}
}  // namespace

struct TowerSceneTemplates::Node {
    TowerSceneObject object;
    std::vector<std::unique_ptr<Node>> children;

    static std::unique_ptr<Node> Read(const Json& json, std::string name, std::string& error) {
        if (!json.is_object()) {
            error = "\"" + name + "\" is not an object";
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        TowerSceneObject& o = node->object;
        o.name = json.value("name", name);
        if (!ReadVec2(json, "position", o.localPosition, error) ||
            !ReadVec2(json, "scale", o.localScale, error)) {
            return nullptr;
        }
        o.depth = json.value("depth", 0);
        o.isVisible = json.value("visible", true);
        if (json.contains("sprite")) {
            const Json& s = json["sprite"];
            TowerSceneSprite sprite;
            sprite.folder = s.value("folder", std::string());
            sprite.name = s.value("name", std::string());
            sprite.isFlippedX = s.value("flipX", false);
            sprite.isFlippedY = s.value("flipY", false);
            sprite.tiledLength = s.value("tiledLength", 0.0f);
            if (!ReadColor(s, "color", sprite.color, error) || !ReadVec2(s, "size", sprite.size, error)) {
                return nullptr;
            }
            o.sprite = sprite;
        }
        if (json.contains("text")) {
            const Json& t = json["text"];
            TowerSceneText text;
            text.text = t.value("text", std::string());
            text.worldHeight = t.value("worldHeight", text.worldHeight);
            text.isBold = t.value("bold", false);
            text.alignX = t.value("alignX", 0.5f);
            if (!ReadColor(t, "color", text.color, error)) {
                return nullptr;
            }
            o.text = text;
        }
        if (json.contains("collider")) {
            const Json& c = json["collider"];
            if (!c.is_array() || c.size() != 4 ||
                !std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number(); })) {
                error = "\"collider\" of \"" + name + "\" is not four numbers";
                return nullptr;
            }
            o.collider =
                TowerRect{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
        }
        if (json.contains("children")) {
            for (const auto& child : json["children"]) {
                auto childNode =
                    Read(child, child.is_object() ? child.value("name", std::string()) : "", error);
                // A bad child returns null through every level above it, with its error text
                // unchanged, so the whole template is given up.
                if (!childNode) {
                    return nullptr;
                }
                node->children.push_back(std::move(childNode));
            }
        }
        return node;
    }

    TowerSceneHandle Instantiate(TowerScene& scene, TowerSceneHandle parent,
                                 std::string_view templateName) const {
        const TowerSceneHandle handle = scene.Create(object.name, parent);
        TowerSceneObject* o = scene.Find(handle);
        // The copy below overwrites the whole object, including the parent and serial it got from
        // the scene, so both are saved first and put back afterwards. Without that the object
        // would lose its parent link and its place among equal depths.
        const TowerSceneHandle keepParent = o->parent;
        const std::uint64_t serial = o->serial;
        *o = object;
        o->parent = keepParent;
        o->serial = serial;
        o->children.clear();
        o->templateName = std::string(templateName);
        // Children are linked through the handle, and o is not used again once more objects are
        // being created. They get the same templateName, so the whole tree carries the name of its
        // root template.
        for (const auto& child : children) {
            child->Instantiate(scene, handle, templateName);
        }
        return handle;
    }
};

// Defaulted here, where Node is complete: the header only declares it, and unique_ptr needs the
// full type to delete one.
TowerSceneTemplates::TowerSceneTemplates() = default;
TowerSceneTemplates::~TowerSceneTemplates() = default;
TowerSceneTemplates::TowerSceneTemplates(TowerSceneTemplates&&) noexcept = default;
TowerSceneTemplates& TowerSceneTemplates::operator=(TowerSceneTemplates&&) noexcept = default;

std::string TowerSceneTemplates::AddFromJson(std::string_view json) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("templates") ||
        !root["templates"].is_object()) {
        return "the templates file is not a JSON object with a \"templates\" object";
    }
    // Trees gather in a separate map first, so an error in one template returns before the stored
    // set has changed.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> read;
    for (const auto& [name, entry] : root["templates"].items()) {
        std::string error;
        auto node = Node::Read(entry, name, error);
        if (!node) {
            return "template \"" + name + "\": " + error;
        }
        // The key wins over a "name" entry in the root object; children keep their own names.
        node->object.name = name;
        read[name] = std::move(node);
    }
    for (auto& [name, node] : read) {
        // A name that is already stored gets the new tree, and its old tree is freed.
        templates[name] = std::move(node);
    }
    return {};
}

bool TowerSceneTemplates::Has(std::string_view name) const {
    return templates.find(name) != templates.end();
}

TowerSceneHandle TowerSceneTemplates::Instantiate(TowerScene& scene, std::string_view templateName,
                                                  TowerSceneHandle parent) const {
    const auto it = templates.find(templateName);
    if (it == templates.end()) {
        return {};
    }
    return it->second->Instantiate(scene, parent, templateName);
}
