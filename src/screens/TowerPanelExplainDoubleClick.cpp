#include "screens/TowerPanelExplainDoubleClick.h"

#include <array>

#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"

namespace {

// The moments the double-tapping hand goes down, then up again, in one cycle.
struct TapSpan {
    float down;
    float up;
};
constexpr std::array<TapSpan, 3> DOUBLE_TAP_DOWN = {{{0.7f, 0.9f}, {1.1f, 1.3f}, {2.0f, 2.2f}}};
constexpr float LAST_TAP_DOWN_AT = 2.4f;
constexpr float HOLD_DOWN_AT = 0.7f;

}  // namespace

TowerPanelExplainDoubleClick::Pose TowerPanelExplainDoubleClick::PoseAt(float t) {
    Pose pose;
    pose.isHoldingHandDown = t >= HOLD_DOWN_AT;
    for (const TapSpan& span : DOUBLE_TAP_DOWN) {
        pose.isDoubleTapHandDown = pose.isDoubleTapHandDown || (t >= span.down && t < span.up);
    }
    // The last tap of a cycle stays down until the next cycle lifts both hands.
    pose.isDoubleTapHandDown = pose.isDoubleTapHandDown || t >= LAST_TAP_DOWN_AT;
    return pose;
}

TowerPanelExplainDoubleClick::TowerPanelExplainDoubleClick(TowerMatchPanelContext& panelContext)
    : context(panelContext), panel(panelContext.modal.AddPanel(PANEL_NAME)) {
    TowerMatchPanelContext::OnClick(panel, "ButtonOk", [this] {
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
    });
}

void TowerPanelExplainDoubleClick::Show() {
    context.modal.Show(PANEL_NAME);
    context.services.game.PrefsManager().ResetClicksOfBottomBarInfo();
    isAnimating = true;
    cycleStartTime = context.Now();
    ShowPose(PoseAt(0.0f));
}

void TowerPanelExplainDoubleClick::Update() {
    if (!isAnimating) {
        return;
    }
    float t = context.Now() - cycleStartTime;
    if (t >= CYCLE_SECONDS) {
        // A new cycle only while the panel shows.
        if (!context.modal.IsPanelShowing(PANEL_NAME)) {
            isAnimating = false;
            return;
        }
        const int cycles = static_cast<int>(t / CYCLE_SECONDS);
        cycleStartTime += static_cast<float>(cycles) * CYCLE_SECONDS;
        t -= static_cast<float>(cycles) * CYCLE_SECONDS;
    }
    ShowPose(PoseAt(t));
}

void TowerPanelExplainDoubleClick::ShowPose(Pose pose) {
    const auto showHand = [this](std::string_view path, bool isDown) {
        TowerUiImageLook& look = *TowerPanelElements::Find(panel, path).image;
        const char* sprite = isDown ? "tutorial_hand_down" : "tutorial_hand_up";
        // Only a change is set: a new name is looked up again at the next draw.
        if (look.spriteName != sprite) {
            look.SetSprite("tutorial", sprite);
        }
    };
    showHand("DoubleTap/Hand", pose.isDoubleTapHandDown);
    showHand("Hold/Hand", pose.isHoldingHandDown);
}
