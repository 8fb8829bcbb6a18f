#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// Teaches the quicker ways to a building's panel: two hands, one tapping twice and one holding,
// in a 2.6 s cycle that repeats while the panel shows.
class TowerPanelExplainDoubleClick {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_explain_double_click";
    static constexpr std::string_view PANEL_NAME = "PanelExplainDoubleClick";
    static constexpr float CYCLE_SECONDS = 2.6f;

    // Which hands touch the screen at a moment of the cycle.
    struct Pose {
        bool isDoubleTapHandDown = false;
        bool isHoldingHandDown = false;
    };
    static Pose PoseAt(float secondsIntoCycle);

    explicit TowerPanelExplainDoubleClick(TowerMatchPanelContext& context);

    // Shows the panel, starts the hands, and forgets the presses of the information bar that led here.
    void Show();
    // Every frame: the hands' pictures; a new cycle starts only while the panel shows.
    void Update();

    bool IsAnimating() const { return isAnimating; }
    TowerUiElement& Element() const { return panel; }

  private:
    void ShowPose(Pose pose);

    TowerMatchPanelContext& context;
    TowerUiElement& panel;
    bool isAnimating = false;
    float cycleStartTime = 0.0f;
};
