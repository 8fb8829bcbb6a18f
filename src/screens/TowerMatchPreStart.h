#pragma once

#include <functional>

#include "screens/TowerMatchUiContext.h"

class TowerUiElement;

// The screen of a tower opened but not yet playing: its name and the start button. Starting makes
// the match live; until then nothing else of the interface shows.
class TowerMatchPreStart {
  public:
    TowerMatchPreStart(const TowerMatchUiContext& context, std::function<void()> onStarted);

    // Every tenth of a second while the match is not live.
    void Show();
    void Hide();
    bool IsShown() const;
    void HandleClickButtonMatchStart();

  private:
    TowerMatchUiContext context;
    std::function<void()> onStarted;
    TowerUiElement& screen;
};
