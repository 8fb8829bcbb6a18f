#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/TowerToastIconEntry.h"

class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;

// The column of notification icons under the match screen's top bar: one round button per pending
// matter, in the order the matters came. Every half second it takes the matters pending now: an icon
// is made for a new one (and drawn at once), and goes when its matter has gone. The icons whose look
// changes as time passes (the quest's countdown or progress, the offer's time left, the request's
// count) are drawn again every 1.3 s; the others keep the look they were made with.
class TowerToastIconManager {
  public:
    static constexpr std::string_view LAYOUT_NAME = "toast_icons";
    static constexpr std::string_view COLUMN_NAME = "ToastIcons";
    static constexpr std::string_view TEMPLATE_NAME = "ToastIcon";
    static constexpr float UPDATE_EVERY_SECONDS = 0.5f;
    static constexpr float REDRAW_EVERY_SECONDS = 1.3f;

    using OnTapped = std::function<void(const TowerToastIconEntry&)>;

    // Finds the column of the layout "toast_icons" (load it first) and empties it. Raises TowerError
    // when the canvas lacks the column or the icon template.
    TowerToastIconManager(TowerUiCanvas& canvas, const TowerTranslationManager& texts, OnTapped onTapped);

    // Every frame: at most every half second, the column follows the matters pending now.
    void Update(float nowSeconds, const std::function<std::vector<TowerToastIconEntry>()>& pendingNow);
    // The column follows these matters at once (after a tap changed them).
    void Refresh(float nowSeconds, const std::vector<TowerToastIconEntry>& pending);

    // The column hides while the catch-up card covers the screen; its icons still follow the matters.
    void SetShown(bool isShown);

    // The names of the icons shown, top first.
    std::vector<std::string> ShownIconNames() const;
    // A redraw-every-1.3-s kind.
    static bool IsRedrawnOverTime(const TowerToastIconEntry& entry);

  private:
    struct Shown {
        TowerToastIconEntry entry;
        TowerUiElement* element = nullptr;
        float lastDrawnSeconds = 0.0f;
    };

    void Draw(Shown& shown, float nowSeconds);
    void HandleTap(const std::string& elementName);

    TowerUiCanvas& canvas;
    const TowerTranslationManager& texts;
    OnTapped onTapped;
    TowerUiElement& column;
    std::vector<Shown> shownIcons;
    float lastUpdateSeconds = -99.0f;
};
