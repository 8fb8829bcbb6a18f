/*
 * Builds the rows of the away summary and sizes the panel to them. Fill turns the summary into
 * lines, creates one row per line and calls FitToLines once the row heights are final. The rows
 * and the stored lines share their index, which is how a tap finds its line in ChooseLine.
 */
#include "screens/TowerPanelAwaySummary.h"

#include <algorithm>

#include "core/TowerAwaySummary.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerAwaySummaryLines.h"
#include "screens/TowerPanelElements.h"

namespace {

using E = TowerPanelElements;

constexpr float DETAIL_INDENT = 28.0f;
constexpr float DETAIL_FONT_SIZE = 16.0f;
constexpr float DETAIL_HEIGHT = 40.0f;

}  // namespace

TowerPanelAwaySummary::TowerPanelAwaySummary(TowerUiElement& panelElement, const TowerUiCanvas& uiCanvas,
                                             const TowerTranslationManager& translation)
    : panel(panelElement), canvas(uiCanvas), texts(translation) {}

std::string TowerPanelAwaySummary::LinePath(std::size_t index) {
    return std::string(LINES_PATH) + "/Line" + std::to_string(index);
}

void TowerPanelAwaySummary::Fill(const TowerAwaySummary& summary, int groundFloorIndex) {
    E::SetText(panel, "TimeAway", TowerAwaySummaryLines::TimeAwayText(summary, texts));
    lines = TowerAwaySummaryLines::Build(summary, texts, groundFloorIndex);
    // The old rows go first and the scroll offset returns to the top, so a refill starts again at
    // Line0.
    TowerUiElement& content = E::Find(panel, LINES_PATH);
    content.ClearChildren();
    content.offset.y = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TowerAwaySummaryLine& line = lines[i];
        TowerUiElement* row = canvas.Instantiate(LINE_TEMPLATE, content, "Line" + std::to_string(i));
        // The sprite name splits at its first slash: "a/b" gives "a" and "b". Without a slash both
        // parts are the whole name, because npos + 1 wraps to 0.
        E::Find(*row, "Icon")
            .image->SetSprite(line.iconSprite.substr(0, line.iconSprite.find('/')),
                              line.iconSprite.substr(line.iconSprite.find('/') + 1));
        E::SetText(*row, "Text", line.text);
        E::SetText(*row, "Value", line.value);
        E::SetVisible(*row, "Value", !line.value.empty());
        if (line.value.empty()) {
            // Words alone take the value's room too.
            E::Find(*row, "Text").size.x += E::Find(*row, "Value").size.x;
        }
        E::SetVisible(*row, "Go", line.HasTarget());
        if (line.isDetail) {
            // The sources of the money earned hang under their total, smaller.
            row->size.y = DETAIL_HEIGHT;
            for (const char* part : {"Icon", "Text"}) {
                E::Find(*row, part).offset.x += DETAIL_INDENT;
            }
            E::Find(*row, "Icon").size = {28.0f, 28.0f};
            // The text gives up as much width as it was shifted by.
            E::Find(*row, "Text").size.x -= DETAIL_INDENT;
            E::Find(*row, "Text").text->fontSize = DETAIL_FONT_SIZE;
            E::Find(*row, "Value").text->fontSize = DETAIL_FONT_SIZE + 1.0f;
            E::Find(*row, "Value").text->isBold = false;
        }
        // Rows without a target are enabled too; ChooseLine turns their taps away.
        row->button->isEnabled = true;
        row->button->onClick = [this, i] { ChooseLine(i); };
    }
    FitToLines(content);
}

void TowerPanelAwaySummary::FitToLines(const TowerUiElement& content) {
    // A short summary makes a short panel; a long one scrolls inside the tallest.
    if (!fullHeight) {
        // Kept from the first fill only, because later fills find heights already shrunk here.
        fullHeight = {panel.size.y, E::Find(panel, "Lines").size.y};
    }
    const TowerUiStack& stack = *content.stack;
    float needed = 2.0f * stack.padding;
    for (const auto& row : content.Children()) {
        needed += row->size.y + stack.spacing;
    }
    // The loop added a gap after each row, but the last row has none after it.
    needed -= content.Children().empty() ? 0.0f : stack.spacing;
    const float lines = std::min(fullHeight->second, needed);
    E::Find(panel, "Lines").size.y = lines;
    // The panel loses what the list loses: with full heights of 600 and 400 and 150 needed, the
    // list gets 150 and the panel 350.
    panel.size.y = fullHeight->first - (fullHeight->second - lines);
}

// True means the line has a target, even when no hook is set to receive it.
bool TowerPanelAwaySummary::ChooseLine(std::size_t index) {
    if (index >= lines.size() || !lines[index].HasTarget()) {
        return false;
    }
    if (onLineChosen) {
        // A copy: the hook closes the panel, which may refill it later.
        const TowerAwaySummaryLine line = lines[index];
        onLineChosen(line);
    }
    return true;
}
