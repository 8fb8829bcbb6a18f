#pragma once

#include "screens/TowerMatchUiContext.h"

class TowerUiElement;

// The card shown while the tower catches up on the time the player was away: how much of the
// absence is left, and a bar that fills as the backlog drains. It shows exactly while the match
// simulates the backlog, and closes any panel meanwhile.
class TowerMatchCatchUpOverlay {
  public:
    static constexpr float MAX_SHOWN_SECONDS = 57600.0f;

    explicit TowerMatchCatchUpOverlay(const TowerMatchUiContext& context);

    // Every tenth of a second.
    void Refresh();
    bool IsShown() const;
    // The share of the backlog done since the overlay appeared, 0 to 1.
    float Progress() const { return progress; }

  private:
    TowerMatchUiContext context;
    TowerUiElement& overlay;
    // The largest backlog seen since the overlay appeared: the bar's whole length.
    float backlogAtStartSeconds = 0.0f;
    float progress = 0.0f;
};
