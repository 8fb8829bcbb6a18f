#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/TowerScene.h"

// Named templates of scene objects, read from data:
// {"templates": {"NAME": {"sprite": {"folder": "buildings", "name": "office", "color": "#RRGGBBAA",
//   "flipX": false, "size": [w, h], "tiledLength": 0}, "text": {"text": "...", "worldHeight": 0.3,
//   "bold": false, "color": "#263238", "alignX": 0.5}, "position": [x, y], "scale": [x, y],
//   "depth": 0, "visible": true, "collider": [x, y, w, h], "children": [{"name": "...", ...}]}}}
class TowerSceneTemplates {
  public:
    TowerSceneTemplates();
    ~TowerSceneTemplates();
    TowerSceneTemplates(TowerSceneTemplates&&) noexcept;
    TowerSceneTemplates& operator=(TowerSceneTemplates&&) noexcept;

    // Adds the templates of a data file; an empty string when it reads, else what is wrong.
    std::string AddFromJson(std::string_view json);
    bool Has(std::string_view name) const;

    // A new object tree from the template, named after it, under parent; an empty handle for an
    // unknown template.
    TowerSceneHandle Instantiate(TowerScene& scene, std::string_view templateName,
                                 TowerSceneHandle parent = {}) const;

    struct Node;

  private:
    std::map<std::string, std::unique_ptr<Node>, std::less<>> templates;
};
