#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/TowerAwaySummaryLine.h"

class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;
struct TowerAwaySummary;

// The "while you were away" panel: the time away, then one line per thing that happened. A tap on a
// line that names a building or a floor closes the panel and hands the line to `onLineChosen` (the
// camera goes there); the OK button, the close button and the background close it.
class TowerPanelAwaySummary {
  public:
    static constexpr std::string_view PANEL_NAME = "PanelAwaySummary";
    static constexpr std::string_view LAYOUT_NAME = "panel_away_summary";
    static constexpr std::string_view LINE_TEMPLATE = "AwayLine";
    static constexpr std::string_view LINES_PATH = "Lines/Viewport/Content";

    TowerPanelAwaySummary(TowerUiElement& panel, const TowerUiCanvas& canvas,
                          const TowerTranslationManager& texts);

    void Fill(const TowerAwaySummary& summary, int groundFloorIndex);
    // What a tap on a line with a target does (after the panel is closed by the caller's hook).
    void SetOnLineChosen(std::function<void(const TowerAwaySummaryLine&)> hook) {
        onLineChosen = std::move(hook);
    }
    // A tap on a line: its target, if it has one, goes to the hook; false when it has none.
    bool ChooseLine(std::size_t index);

    const std::vector<TowerAwaySummaryLine>& Lines() const { return lines; }
    static std::string LinePath(std::size_t index);
    TowerUiElement& Element() const { return panel; }

  private:
    void FitToLines(const TowerUiElement& content);

    TowerUiElement& panel;
    const TowerUiCanvas& canvas;
    const TowerTranslationManager& texts;
    std::vector<TowerAwaySummaryLine> lines;
    std::function<void(const TowerAwaySummaryLine&)> onLineChosen;
    // The panel's and its list's heights in the layout: the most they grow to.
    std::optional<std::pair<float, float>> fullHeight;
};
