/*
 * Turns an already laid-out canvas into JSON text, walking the tree depth first from the root's
 * children. The windowRect and windowClip left by the layout pass decide what is recorded, so that
 * pass must run first. Text is measured with the same pixel size and wrap width that the painter
 * uses, so the sizes describe the text as drawn.
 */
#include "engine/TowerUiDumpWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerTextLayout.h"
#include "engine/TowerUiCanvas.h"

namespace {
using Json = nlohmann::ordered_json;

// Halves go away from zero: 10.5 gives 11 and -0.5 gives -1.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

void WriteElement(std::string_view screen, const TowerUiCanvas& canvas, const TowerUiElement& e,
                  ITowerFontMetrics& fonts, Json& out) {
    if (!e.isVisible) {
        return;
    }
    // A rectangle without area has nothing to overlap the clip with, so its top-left corner
    // decides.
    const bool isShown = e.windowRect.IsEmpty() ? e.windowClip.Contains({e.windowRect.x, e.windowRect.y})
                                                : e.windowRect.Intersects(e.windowClip);
    const bool isClippedAway = e.windowClip.IsEmpty() || !isShown;
    if (!e.name.empty() && !isClippedAway) {
        Json item;
        item["screen"] = screen;
        item["path"] = e.Path();
        item["rect"] = {{"x", Round(e.windowRect.x)},
                        {"y", Round(e.windowRect.y)},
                        {"w", Round(e.windowRect.w)},
                        {"h", Round(e.windowRect.h)}};
        item["enabled"] = e.IsEnabled();
        if (e.text) {
            const std::string shown = canvas.ShownText(e);
            const TowerTextStyle style{e.text->isBold, std::max(1, Round(e.text->fontSize * canvas.Scale()))};
            const TowerTextLayout layout =
                TowerTextLayout::Build(shown, style, e.text->isWrapping ? e.windowRect.w : 0.0f, fonts);
            item["text"] = TowerTextLayout::PlainText(shown);
            item["textSize"] = {{"w", Round(layout.width)}, {"h", Round(layout.height)}};
        }
        if (e.toggle) {
            item["isOn"] = e.toggle->isOn;
        }
        out.push_back(std::move(item));
    }
    // Children are walked even when this element is unnamed or clipped away, as they have their
    // own rectangles and clips; only an invisible element ends the walk.
    for (const auto& child : e.Children()) {
        WriteElement(screen, canvas, *child, fonts, out);
    }
}
}  // namespace

std::string TowerUiDumpWriter::Write(std::string_view screenName, const TowerUiCanvas& canvas,
                                     ITowerFontMetrics& fonts) {
    Json out = Json::array();
    for (const auto& child : canvas.Root().Children()) {
        WriteElement(screenName, canvas, *child, fonts, out);
    }
    // One element a line: golden files then differ line by line.
    std::string text = "[\n";
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The last object gets no comma, so the result stays valid JSON.
        text += out[i].dump() + (i + 1 < out.size() ? ",\n" : "\n");
    }
    return text + "]\n";
}
