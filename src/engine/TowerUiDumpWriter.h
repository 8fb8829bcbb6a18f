#pragma once

#include <string>
#include <string_view>

class ITowerFontMetrics;
class TowerUiCanvas;

// The harness's view of a laid-out screen: a JSON array with one object per visible named element
// (visible itself and in its parents, not wholly clipped away), in drawing order, one a line:
// {"screen": "SceneCity", "path": "A/B", "rect": {"x": 0, "y": 0, "w": 10, "h": 10}, "enabled": true,
//  "text": "shown text", "textSize": {"w": 40, "h": 20}, "isOn": false}
// Rectangles are window pixels with the origin at the top left, rounded to whole pixels; "text" and
// "textSize" appear only for elements with text, "isOn" only for toggles.
class TowerUiDumpWriter {
  public:
    static std::string Write(std::string_view screenName, const TowerUiCanvas& canvas,
                             ITowerFontMetrics& fonts);
};
