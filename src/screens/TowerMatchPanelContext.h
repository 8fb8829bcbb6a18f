#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screens/TowerScreenServices.h"

class TowerCurrentMatch;
class TowerModalPanelContainer;
class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;

// What the match screen's panels share: the game's services, the screen's canvas and the modal
// container they show in.
struct TowerMatchPanelContext {
    TowerScreenServices services;
    TowerUiCanvas& canvas;
    TowerModalPanelContainer& modal;

    // The open tower; nothing while none is open.
    TowerCurrentMatch* Match() const;
    const TowerTranslationManager& Texts() const;
    // Real seconds since the game started.
    float Now() const;
    // The error toast with the text, and the error sound.
    void ShowErrorToast(const std::string& text) const;

    // Binds the button at the path below root. Raises TowerError when the element is missing or is
    // not a button: the layout and the code go together.
    static void OnClick(const TowerUiElement& root, std::string_view path, std::function<void()> onClick);
};
