#pragma once

#include <functional>
#include <string>
#include <string_view>

class TowerToastStateManager;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;
struct TowerToast;

// The toast on show, as a strip under the top bar: blue for news, red for errors, with a pictogram
// of its kind and, for a toast that acts, a button. Both screens show their toasts through it; the
// toasts queue in the game's toast manager. The strip lets taps through to what is under it, all but
// its button.
class TowerToastStrip {
  public:
    static constexpr std::string_view LAYOUT_NAME = "toast_strip";
    static constexpr std::string_view TEMPLATE_NAME = "ToastStrip";
    static constexpr std::string_view BUTTON_PATH = "Button";

    // Adds the strip, hidden, above everything the canvas holds now (load its layout first). Raises
    // TowerError when the canvas lacks the template or one of its parts.
    TowerToastStrip(TowerUiCanvas& canvas, TowerToastStateManager& toasts,
                    const TowerTranslationManager& texts);

    // The button was tapped: the toast goes and what it asks is handed here (the toast as it was
    // raised, naming its object by id for the screen to look up). Without it no button shows.
    void SetOnAction(std::function<void(const TowerToast&)> onAction) {
        onActionTapped = std::move(onAction);
    }

    // Every frame: the toast on show now, or none.
    void Update();
    void HandleClickedToastActionButton();

    // The pictogram of a toast of this kind.
    static std::string_view IconSpriteOf(const TowerToast& toast);

  private:
    // A toast of a tower unlocked names its slot; it is shown with the tower's name.
    std::string ShownText(const TowerToast& toast) const;

    TowerToastStateManager& toasts;
    const TowerTranslationManager& texts;
    TowerUiElement& strip;
    TowerUiElement& icon;
    TowerUiElement& button;
    std::function<void(const TowerToast&)> onActionTapped;
};
