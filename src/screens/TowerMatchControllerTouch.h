#pragma once

#include <deque>
#include <optional>

#include "engine/TowerTouch.h"
#include "screens/TowerDragMode.h"
#include "screens/TowerTouchHandlerData.h"

class TowerCamera;
class TowerInput;
class TowerMatchControllerCamera;
class ITowerTouchTargets;

// The match screen's gestures from the raw pointer: a tap on the world (select, call an elevator,
// move the ghost, press a button of the world), a double tap or a long press (open the building), a
// one-finger drag (pan), a pinch and the wheel (zoom). Without touches the mouse stands in for a
// finger. It never moves the camera itself: it sets the camera's targets.
//
// Times are real seconds since the program started.
class TowerMatchControllerTouch {
  public:
    static constexpr float CLICK_MAX_WORLD_DISTANCE = 1.0f;
    static constexpr float CLICK_MAX_SECONDS = 0.5f;
    static constexpr float DOUBLE_CLICK_MAX_SECONDS = 0.4f;
    static constexpr float DOUBLE_CLICK_MAX_SQUARED_DISTANCE = 0.25f;
    static constexpr float LONG_PRESS_SECONDS = 0.5f;
    static constexpr float LONG_PRESS_MAX_SQUARED_DISTANCE = 0.25f;
    static constexpr float TOUCH_STALE_SECONDS = 1.0f;
    // Shares of the screen's width a finger must travel to pan, and sideways to pan sideways too.
    static constexpr float PAN_START_WIDTH_SHARE = 0.02f;
    static constexpr float PAN_SIDEWAYS_WIDTH_SHARE = 0.12f;
    static constexpr float ZOOM_BLOCKS_PAN_SECONDS = 0.1f;
    static constexpr float PINCH_ZOOM_PER_PIXEL = 0.04f;
    static constexpr float NEAR_BOTTOM_BAR_FACTOR = 1.3f;
    static constexpr float WHEEL_DEAD_ZONE = 1e-6f;
    // Finished touches kept; only the last is ever read.
    static constexpr std::size_t PREVIOUS_TOUCHES_KEPT = 4;

    TowerMatchControllerTouch(TowerCamera& camera, TowerMatchControllerCamera& cameraController,
                              ITowerTouchTargets& targets);

    // Early in the frame: the touch of the frame and the long press.
    void UpdateFirstPass(const TowerInput& input, float now);
    // Late in the frame: pinch, wheel and the camera following a pan.
    void UpdateLatePass(const TowerInput& input, float now);
    // Ends the gesture under way without a tap: a panel opened over the world, the touch was
    // cancelled, the screen lost the pointer.
    void CancelGesture(float now);

    TowerVec2 GetLastClickWorldPos() const;
    bool IsLastClickNearBottomBar() const;
    bool IsDraggingScreenAnyMode() const { return currentDragMode != TowerDragMode::NOT_DRAGGING; }
    bool IsTouchHappeningRightNow(float now) const;
    bool IsCurrentTouchLongTouch(float now) const;
    bool IsCurrentTouchDoubleClick(float now) const;

    TowerDragMode CurrentDragMode() const { return currentDragMode; }
    const std::optional<TowerTouchHandlerData>& CurrentTouch() const { return currentTouch; }
    const std::deque<TowerTouchHandlerData>& PreviousTouches() const { return previousTouches; }
    float LastZoomAppliedTime() const { return lastZoomAppliedTime; }

  private:
    std::optional<TowerTouch> PointerOfTheFrame(const TowerInput& input);
    void CheckTouches(const TowerInput& input, float now);
    void CheckLongPress(float now);
    void CheckPinch(const TowerInput& input, float now);
    void CheckWheel(const TowerInput& input, float now);
    void FollowPan();
    void Refresh(TowerTouchHandlerData& record, const TowerTouch& pointer, float now);
    void HandleStart(TowerTouchHandlerData& record);
    void HandleDrag(TowerTouchHandlerData& record, float now);
    void HandleFinish(TowerTouchHandlerData& record, float now);
    void HandleTap(TowerTouchHandlerData& record, float now);
    bool IsTouchClick(const TowerTouchHandlerData& record, float now) const;
    bool IsLongPress(const TowerTouchHandlerData& record, float now) const;
    void StartNewRecord();

    TowerCamera& camera;
    TowerMatchControllerCamera& cameraController;
    ITowerTouchTargets& targets;
    std::deque<TowerTouchHandlerData> previousTouches;
    std::optional<TowerTouchHandlerData> currentTouch;
    TowerTouch lastFakeTouch;
    TowerDragMode currentDragMode = TowerDragMode::NOT_DRAGGING;
    float lastZoomAppliedTime = -99.0f;
};
