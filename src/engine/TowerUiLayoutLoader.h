#pragma once

#include <string>
#include <string_view>

class TowerUiCanvas;

// Reads a screen layout file (assets/ui/NAME.json) into a canvas:
// {"referenceResolution": [540, 960], "elements": [ELEMENT, ...], "templates": {"NAME": ELEMENT}}
// ELEMENT: {"name", "type": container|rect|image|text|button|toggle|scroll, "anchorMin": [x, y],
//   "anchorMax", "pivot", "offset", "size", "visible", "alpha", "clip", "blocksPointer",
//   "color", "radius", "outlineColor", "outlineWidth",                      (a rectangle)
//   "sprite": "folder/name", "tint", "fill": horizontal|radial, "fillAmount", "sliced",  (an image)
//   "text", "textKey", "fontSize", "bold", "textColor", "align": left|center|right,
//   "valign": top|middle|bottom, "wrap",                                    (a text)
//   "button": {"enabled", "event", "normal": LOOK, "pressed": LOOK, "disabled": LOOK},
//   "toggle": {"on": bool, "enabled", "event", "onLook": LOOK, "offLook": LOOK},
//   "scroll": {"vertical", "horizontal", "viewport", "content", "deceleration"},
//   "stack": {"direction": vertical|horizontal, "spacing", "padding", "fit"},
//   "children": [ELEMENT, ...]}
// LOOK: {"color": "#RRGGBB[AA]", "sprite": "folder/name"}. Anchors accept a name as well:
// "anchor": "top-left" ... "bottom-right", "center", "stretch", "top-stretch", "bottom-stretch".
class TowerUiLayoutLoader {
  public:
    // Adds the file's elements under the canvas root; an empty string when it reads, else what is
    // wrong with it, naming the element path.
    static std::string Load(std::string_view json, TowerUiCanvas& canvas);
};
