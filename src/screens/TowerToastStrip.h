#pragma once

#include <string>
#include <string_view>

class TowerToastStateManager;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;
struct TowerToast;

// The toast on show, as a strip under the top bar: blue for news, red for errors. It lets taps
// through to what is under it.
class TowerToastStrip {
  public:
    static constexpr std::string_view LAYOUT_NAME = "toast_strip";
    static constexpr std::string_view TEMPLATE_NAME = "ToastStrip";

    // Adds the strip, hidden, above everything the canvas holds now (load its layout first). Raises
    // TowerError when the canvas lacks the template.
    TowerToastStrip(TowerUiCanvas& canvas, TowerToastStateManager& toasts,
                    const TowerTranslationManager& texts);

    // Every frame: the toast on show now, or none.
    void Update();

  private:
    // A toast of a tower unlocked names its slot; it is shown with the tower's name.
    std::string ShownText(const TowerToast& toast) const;

    TowerToastStateManager& toasts;
    const TowerTranslationManager& texts;
    TowerUiElement& strip;
};
