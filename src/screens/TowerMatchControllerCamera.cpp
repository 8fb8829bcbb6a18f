/*
 * Moves the camera towards a target centre and a target zoom, a step each frame, and keeps the
 * centre inside a boundary built from the tower's shape and the zoom. Requests mostly just store
 * targets; UpdateFrame then steps the zoom, steps the position and rebuilds the boundary if the
 * zoom changed. After that the catch-up zoom and the start view may replace the targets. The
 * position is clamped with the camera's current zoom, so the zoom has to be applied before the
 * position.
 */
#include "screens/TowerMatchControllerCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerCamera.h"
#include "view/TowerWorldCoords.h"

namespace {
// Differences up to the "nothing to do" limits count as arrived, and those up to the snap limits
// jump to the target, so a move ends exactly on it.
constexpr float ZOOM_NOTHING_TO_DO = 0.00001f;
constexpr float ZOOM_SNAP = 0.01f;
constexpr float POSITION_NOTHING_TO_DO = 0.000001f;
constexpr float POSITION_SNAP = 0.001f;
constexpr float STEP_NOTHING_LEFT = 0.00001f;
constexpr float SMALLEST_BOUNDARY = 0.1f;
constexpr float BOUNDARY_NUDGE = 0.49f;

float MoveSpeedOf(TowerCameraMoveSpeed speed) {
    switch (speed) {
        case TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT:
            return TowerMatchControllerCamera::CAMERA_MOVE_TILES_PER_SECOND_INSTANT;
        case TowerCameraMoveSpeed::CAMERA_SPEED_FAST:
            return TowerMatchControllerCamera::CAMERA_MOVE_TILES_PER_SECOND_FAST;
        case TowerCameraMoveSpeed::CAMERA_SPEED_NORMAL:
            break;
    }
    return TowerMatchControllerCamera::CAMERA_MOVE_TILES_PER_SECOND_NORMAL;
}
}  // namespace

TowerMatchControllerCamera::TowerMatchControllerCamera(TowerCamera& towerCamera)
    : camera(towerCamera), targetPos(towerCamera.Position()), currentCameraPosition(towerCamera.Position()) {}

float TowerMatchControllerCamera::CurrentZoom() const {
    return camera.OrthographicSize();
}

// The view is 2 * zoom * aspect wide, so this solves for the zoom at which the tiles plus six fill
// the width. With 9 tiles and an aspect of 0.5 that is 15 / 1 = 15; with 20 tiles it is 26, cut to
// 18. An aspect of zero or less counts as 1.
float TowerMatchControllerCamera::MaxZoomOutFor(int numTilesPerFloor, float aspect) {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    const float fitted = (static_cast<float>(numTilesPerFloor) + 6.0f) / (2.0f * a);
    // A very wide window would put the limit under the closest zoom, and the clamp would run backwards.
    return std::max(std::min(fitted, CAMERA_MAX_ZOOM_OUT_HEIGHT_FLOORS), CAMERA_MIN_ZOOM_IN_WORLD);
}

float TowerMatchControllerCamera::SetTargetCameraCenterTo(float posX, float posY,
                                                          TowerCameraMoveSpeed speed) {
    if (onTargetSet) {
        onTargetSet();
    }
    targetPos = {posX, posY};
    targetPositionAnimSpeed = MoveSpeedOf(speed);
    // PositionStep also clamps targetPos, so the distance below is what remains after this step,
    // normally nothing.
    if (speed == TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT) {
        PositionStep(lastDeltaSeconds);
    }
    const TowerVec2 from = camera.Position();
    // The straight-line distance overstates the time, because the longer axis moves at full speed:
    // 3 tiles across and 4 up at 12 per second returns 5/12 s but takes 4/12 s.
    const float distance = std::hypot(targetPos.x - from.x, targetPos.y - from.y);
    return distance / targetPositionAnimSpeed;
}

