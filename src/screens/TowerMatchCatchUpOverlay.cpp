/*
 * Shows the card with the remaining time and a progress bar for as long as a live match has
 * blocking simulation commands pending. Refresh derives everything from the match clock on each
 * call. Once nothing is pending it hides the card and zeroes the backlog, so the next absence is
 * measured afresh.
 */
#include "screens/TowerMatchCatchUpOverlay.h"
#include "engine/TowerUiElement.h"

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerUtils.h"

TowerMatchCatchUpOverlay::TowerMatchCatchUpOverlay(const TowerMatchUiContext& uiContext)
    : context(uiContext), overlay(TowerPanelElements::Find(uiContext.Root(), "CatchUp")) {
    overlay.isVisible = false;
}

void TowerMatchCatchUpOverlay::Refresh() {
    const bool isCatchingUp =
        context.match.isMatchLive && context.match.IsPendingSimulationBlockingCommands();
    if (!isCatchingUp) {
        overlay.isVisible = false;
        backlogAtStartSeconds = 0.0f;
        progress = 0.0f;
        return;
    }
    if (context.panels.IsShowing()) {
        context.panels.CloseAll();
    }
    overlay.isVisible = true;
    const float left = context.match.Clock().GetSecondsSinceLastProcessedDate();
    const bool isShownLeft = left >= 0.0f && left <= MAX_SHOWN_SECONDS;
    TowerPanelElements::SetText(overlay, "Card/Time",
                                isShownLeft ? TowerUtils::GetTimeFormattedUpToMinutes(left) : "");
    // The bar's length never shrinks as the backlog drains: 600 s at first and 150 s left gives 1
    // - 150/600 = 0.75.
    backlogAtStartSeconds = std::max(backlogAtStartSeconds, left);
    progress =
        backlogAtStartSeconds > 0.0f ? std::clamp(1.0f - left / backlogAtStartSeconds, 0.0f, 1.0f) : 0.0f;
    TowerUiElement& track = TowerPanelElements::Find(overlay, "Card/ProgressTrack");
    TowerPanelElements::Find(track, "Fill").size.x = progress * track.size.x;
}

bool TowerMatchCatchUpOverlay::IsShown() const {
    return overlay.isVisible;
}
