/*
 * Turns the frame's finger or mouse into one touch record and reads taps, double clicks, long
 * presses and pans from it, with pinch and wheel zoom beside them. The first pass refreshes the
 * record and reports presses to the touch targets; the late pass zooms and pans through the camera
 * controller, using the positions the first pass stored, so it has to come second. The current
 * record stays after the finger lifts, and becomes the previous touch when a new one begins, which
 * is how a double click is recognised. Neither pass does anything while the match is not live.
 */
#include "screens/TowerMatchControllerTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerCamera.h"
#include "engine/TowerInput.h"
#include "screens/ITowerTouchTargets.h"
#include "screens/TowerMatchControllerCamera.h"
#include "view/TowerWorldCoords.h"

namespace {
// A finish time of 0 means "still down", so a touch lifted at time 0 counts as lifted a moment later.
constexpr float EARLIEST_FINISH_TIME = 0.0001f;

// Left squared to save the root, so limits compared with it must be squared too.
float SquaredDistance(TowerVec2 a, TowerVec2 b) {
    const TowerVec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

TowerMatchControllerTouch::TowerMatchControllerTouch(TowerCamera& towerCamera,
                                                     TowerMatchControllerCamera& towerCameraController,
                                                     ITowerTouchTargets& touchTargets)
    : camera(towerCamera), cameraController(towerCameraController), targets(touchTargets) {}

void TowerMatchControllerTouch::UpdateFirstPass(const TowerInput& input, float now) {
    if (!targets.IsMatchLive()) {
        return;
    }
    CheckTouches(input, now);
    // Comes after CheckTouches, so a finger lifted or moved away in this frame no longer counts as
    // a long press.
    CheckLongPress(now);
}

void TowerMatchControllerTouch::UpdateLatePass(const TowerInput& input, float now) {
    if (!targets.IsMatchLive()) {
        return;
    }
    // The pinch comes before FollowPan, because it ends a running pan that would otherwise still
    // move the camera in this frame.
    CheckPinch(input, now);
    CheckWheel(input, now);
    FollowPan();
}

// Closes the record as lifted and marks it processed, so it can yield neither a tap nor a long
// press. A finger still on the screen is ignored until a new touch begins.
void TowerMatchControllerTouch::CancelGesture(float now) {
    currentDragMode = TowerDragMode::NOT_DRAGGING;
    if (currentTouch && !currentTouch->HasFinished()) {
        currentTouch->mTouchFinishTime = std::max(now, EARLIEST_FINISH_TIME);
        currentTouch->hasProcessedTouch = true;
    }
}

// Real touches win over the mouse, and only the first finger is followed. Without touches, all
// mouse buttons together act as one finger, and a press counts before a release in the same frame.
std::optional<TowerTouch> TowerMatchControllerTouch::PointerOfTheFrame(const TowerInput& input) {
    if (input.TouchCount() > 0) {
        return input.Touches().front();
    }
    bool wentDown = false;
    bool wentUp = false;
    bool isHeld = false;
    for (int button = 0; button < TowerInput::MOUSE_BUTTON_COUNT; ++button) {
        wentDown = wentDown || input.GetMouseButtonDown(button);
        wentUp = wentUp || input.GetMouseButtonUp(button);
        isHeld = isHeld || input.GetMouseButton(button);
    }
    const TowerVec2 at = input.MousePosition();
    if (wentDown) {
        lastFakeTouch.phase = TowerTouchPhase::BEGAN;
        lastFakeTouch.delta = {};
    } else if (wentUp || isHeld) {
        // Held without moving still counts as moving, as a finger's drag would.
        lastFakeTouch.phase = wentUp ? TowerTouchPhase::ENDED : TowerTouchPhase::MOVED;
        // Must be read before the position below is overwritten: going from x 100 to 104 gives a
        // delta of 4.
        lastFakeTouch.delta = at - lastFakeTouch.position;
    } else {
        return std::nullopt;
    }
    lastFakeTouch.fingerId = 0;
    lastFakeTouch.position = at;
    return lastFakeTouch;
}

// Keeps the record being replaced at the back of the queue, where IsCurrentTouchDoubleClick looks
// for the touch just before, and drops the oldest beyond the limit.
void TowerMatchControllerTouch::StartNewRecord() {
    if (currentTouch) {
        previousTouches.push_back(*currentTouch);
        while (previousTouches.size() > PREVIOUS_TOUCHES_KEPT) {
            previousTouches.pop_front();
        }
    }
    currentTouch.emplace();
}

void TowerMatchControllerTouch::CheckTouches(const TowerInput& input, float now) {
    if (targets.IsModalPanelShowing()) {
        // A panel over the world ends whatever the finger was doing.
        CancelGesture(now);
        return;
    }
    const std::optional<TowerTouch> pointer = PointerOfTheFrame(input);
    if (!pointer) {
        return;
    }
    if (pointer->phase == TowerTouchPhase::BEGAN) {
        StartNewRecord();
    } else if (!currentTouch || currentTouch->HasFinished()) {
        // A touch whose start this screen never saw (it began over another screen, or the record
        // ended with a cancel) has no start to measure from: it waits for a touch that begins.
        return;
    }
    TowerTouchHandlerData& record = *currentTouch;
    // Done before the phase is handled, since the handlers read the current position, tile and
    // buttons from the record and not from the pointer.
    Refresh(record, *pointer, now);
    switch (pointer->phase) {
        case TowerTouchPhase::BEGAN:
            HandleStart(record);
            break;
        case TowerTouchPhase::MOVED:
            HandleDrag(record, now);
            break;
        case TowerTouchPhase::ENDED:
            HandleFinish(record, now);
            break;
        case TowerTouchPhase::CANCELLED:
            CancelGesture(now);
            break;
        case TowerTouchPhase::STATIONARY:
            break;
    }
}

void TowerMatchControllerTouch::Refresh(TowerTouchHandlerData& record, const TowerTouch& pointer, float now) {
    record.mTouchCurrentUnderUIElement = targets.IsPointerOverLayout(pointer.position);
    record.mTouchCurrentScreenPos = pointer.position;
    record.mTouchCurrentWorldPos = camera.ScreenToWorld(pointer.position);
    record.mTouchCurrentViewportPos = camera.ScreenToViewport(pointer.position);
    // Over the interface the record gets no tile and no button hits, so nothing behind a panel or
    // bar can be pressed through it.
    record.mTouchCurrentTilePos =
        record.mTouchCurrentUnderUIElement
            ? TowerCoordsFloorTile::NULL_COORDS
            : TowerWorldCoords::GetCoordsFromWorldPosition(record.mTouchCurrentWorldPos);
    record.mTouchCurrentButtons = record.mTouchCurrentUnderUIElement
                                      ? TowerWorldButtonHits{}
                                      : targets.HitTestWorldButtons(pointer.position);
    record.mTouchCurrentDelta = pointer.delta;
    record.mTouchCurrentTime = now;
}

void TowerMatchControllerTouch::HandleStart(TowerTouchHandlerData& record) {
    record.mTouchStartUnderUIElement = record.mTouchCurrentUnderUIElement;
    record.mTouchStartScreenPos = record.mTouchCurrentScreenPos;
    record.mTouchStartWorldPos = record.mTouchCurrentWorldPos;
    record.mTouchStartTime = record.mTouchCurrentTime;
    record.mTouchStartTilePos = record.mTouchCurrentTilePos;
    record.mTouchStartButtons = record.mTouchCurrentButtons;
    // The fixed origin of a pan: FollowPan measures from here each frame, so rounding does not add
    // up over a long drag.
    record.touchStartCameraPos = camera.Position();
    currentDragMode = TowerDragMode::NOT_DRAGGING;
}

void TowerMatchControllerTouch::HandleDrag(TowerTouchHandlerData& record, float now) {
    if (targets.IsTutorialRunning()) {
        targets.HideTutorialHand();
    }
    // A pan cannot start from the interface, start twice, or start just after a zoom, when a
    // finger left over from a pinch could jerk the view.
    if (record.mTouchStartUnderUIElement || currentDragMode != TowerDragMode::NOT_DRAGGING ||
        now < lastZoomAppliedTime + ZOOM_BLOCKS_PAN_SECONDS) {
        return;
    }
    const float width = static_cast<float>(camera.ScreenSize().w);
    const float threshold = PAN_START_WIDTH_SHARE * width;
    // Both directions are measured against the width, so a pan starts alike either way.
    const bool hasMoved =
        std::abs(record.mTouchCurrentScreenPos.x - record.mTouchStartScreenPos.x) >= threshold ||
        std::abs(record.mTouchCurrentScreenPos.y - record.mTouchStartScreenPos.y) >= threshold;
    if (!hasMoved) {
        return;
    }
    // Placing a building pans freely at once. In other modes the pan is held vertical until
    // FollowPan sees enough sideways movement.
    currentDragMode = targets.CurrentScreenMode() == TowerUIMatchScreenMode::CREATE_BUILDING
                          ? TowerDragMode::DRAGGING_SCREEN_ALL_DIRECTIONS
                          : TowerDragMode::DRAGGING_SCREEN_VERT_ONLY;
}

void TowerMatchControllerTouch::HandleFinish(TowerTouchHandlerData& record, float now) {
    record.mTouchFinishTime = std::max(now, EARLIEST_FINISH_TIME);
    if (currentDragMode == TowerDragMode::NOT_DRAGGING) {
        HandleTap(record, now);
    } else {
        // The mode is cleared before the late pass, so the camera stays where the last frame of
        // the drag put it, and the end of a pan is not taken for a tap.
        currentDragMode = TowerDragMode::NOT_DRAGGING;
    }
}

// The distance is measured in the world, so a camera that moved under a still finger counts as
// movement too.
bool TowerMatchControllerTouch::IsTouchClick(const TowerTouchHandlerData& record, float now) const {
    if (SquaredDistance(record.mTouchStartWorldPos, record.mTouchCurrentWorldPos) >=
        CLICK_MAX_WORLD_DISTANCE * CLICK_MAX_WORLD_DISTANCE) {
        return false;
    }
    // The second test judges a finished touch by its own length. A tap from 10.0 to 10.1 s looked
    // at again at 10.5 s counts as 0.1 s long, not 0.5 s, which the double click check needs for
    // the earlier tap.
    return now - record.mTouchStartTime <= CLICK_MAX_SECONDS ||
           (record.HasFinished() && record.mTouchFinishTime - record.mTouchStartTime <= CLICK_MAX_SECONDS);
}

// The previous touch must itself have been a click, have ended recently outside the interface, and
// lie close to this one. It is not marked as used, so a third quick tap can pair with the second.
bool TowerMatchControllerTouch::IsCurrentTouchDoubleClick(float now) const {
    if (previousTouches.empty() || !currentTouch) {
        return false;
    }
    const TowerTouchHandlerData& last = previousTouches.back();
    return IsTouchClick(last, now) && now <= last.mTouchFinishTime + DOUBLE_CLICK_MAX_SECONDS &&
           !last.mTouchCurrentUnderUIElement &&
           SquaredDistance(last.mTouchCurrentWorldPos, currentTouch->mTouchCurrentWorldPos) <=
               DOUBLE_CLICK_MAX_SQUARED_DISTANCE;
}

void TowerMatchControllerTouch::HandleTap(TowerTouchHandlerData& record, float now) {
    if (targets.IsTutorialRunning()) {
        targets.HideTutorialHand();
    }
    // A long press has already set hasProcessedTouch, so lifting the finger afterwards does not
    // click as well.
    if (record.mTouchStartUnderUIElement || record.hasProcessedTouch || !IsTouchClick(record, now)) {
        return;
    }
    // What counts is the button under the finger when it went down, not when it lifted. The chain
    // triggers at most one action, the earlier test winning if several hits are set.
    const TowerWorldButtonHits& on = record.mTouchStartButtons;
    if (on.isOnBuildFloorBottom) {
        targets.HandleClickedButtonExpandFloor(true);
    } else if (on.isOnBuildFloorTop) {
        targets.HandleClickedButtonExpandFloor(false);
    } else if (on.isOnGhostMoveLeft) {
        targets.HandleClickedGhostBuildMoveLeft();
    } else if (on.isOnGhostMoveRight) {
        targets.HandleClickedGhostBuildMoveRight();
    } else if (on.isOnButtonRestartTower) {
        targets.HandleClickedFloorGoalRestartTower();
    } else if (on.isOnButtonUnlockNextTower) {
        targets.HandleClickedFloorGoalUnlockNextTower();
    } else {
        if (IsCurrentTouchDoubleClick(now)) {
            targets.HandleDoubleClickOnWorld(record.mTouchStartTilePos);
        } else {
            targets.HandleSingleClickOnWorld(record.mTouchStartTilePos, IsLastClickNearBottomBar());
        }
        record.hasProcessedTouch = true;
    }
}

// Staying on the same tile is required besides the small distance, so a finger that slips across a
// tile's edge does not act on the tile it left.
bool TowerMatchControllerTouch::IsLongPress(const TowerTouchHandlerData& record, float now) const {
    return now - record.mTouchStartTime >= LONG_PRESS_SECONDS &&
           SquaredDistance(record.mTouchStartWorldPos, record.mTouchCurrentWorldPos) <=
               LONG_PRESS_MAX_SQUARED_DISTANCE &&
           record.mTouchCurrentTilePos == record.mTouchStartTilePos;
}

bool TowerMatchControllerTouch::IsCurrentTouchLongTouch(float now) const {
    return currentTouch && !currentTouch->HasFinished() && IsLongPress(*currentTouch, now);
}

void TowerMatchControllerTouch::CheckLongPress(float now) {
    // A finish time later than the start means the finger has lifted, and a pan rules out a long
    // press as well.
    if (currentDragMode != TowerDragMode::NOT_DRAGGING || !currentTouch ||
        currentTouch->mTouchFinishTime > currentTouch->mTouchStartTime) {
        return;
    }
    TowerTouchHandlerData& record = *currentTouch;
    // The record's time advances only when the pointer reports something, so a touch that has gone
    // quiet is not held to be a long press just because time passes.
    if (now >= record.mTouchCurrentTime + TOUCH_STALE_SECONDS || record.hasProcessedTouch) {
        return;
    }
    // A press that began over the interface never reaches the world.
    if (record.mTouchStartUnderUIElement || !IsLongPress(record, now)) {
        return;
    }
    // Acts like a double click while the finger is still down. The flag below keeps it from
    // repeating every frame until the finger lifts.
    targets.HandleDoubleClickOnWorld(record.mTouchStartTilePos);
    record.hasProcessedTouch = true;
}

void TowerMatchControllerTouch::CheckPinch(const TowerInput& input, float now) {
    if (targets.IsModalPanelShowing() || input.TouchCount() != 2) {
        return;
    }
    // Also holds back a pan by a touch that begins right after the pinch, through the check in
    // HandleDrag.
    lastZoomAppliedTime = now;
    // Two fingers zoom: whatever the first finger had begun (a pan, a tap) ends here.
    CancelGesture(now);
    const TowerTouch& a = input.Touches()[0];
    const TowerTouch& b = input.Touches()[1];
    // Subtracting each finger's delta gives the distance one frame earlier. Fingers now 200 pixels
    // apart and 180 before give 180 - 200 = -20, which lowers the zoom target and brings the tower
    // closer.
    const float previous = ((a.position - a.delta) - (b.position - b.delta)).Length();
    const float current = (a.position - b.position).Length();
    cameraController.SetCameraTargetZoomToValue(
        cameraController.TargetCameraZoom() + (previous - current) * PINCH_ZOOM_PER_PIXEL,
        TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_VERYFAST, false);
}

void TowerMatchControllerTouch::CheckWheel(const TowerInput& input, float now) {
    if (targets.IsModalPanelShowing() || targets.IsPointerOverLayout(input.MousePosition())) {
        return;
    }
    const float axis = input.WheelDelta();
    if (std::abs(axis) < WHEEL_DEAD_ZONE) {
        return;
    }
    // Keeps a new pan from starting for a moment; one already running goes on.
    lastZoomAppliedTime = now;
    // Scrolling forward zooms in.
    cameraController.ChangeZoomByMouseScrollAmount(-axis);
}

// Places the camera from the whole movement since the touch began, so the distance spent reaching
// the pan threshold is made up as soon as the pan starts.
void TowerMatchControllerTouch::FollowPan() {
    if (currentDragMode == TowerDragMode::NOT_DRAGGING || !currentTouch) {
        return;
    }
    const TowerTouchHandlerData& record = *currentTouch;
    float dx = record.mTouchCurrentScreenPos.x - record.mTouchStartScreenPos.x;
    const float dy = record.mTouchCurrentScreenPos.y - record.mTouchStartScreenPos.y;
    if (currentDragMode == TowerDragMode::DRAGGING_SCREEN_VERT_ONLY) {
        // Small sideways drift is dropped. Beyond the limit the pan turns free and stays so until
        // it ends, and the full sideways offset applies from that frame.
        if (std::abs(dx) <= PAN_SIDEWAYS_WIDTH_SHARE * static_cast<float>(camera.ScreenSize().w)) {
            dx = 0.0f;
        } else {
            currentDragMode = TowerDragMode::DRAGGING_SCREEN_ALL_DIRECTIONS;
        }
    }
    // Pixels per world unit at the current zoom: the world under the finger follows it exactly.
    const float k = static_cast<float>(camera.ScreenSize().h) / camera.OrthographicSize() * 0.5f;
    // Written this way round so that a NaN is turned away along with zero, as k divides below.
    if (!(k > 0.0f)) {
        return;
    }
    // On a screen 1200 pixels high at zoom 6, k is 1200 / 6 * 0.5 = 100, so a drag of 250 pixels
    // shifts the centre 2.5 units the opposite way. The controller still clamps this to its
    // boundary.
    cameraController.SetTargetCameraCenterTo(record.touchStartCameraPos.x - dx / k,
                                             record.touchStartCameraPos.y - dy / k,
                                             TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
}

// The position at the last refresh, not where the touch began. Before the first touch it is a
// default vector.
TowerVec2 TowerMatchControllerTouch::GetLastClickWorldPos() const {
    return currentTouch ? currentTouch->mTouchCurrentWorldPos : TowerVec2{};
}

// Viewport heights grow upwards from the bottom, so a small y is near the bar; the factor scales
// the bar's height to set the limit.
bool TowerMatchControllerTouch::IsLastClickNearBottomBar() const {
    return currentTouch && currentTouch->mTouchCurrentViewportPos.y <=
                               targets.BuildBarViewportHeight() * NEAR_BOTTOM_BAR_FACTOR;
}

// Uses the same lifted and stale tests as CheckLongPress, so a touch whose reports stopped without
// an end does not count as held forever.
bool TowerMatchControllerTouch::IsTouchHappeningRightNow(float now) const {
    return currentTouch && !(currentTouch->mTouchFinishTime > currentTouch->mTouchStartTime) &&
           now < currentTouch->mTouchCurrentTime + TOUCH_STALE_SECONDS;
}