void TowerMatchControllerCamera::SetCameraTargetZoomToValue(float newZoom, TowerCameraZoomSpeed zoomSpeed,
                                                            bool skipClamp) {
    // Skipping the clamp lets CatchUpZoom go beyond maxActualZoomOut, which it also uses as its
    // sign that the catch-up view is on.
    targetCameraZoom = skipClamp ? newZoom : std::clamp(newZoom, CAMERA_MIN_ZOOM_IN_WORLD, maxActualZoomOut);
    targetZoomSpeed = zoomSpeed;
}

// Adds to the target and not to the zoom on screen, so several wheel steps add up while the camera
// is still travelling. Positive amounts zoom out.
void TowerMatchControllerCamera::ChangeZoomByMouseScrollAmount(float refScrollAmount) {
    targetCameraZoom = std::clamp(targetCameraZoom + refScrollAmount * CAMERA_ZOOM_SCROLL_WHEEL_MULTIPLIER,
                                  CAMERA_MIN_ZOOM_IN_WORLD, maxActualZoomOut);
    targetZoomSpeed = TowerCameraZoomSpeed::ZOOM_VERYFAST;
    targetPos = ClampToBoundary(targetPos);
}

TowerCoordsFloorTile TowerMatchControllerCamera::GetCameraCenterCoords() const {
    return TowerWorldCoords::GetCoordsFromWorldPosition(camera.Position());
}

// Leaves targetPos alone: unless the target is here too, the next PositionStep heads back towards
// it.
void TowerMatchControllerCamera::SetCameraPosition(float posX, float posY) {
    camera.SetPosition({posX, posY});
    currentCameraPosition = {posX, posY};
}

void TowerMatchControllerCamera::ResetCameraOnMatchLoad(const TowerCameraTowerShape& tower) {
    isPendingRecalculateCameraBoundaries = false;
    // Needed first for maxActualZoomOut, which the opening zoom is a share of. The boundary itself
    // is still sized for the camera's earlier zoom.
    RebuildBoundary(tower);
    SetCameraTargetZoomToValue(maxActualZoomOut * LOAD_ZOOM_FACTOR, TowerCameraZoomSpeed::ZOOM_VERYFAST,
                               false);
    // The view is placed for the zoom it opens at, inside the boundary of that zoom.
    HoldPreStartView(tower);
    // HoldPreStartView has now put the opening zoom on the camera, so this boundary fits it and
    // the second hold clamps against the right one.
    RebuildBoundary(tower);
    HoldPreStartView(tower);
}

void TowerMatchControllerCamera::UpdateFrame(float deltaSeconds, const TowerCameraTowerShape& tower) {
    // A frame of no length keeps the previous one, so an instant move between frames still has a
    // step to cover.
    lastDeltaSeconds = deltaSeconds > 0.0f ? deltaSeconds : lastDeltaSeconds;
    // The boundary follows the tower: a floor added or sold moves it without waiting for a zoom.
    const bool hasTowerChanged = tower.numTilesPerFloor != boundaryTower.numTilesPerFloor ||
                                 tower.unlockedFloorIndexMin != boundaryTower.unlockedFloorIndexMin ||
                                 tower.unlockedFloorIndexMax != boundaryTower.unlockedFloorIndexMax;
    if (!hasBoundary || hasTowerChanged) {
        RebuildBoundary(tower);
    }
    ZoomStep(deltaSeconds);
    PositionStep(deltaSeconds);
    // The boundary's size includes the view's size, so it must follow each zoom change.
    if (isPendingRecalculateCameraBoundaries) {
        isPendingRecalculateCameraBoundaries = false;
        RebuildBoundary(tower);
    }
    CatchUpZoom(tower);
    // Runs last to override the steps above: before the match is live a pan request is discarded,
    // and a zoom request takes effect at once.
    if (!tower.isMatchLive) {
        HoldPreStartView(tower);
    }
}

