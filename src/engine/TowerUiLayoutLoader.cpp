/*
 * Parses a layout into a JSON tree and builds elements from it recursively. The read helpers
 * return the given fallback when a key is absent and throw ReadError when its value is unusable,
 * so defaults set in the element types survive unless the file overrides them. Load collects the
 * finished trees in local lists, hands them to the canvas once all have been read, and turns a
 * ReadError into the returned message. Keys that the code does not ask for are ignored.
 */
#include "engine/TowerUiLayoutLoader.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/TowerUiCanvas.h"

namespace {
using Json = nlohmann::json;

// Thrown by the read helpers at any depth and caught in Load, which spares the recursive readers
// from passing errors up by hand.
struct ReadError {
    std::string message;
};

// A top-level name gets no leading slash, so paths in messages look like those of
// TowerUiElement::Path.
std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

TowerVec2 ReadVec2(const Json& j, const char* key, TowerVec2 fallback, const std::string& path) {
    if (!j.contains(key)) {
        return fallback;
    }
    // Indexing a const JSON object with a missing key is undefined behaviour, so the contains
    // check has to come first.
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw ReadError{path + ": \"" + key + "\" is not two numbers"};
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

// A value that is not a string and a string that FromHex rejects both end as an empty optional,
// and so share one message.
TowerColor ReadColor(const Json& j, const char* key, TowerColor fallback, const std::string& path) {
    if (!j.contains(key)) {
        return fallback;
    }
    const auto color = j[key].is_string() ? TowerColor::FromHex(j[key].get<std::string>()) : std::nullopt;
    if (!color) {
        throw ReadError{path + ": \"" + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
    }
    return *color;
}

// A key that is present with the value null does not count as absent: the conversion throws and
// the file is refused instead of taking the fallback.
template <typename T>
T Read(const Json& j, const char* key, T fallback, const std::string& path) {
    if (!j.contains(key)) {
        return fallback;
    }
    try {
        return j[key].get<T>();
    } catch (const Json::exception&) {
        throw ReadError{path + ": \"" + key + "\" has the wrong type"};
    }
}

// "folder/name" → folder, name; a name without a folder keeps the folder empty (found by name alone).
std::pair<std::string, std::string> SplitSprite(const std::string& sprite) {
    // The last slash splits, so "ui/icons/gold" gives the folder "ui/icons" and the name "gold".
    const std::size_t slash = sprite.rfind('/');
    if (slash == std::string::npos) {
        return {"", sprite};
    }
    return {sprite.substr(0, slash), sprite.substr(slash + 1)};
}

// An unknown type is an error, while a missing one never gets here as such, because ReadElement
// passes "container" for it.
TowerUiElementKind ReadKind(const std::string& type, const std::string& path) {
    static const std::map<std::string, TowerUiElementKind, std::less<>> kinds = {
        {"container", TowerUiElementKind::CONTAINER}, {"rect", TowerUiElementKind::RECT},
        {"image", TowerUiElementKind::IMAGE},         {"text", TowerUiElementKind::TEXT},
        {"button", TowerUiElementKind::BUTTON},       {"toggle", TowerUiElementKind::TOGGLE},
        {"scroll", TowerUiElementKind::SCROLL_VIEW},
    };
    const auto it = kinds.find(type);
    if (it == kinds.end()) {
        throw ReadError{path + ": unknown type \"" + type + "\""};
    }
    return it->second;
}

// Sets both anchors and the pivot together, so that offset is measured from the matching edge or
// corner. With "top-right" and an offset of [-10, 10], the element's top-right corner sits 10
// units in from the parent's right edge and 10 below its top.
void ReadAnchorName(const std::string& anchor, TowerUiElement& e, const std::string& path) {
    struct Preset {
        TowerVec2 min, max, pivot;
    };
    // The stretch presets put the two anchors apart, and size then adds to the span between them:
    // "stretch" with a size of [-20, -20] leaves a margin of 10 on all sides. The preset does not
    // touch size, so without that key the element's default size is added.
    static const std::map<std::string, Preset, std::less<>> presets = {
        {"top-left", {{0, 0}, {0, 0}, {0, 0}}},
        {"top", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
        {"top-right", {{1, 0}, {1, 0}, {1, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
        {"bottom-left", {{0, 1}, {0, 1}, {0, 1}}},
        {"bottom", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
        {"bottom-right", {{1, 1}, {1, 1}, {1, 1}}},
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
        {"top-stretch", {{0, 0}, {1, 0}, {0.5f, 0}}},
        {"bottom-stretch", {{0, 1}, {1, 1}, {0.5f, 1}}},
        {"left-stretch", {{0, 0}, {0, 1}, {0, 0.5f}}},
        {"right-stretch", {{1, 0}, {1, 1}, {1, 0.5f}}},
    };
    const auto it = presets.find(anchor);
    if (it == presets.end()) {
        throw ReadError{path + ": unknown anchor \"" + anchor + "\""};
    }
    e.anchorMin = it->second.min;
    e.anchorMax = it->second.max;
    e.pivot = it->second.pivot;
}

// Fields are set only for keys that are present. An unset colour or sprite tells the painter to
// keep what the element itself shows.
TowerUiButtonLook ReadLook(const Json& j, const char* key, const std::string& path) {
    TowerUiButtonLook look;
    if (!j.contains(key)) {
        return look;
    }
    const Json& l = j[key];
    if (!l.is_object()) {
        throw ReadError{path + ": \"" + key + "\" is not an object"};
    }
    if (l.contains("color")) {
        look.color = ReadColor(l, "color", TOWER_COLOR_WHITE, path);
    }
    if (l.contains("sprite")) {
        // A sprite without a folder still sets the folder, to an empty string, so the painter does
        // not borrow the folder of the element's image.
        const auto [folder, name] = SplitSprite(Read<std::string>(l, "sprite", "", path));
        look.folder = folder;
        look.spriteName = name;
    }
    return look;
}

// Gives the share of the free space that goes before the text: 0 at the left or top, 0.5 in the
// middle, 1 at the right or bottom. Words of both axes are accepted for either key.
float ReadAlign(const Json& j, const char* key, float fallback, const std::string& path) {
    if (!j.contains(key)) {
        return fallback;
    }
    const std::string value = Read<std::string>(j, key, "", path);
    if (value == "left" || value == "top") {
        return 0.0f;
    }
    if (value == "center" || value == "middle") {
        return 0.5f;
    }
    if (value == "right" || value == "bottom") {
        return 1.0f;
    }
    throw ReadError{path + ": unknown alignment \"" + value + "\""};
}

// Builds one element and, through recursion, its subtree. The order matters: the constructor
// creates the parts belonging to the kind, the anchor preset comes before the single anchor keys,
// and the image is read before the button that may copy its sprite.
std::unique_ptr<TowerUiElement> ReadElement(const Json& j, const std::string& parentPath) {
    if (!j.is_object()) {
        throw ReadError{(parentPath.empty() ? std::string("(root)") : parentPath) +
                        ": an element is not an object"};
    }
    // The name is read first because later messages include it; an error in the name itself can
    // only be reported under the parent's path.
    const std::string name = Read<std::string>(j, "name", "", parentPath);
    const std::string path = Join(parentPath, name.empty() ? "(unnamed)" : name);
    // FindPath splits at '/', so an element with a slash in its name could never be found by path.
    if (name.find('/') != std::string::npos) {
        throw ReadError{path + ": a name may not contain '/'"};
    }
    auto e = std::make_unique<TowerUiElement>(
        name, ReadKind(Read<std::string>(j, "type", "container", path), path));
    if (j.contains("anchor")) {
        ReadAnchorName(Read<std::string>(j, "anchor", "", path), *e, path);
    }
    // The current values serve as fallbacks, so single keys refine a preset: "anchor": "top" with
    // "pivot": [0.5, 1] keeps the top anchors and changes just the pivot.
    e->anchorMin = ReadVec2(j, "anchorMin", e->anchorMin, path);
    e->anchorMax = ReadVec2(j, "anchorMax", e->anchorMax, path);
    e->pivot = ReadVec2(j, "pivot", e->pivot, path);
    e->offset = ReadVec2(j, "offset", e->offset, path);
    e->size = ReadVec2(j, "size", e->size, path);
    e->isVisible = Read<bool>(j, "visible", true, path);
    e->alpha = Read<float>(j, "alpha", 1.0f, path);
    e->clipsChildren = Read<bool>(j, "clip", false, path);
    // Left unset when the key is absent, so that BlocksPointer falls back to the default for the
    // kind.
    if (j.contains("blocksPointer")) {
        e->blocksPointer = Read<bool>(j, "blocksPointer", true, path);
    }
    // Looks are not tied to the kind: a button or container with a "color" gets a rectangle too.
    // An "outlineWidth" alone does not create one.
    if (j.contains("color") || j.contains("radius") || j.contains("outlineColor") || e->rect) {
        TowerUiRectLook look = e->rect.value_or(TowerUiRectLook{});
        look.color = ReadColor(j, "color", look.color, path);
        look.radius = Read<float>(j, "radius", look.radius, path);
        look.outlineColor = ReadColor(j, "outlineColor", look.outlineColor, path);
        // Naming an outline colour is enough to get an outline 1 unit wide; without the colour the
        // width defaults to 0 and the painter draws none.
        look.outlineWidth = Read<float>(j, "outlineWidth", j.contains("outlineColor") ? 1.0f : 0.0f, path);
        e->rect = look;
    }
    if (j.contains("sprite") || e->image) {
        TowerUiImageLook look = e->image.value_or(TowerUiImageLook{});
        const auto [folder, spriteName] = SplitSprite(Read<std::string>(j, "sprite", "", path));
        // SetSprite also resets the resolved generation, so the painter looks the sprite up again
        // instead of using an old reference.
        look.SetSprite(folder, spriteName);
        look.tint = ReadColor(j, "tint", look.tint, path);
        const std::string fill = Read<std::string>(j, "fill", "none", path);
        if (fill == "horizontal") {
            look.fillMethod = TowerFillMethod::HORIZONTAL;
        } else if (fill == "radial") {
            look.fillMethod = TowerFillMethod::RADIAL;
        } else if (fill != "none") {
            throw ReadError{path + ": unknown fill \"" + fill + "\""};
        }
        look.fillAmount = Read<float>(j, "fillAmount", 1.0f, path);
        look.isSliced = Read<bool>(j, "sliced", false, path);
        e->image = look;
    }
    if (j.contains("text") || j.contains("textKey") || e->text) {
        TowerUiTextLook look = e->text.value_or(TowerUiTextLook{});
        look.text = Read<std::string>(j, "text", "", path);
        look.textKey = Read<std::string>(j, "textKey", "", path);
        look.fontSize = Read<float>(j, "fontSize", look.fontSize, path);
        look.isBold = Read<bool>(j, "bold", false, path);
        look.color = ReadColor(j, "textColor", look.color, path);
        look.alignX = ReadAlign(j, "align", look.alignX, path);
        look.alignY = ReadAlign(j, "valign", look.alignY, path);
        look.isWrapping = Read<bool>(j, "wrap", false, path);
        e->text = look;
    }
    // Applies only to elements of the button kind, since nothing here creates the part for others;
    // the same holds for toggle and scroll below.
    if (e->button && j.contains("button")) {
        const Json& b = j["button"];
        e->button->isEnabled = Read<bool>(b, "enabled", true, path);
        e->button->eventName = Read<std::string>(b, "event", "", path);
        e->button->normal = ReadLook(b, "normal", path);
        e->button->pressed = ReadLook(b, "pressed", path);
        e->button->disabled = ReadLook(b, "disabled", path);
        // A pressed or disabled picture is drawn in place of the element's own, which must come back.
        TowerUiButtonLook& normal = e->button->normal;
        const bool hasStateSprite = e->button->pressed.spriteName || e->button->disabled.spriteName;
        // DrawImage writes the state's sprite into the image itself. With an image "up", a pressed
        // sprite "down" and no normal sprite, "down" would stay after the release; copying "up"
        // into the normal look brings it back.
        if (e->image && hasStateSprite && !normal.spriteName) {
            normal.folder = e->image->folder;
            normal.spriteName = e->image->spriteName;
        }
    }
    if (e->toggle && j.contains("toggle")) {
        const Json& t = j["toggle"];
        e->toggle->isOn = Read<bool>(t, "on", false, path);
        e->toggle->isEnabled = Read<bool>(t, "enabled", true, path);
        e->toggle->eventName = Read<std::string>(t, "event", "", path);
        // The looks are called "onLook" and "offLook" because "on" already holds the starting
        // state.
        e->toggle->on = ReadLook(t, "onLook", path);
        e->toggle->off = ReadLook(t, "offLook", path);
    }
    if (e->scroll && j.contains("scroll")) {
        const Json& s = j["scroll"];
        e->scroll->isVertical = Read<bool>(s, "vertical", true, path);
        e->scroll->isHorizontal = Read<bool>(s, "horizontal", false, path);
        // The fallbacks are the defaults of TowerUiScroll, so a file names these paths only when
        // its tree differs from them.
        e->scroll->viewportPath = Read<std::string>(s, "viewport", e->scroll->viewportPath, path);
        e->scroll->contentPath = Read<std::string>(s, "content", e->scroll->contentPath, path);
        e->scroll->decelerationRate = Read<float>(s, "deceleration", e->scroll->decelerationRate, path);
    }
    // Any kind may carry a stack; without a direction it runs vertically.
    if (j.contains("stack")) {
        const Json& s = j["stack"];
        TowerUiStack stack;
        const std::string direction = Read<std::string>(s, "direction", "vertical", path);
        if (direction != "vertical" && direction != "horizontal") {
            throw ReadError{path + ": unknown stack direction \"" + direction + "\""};
        }
        stack.isVertical = direction == "vertical";
        stack.spacing = Read<float>(s, "spacing", 0.0f, path);
        stack.padding = Read<float>(s, "padding", 0.0f, path);
        stack.fitsContent = Read<bool>(s, "fit", false, path);
        e->stack = stack;
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            throw ReadError{path + ": \"children\" is not a list"};
        }
        // File order becomes child order, which is also drawing order: later siblings are painted
        // over earlier ones. Passing the path down lets an error deep in the tree name its full
        // place, such as "A/B/C".
        for (const auto& child : j["children"]) {
            e->AddChild(ReadElement(child, path));
        }
    }
    return e;
}
}  // namespace

std::string TowerUiLayoutLoader::Load(std::string_view json, TowerUiCanvas& canvas) {
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // turns into a message.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return "the layout file is not a JSON object";
    }
    try {
        // Without the key, the canvas keeps its current resolution.
        canvas.SetReferenceResolution(
            ReadVec2(root, "referenceResolution", canvas.ReferenceResolution(), "(root)"));
        // These lists own the trees until the end, so a return or throw on the way frees whatever
        // was built.
        std::vector<std::unique_ptr<TowerUiElement>> elements;
        if (root.contains("elements")) {
            if (!root["elements"].is_array()) {
                return "(root): \"elements\" is not a list";
            }
            for (const auto& element : root["elements"]) {
                elements.push_back(ReadElement(element, ""));
            }
        }
        std::vector<std::pair<std::string, std::unique_ptr<TowerUiElement>>> templates;
        if (root.contains("templates")) {
            if (!root["templates"].is_object()) {
                return "(root): \"templates\" is not an object";
            }
            for (const auto& [name, element] : root["templates"].items()) {
                // The bracketed prefix tells template errors from those of screen elements: an
                // element Icon in template Row is reported as "(template Row)/Icon".
                auto e = ReadElement(element, "(template " + name + ")");
                templates.emplace_back(name, std::move(e));
            }
        }
        // Nothing is added unless the whole file reads.
        for (auto& e : elements) {
            canvas.Root().AddChild(std::move(e));
        }
        for (auto& [name, e] : templates) {
            canvas.AddTemplate(name, std::move(e));
        }
    } catch (const ReadError& error) {
        return error.message;
    }
    return {};
}
