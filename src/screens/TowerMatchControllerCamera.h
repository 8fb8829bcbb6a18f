#pragma once

#include <functional>

#include "base/TowerCoordsFloorTile.h"
#include "engine/TowerVec2.h"
#include "screens/TowerCameraTowerShape.h"
#include "view/ITowerWorldCameraPort.h"

class TowerCamera;

// The match screen's camera. Nobody moves it directly: callers set a target centre or zoom and it
// travels there every frame at the speed asked for, kept inside a boundary that grows with the
// tower. It frames the tower when a match loads, holds still on the start screen and zooms out
// while the match catches up after an absence. There is no momentum: a pan stops where the finger
// left it.
//
// The zoom is the camera's half-height in world units (floors): larger shows more of the tower.
class TowerMatchControllerCamera final : public ITowerWorldCameraPort {
  public:
    static constexpr float CAMERA_ZOOM_SCROLL_WHEEL_MULTIPLIER = 1.0f;
    static constexpr float CAMERA_DEFAULT_WORLD_ZOOM = 6.0f;
    static constexpr float CAMERA_DEFAULT_INNER_TILES_ZOOM = 0.55f;
    static constexpr float CAMERA_MOVE_TILES_PER_SECOND_NORMAL = 12.0f;
    static constexpr float CAMERA_MOVE_TILES_PER_SECOND_FAST = 30.0f;
    static constexpr float CAMERA_MOVE_TILES_PER_SECOND_INSTANT = 999.0f;
    static constexpr float CAMERA_ZOOM_NORMAL_PER_SECOND = 6.0f;
    static constexpr float CAMERA_ZOOM_VERYFAST_PER_SECOND = 50.0f;
    static constexpr float CAMERA_MIN_ZOOM_IN_WORLD = 2.0f;
    static constexpr float CAMERA_MAX_ZOOM_OUT_HEIGHT_FLOORS = 18.0f;
    // While more than this many simulated seconds are left to catch up, the camera shows more.
    static constexpr int CATCH_UP_ZOOM_OUT_ABOVE_SECONDS = 1200;
    static constexpr float CATCH_UP_ZOOM_OUT_FACTOR = 1.5f;
    static constexpr float LOAD_ZOOM_FACTOR = 0.6f;
    // The start view puts the ground floor's bottom this far below the screen's centre, as a share of
    // the half-height: the tower stands low on the screen, under its sky, above the bars at the bottom.
    static constexpr float START_VIEW_GROUND_BELOW_CENTRE = 0.5f;
    // Floors of sky the camera may show above the top floor (the floor goal's sign stands there).
    static constexpr float SKY_ABOVE_TOP_FLOORS = 3.0f;

    enum class TowerCameraZoomSpeed { ZOOM_NORMAL = 0, ZOOM_VERYFAST = 1 };

    explicit TowerMatchControllerCamera(TowerCamera& camera);

    // --- Requests ---
    // Returns the seconds the move takes at most. An instant move is applied at once.
    float SetTargetCameraCenterTo(float posX, float posY, TowerCameraMoveSpeed cameraMoveSpeed) override;
    void SetCameraTargetZoomToValue(float newZoom, TowerCameraZoomSpeed zoomSpeed, bool skipClamp);
    void ChangeZoomByMouseScrollAmount(float refScrollAmount);
    // The tile under the camera's centre.
    TowerCoordsFloorTile GetCameraCenterCoords() const;
    // Frames the tower of a match that has just been opened.
    void ResetCameraOnMatchLoad(const TowerCameraTowerShape& tower);
    void SetCameraPosition(float posX, float posY);

    // --- Every frame while a match is open ---
    void UpdateFrame(float deltaSeconds, const TowerCameraTowerShape& tower);

    // Called whenever a caller sets a new centre (the tutorial's hand hides then).
    void SetOnTargetSet(std::function<void()> callback) { onTargetSet = std::move(callback); }

    float TargetCameraZoom() const { return targetCameraZoom; }
    TowerCameraZoomSpeed TargetZoomSpeed() const { return targetZoomSpeed; }
    TowerVec2 TargetPosition() const { return targetPos; }
    float TargetPositionAnimSpeed() const { return targetPositionAnimSpeed; }
    TowerVec2 CurrentCameraPosition() const { return currentCameraPosition; }
    float MaxActualZoomOut() const { return maxActualZoomOut; }
    float CurrentZoom() const;
    TowerVec2 BoundaryCentre() const { return boundaryCentre; }
    TowerVec2 BoundarySize() const { return boundarySize; }
    // The largest zoom for a tower this wide on a screen of this shape: the tower and three tiles on
    // each side across, at most 36 floors high, and never below the closest zoom.
    static float MaxZoomOutFor(int numTilesPerFloor, float aspect);
    // Where the camera looks when a tower opens, at that zoom (before the boundary keeps it in).
    static TowerVec2 StartViewCentre(const TowerCameraTowerShape& tower, float zoom);

  private:
    void ZoomStep(float deltaSeconds);
    void PositionStep(float deltaSeconds);
    void RebuildBoundary(const TowerCameraTowerShape& tower);
    void CatchUpZoom(const TowerCameraTowerShape& tower);
    void HoldPreStartView(const TowerCameraTowerShape& tower);
    TowerVec2 ClampToBoundary(TowerVec2 position) const;

    TowerCamera& camera;
    float targetCameraZoom = CAMERA_DEFAULT_WORLD_ZOOM;
    TowerCameraZoomSpeed targetZoomSpeed = TowerCameraZoomSpeed::ZOOM_NORMAL;
    TowerVec2 targetPos;
    float targetPositionAnimSpeed = CAMERA_MOVE_TILES_PER_SECOND_NORMAL;
    bool isPendingRecalculateCameraBoundaries = false;
    TowerVec2 currentCameraPosition;
    float maxActualZoomOut = 15.0f;
    TowerVec2 boundaryCentre;
    TowerVec2 boundarySize{0.1f, 0.1f};
    // The tower's width and a tile each side.
    float boundaryTowerSpan = 0.1f;
    // The tower the boundary was built for.
    TowerCameraTowerShape boundaryTower;
    bool hasBoundary = false;
    // The last frame's length: an instant move covers what one frame at its speed would.
    float lastDeltaSeconds = 1.0f / 30.0f;
    std::function<void()> onTargetSet;
};