void TowerMatchControllerCamera::ZoomStep(float deltaSeconds) {
    const float zoom = camera.OrthographicSize();
    const float difference = std::abs(targetCameraZoom - zoom);
    if (difference <= ZOOM_NOTHING_TO_DO) {
        return;
    }
    if (difference <= ZOOM_SNAP) {
        camera.SetOrthographicSize(targetCameraZoom);
    } else {
        const float step = deltaSeconds * (targetZoomSpeed == TowerCameraZoomSpeed::ZOOM_VERYFAST
                                               ? CAMERA_ZOOM_VERYFAST_PER_SECOND
                                               : CAMERA_ZOOM_NORMAL_PER_SECOND);
        // The last step lands on the target instead of passing it. At the normal 6 per second, a
        // frame of 1/60 s changes the zoom by 0.1.
        camera.SetOrthographicSize(difference <= step ? targetCameraZoom
                                                      : zoom + (targetCameraZoom > zoom ? step : -step));
    }
    isPendingRecalculateCameraBoundaries = true;
}

void TowerMatchControllerCamera::PositionStep(float deltaSeconds) {
    // The clamped value replaces the target, so a request beyond the edge is forgotten and does
    // not pull the camera later when the boundary grows.
    targetPos = ClampToBoundary(targetPos);
    TowerVec2 at = camera.Position();
    const float dx = std::abs(targetPos.x - at.x);
    const float dy = std::abs(targetPos.y - at.y);
    if (dx < POSITION_NOTHING_TO_DO && dy < POSITION_NOTHING_TO_DO) {
        return;
    }
    if (dx <= POSITION_SNAP && dy <= POSITION_SNAP) {
        SetCameraPosition(targetPos.x, targetPos.y);
        return;
    }
    // The longer way takes the full step, the other in proportion: a straight line at the given speed.
    float sx = deltaSeconds * targetPositionAnimSpeed;
    float sy = sx;
    // With 4 tiles to go across, 2 up and a full step of 1.2, the steps become 1.2 and 1.2 * 2 / 4
    // = 0.6, so both axes arrive together.
    if (dx > 0.0f && dy > 0.0f) {
        if (dx > dy) {
            sy = sx * dy / dx;
        } else {
            sx = sy * dx / dy;
        }
    }
    // An axis within reach lands exactly and its step drops to zero, so the additions below cannot
    // carry it past the target.
    if (dx <= sx) {
        at.x = targetPos.x;
        sx = 0.0f;
    }
    if (dy <= sy) {
        at.y = targetPos.y;
        sy = 0.0f;
    }
    if (sx >= STEP_NOTHING_LEFT || sy >= STEP_NOTHING_LEFT) {
        at.x += targetPos.x > at.x ? sx : -sx;
        at.y += targetPos.y > at.y ? sy : -sy;
    }
    SetCameraPosition(at.x, at.y);
}

void TowerMatchControllerCamera::RebuildBoundary(const TowerCameraTowerShape& tower) {
    hasBoundary = true;
    boundaryTower = tower;
    const int n = tower.numTilesPerFloor;
    const int top = tower.unlockedFloorIndexMax;
    const int bottom = tower.unlockedFloorIndexMin;
    const float z = camera.OrthographicSize();
    const float a = camera.Aspect();
    // With the top floor below index 0 the boundary centres on the ground floor. Otherwise the
    // middle is rounded by integer division: floors 3 to 8 give 5.
    const int middle = top < 0 ? tower.indexOfGroundFloor : (top + bottom) / 2;
    const float floorsSpan = top - bottom < 0 ? 2.0f : static_cast<float>(top - bottom + 2);
    // ClampToBoundary takes half a view off each side again, so the zoom cancels out. With 10
    // tiles, zoom 6 and aspect 0.5 the width is 12 + 6 = 18, less 3 each side: the centre can
    // travel 12 tiles, the tower and one tile each side.
    boundarySize = {std::max(SMALLEST_BOUNDARY, static_cast<float>(n) + 2.0f + 2.0f * z * a),
                    std::max(SMALLEST_BOUNDARY, floorsSpan + SKY_ABOVE_TOP_FLOORS + 2.0f * z)};
    boundaryTowerSpan = static_cast<float>(n) + 2.0f;
    const float towerCentreX = TowerWorldCoords::WORLD_ORIGIN_OFFSET + static_cast<float>(n) / 2.0f;
    // The sky above the top floor widens the boundary upwards only.
    boundaryCentre = {towerCentreX - BOUNDARY_NUDGE,
                      static_cast<float>(middle) + 10.5f + BOUNDARY_NUDGE + SKY_ABOVE_TOP_FLOORS / 2.0f};
    maxActualZoomOut = MaxZoomOutFor(n, a);
}

TowerVec2 TowerMatchControllerCamera::ClampToBoundary(TowerVec2 position) const {
    if (!hasBoundary) {
        return position;
    }
    const float z = camera.OrthographicSize();
    const float halfWidth = z * camera.Aspect();
    const float halfHeight = z;
    const auto range = [](float centre, float size, float half) {
        float low = centre - size / 2.0f + half;
        float high = centre + size / 2.0f - half;
        // A view larger than the boundary turns the range inside out, which std::clamp does not
        // allow, so it collapses to the middle.
        if (low > high) {
            low = high = (low + high) / 2.0f;
        }
        return std::pair{low, high};
    };
    const auto [xLow, xHigh] = range(boundaryCentre.x, boundarySize.x, halfWidth);
    const auto [yLow, yHigh] = range(boundaryCentre.y, boundarySize.y, halfHeight);
    // A tower (and a tile each side) narrower than the view stays in its middle: nothing to pan to.
    const float x =
        2.0f * halfWidth >= boundaryTowerSpan ? boundaryCentre.x : std::clamp(position.x, xLow, xHigh);
    return {x, std::clamp(position.y, yLow, yHigh)};
}

// The target zoom itself records the state: above maxActualZoomOut means zoomed out for the
// catch-up. With a limit of 10 the target goes to 15 once, and falls to 6 when the backlog is at
// or under the threshold. Scrolling meanwhile clamps the target to the limit, and the next frame
// raises it again.
void TowerMatchControllerCamera::CatchUpZoom(const TowerCameraTowerShape& tower) {
    const bool isFarBehind = tower.isGamePausedDueToSimulation &&
                             tower.gamePausedSimulationSecondsLeft > CATCH_UP_ZOOM_OUT_ABOVE_SECONDS;
    if (isFarBehind) {
        if (targetCameraZoom <= maxActualZoomOut) {
            SetCameraTargetZoomToValue(maxActualZoomOut * CATCH_UP_ZOOM_OUT_FACTOR,
                                       TowerCameraZoomSpeed::ZOOM_NORMAL, true);
        }
    } else if (targetCameraZoom > maxActualZoomOut) {
        // The backlog done: back to the view the tower opens with, at the normal pace.
        const float zoom = maxActualZoomOut * LOAD_ZOOM_FACTOR;
        SetCameraTargetZoomToValue(zoom, TowerCameraZoomSpeed::ZOOM_NORMAL, true);
        // Set directly, so the onTargetSet callback does not run for this move.
        targetPos = StartViewCentre(tower, zoom);
        targetPositionAnimSpeed = CAMERA_MOVE_TILES_PER_SECOND_NORMAL;
    }
}

TowerVec2 TowerMatchControllerCamera::StartViewCentre(const TowerCameraTowerShape& tower, float zoom) {
    const float towerCentreX =
        TowerWorldCoords::WORLD_ORIGIN_OFFSET + static_cast<float>(tower.numTilesPerFloor) / 2.0f;
    const float groundBottom =
        static_cast<float>(tower.indexOfGroundFloor) + TowerWorldCoords::WORLD_ORIGIN_OFFSET;
    // At zoom 6 the centre is 3 units above the ground floor's bottom, which puts the ground a
    // quarter of the way up a view 12 units high.
    return {towerCentreX, groundBottom + START_VIEW_GROUND_BELOW_CENTRE * zoom};
}

void TowerMatchControllerCamera::HoldPreStartView(const TowerCameraTowerShape& tower) {
    // Applied without a ZoomStep, and before PositionStep, whose clamp reads the camera's zoom.
    camera.SetOrthographicSize(targetCameraZoom);
    isPendingRecalculateCameraBoundaries = true;
    targetPos = StartViewCentre(tower, targetCameraZoom);
    targetPositionAnimSpeed = CAMERA_MOVE_TILES_PER_SECOND_INSTANT;
    PositionStep(lastDeltaSeconds);
}
