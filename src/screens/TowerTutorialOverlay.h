#pragma once

#include <optional>
#include <string_view>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "engine/TowerVec2.h"

class TowerCamera;
class TowerCurrentMatch;
class TowerMatchControllerCamera;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerSoundManager;
class TowerTranslationManager;
class TowerTutorialManager;
class TowerUiCanvas;
class TowerUiElement;
struct TowerTutorialGuide;

// The tutorial on the match screen: its panels (the opening with the big character and its bubble,
// then each step's panel with its title, text and OK or Next button) over a dark veil that keeps the
// tower from taps while they show, and the hand that points at what the step asks for, a button of the
// interface or a tile of the tower. It carries out what the tutorial asks of the screen (a mode, the
// ghost of the building to place, a building's panel) once per tutorial second, and tells the tutorial
// what the screen shows.
class TowerTutorialOverlay {
  public:
    static constexpr std::string_view LAYOUT_NAME = "tutorial";
    static constexpr std::string_view TEMPLATE_NAME = "Tutorial";
    // The hand presses down this long after it points.
    static constexpr float HAND_DOWN_AFTER_SECONDS = 0.48f;
    // The tile the hand points at blinks green this long after it points, for BLINK_SECONDS.
    static constexpr float BLINK_AFTER_SECONDS = 0.48f;
    static constexpr float BLINK_SECONDS = 0.4f;
    // Where the fingertip is in the hand's picture, as shares of its size from the top left.
    static constexpr TowerVec2 HAND_FINGERTIP{0.25f, 0.11f};
    // A hand this near an edge of the window (a share of its size) has the camera zoom out towards it.
    static constexpr float NEAR_EDGE_SHARE = 0.1f;
    static constexpr float ZOOM_TO_SHOW_THE_HAND = 10.0f;

    // Adds the overlay, hidden, above everything the canvas holds now (load its layout first). Raises
    // TowerError when the canvas lacks the template.
    // Every move the camera is sent on, and every drag or tap on the world, hides the hand until the
    // tutorial's next second points again.
    TowerTutorialOverlay(TowerUiCanvas& canvas, const TowerCamera& camera,
                         TowerMatchControllerCamera& cameraController, TowerTutorialManager& tutorial,
                         const TowerTranslationManager& texts, TowerSoundManager& sound,
                         TowerMatchScreenHooks& hooks, TowerMatchControllerWorld& world);
    ~TowerTutorialOverlay();
    TowerTutorialOverlay(const TowerTutorialOverlay&) = delete;
    TowerTutorialOverlay& operator=(const TowerTutorialOverlay&) = delete;

    // Every frame after the world's update (realNow: the frame clock's seconds).
    void Update(const TowerCurrentMatch& match, float realNow);

    // While the tutorial's panels show the back key is theirs: it neither closes them nor leaves.
    bool HoldsBackKey() const;

    // The window point the hand's fingertip goes to (top-left origin), or nothing when it points at
    // nothing, or at an element that is not shown.
    static std::optional<TowerVec2> HandTarget(const TowerTutorialGuide& guide, const TowerUiCanvas& canvas,
                                               const TowerCamera& camera);

    // Whether a window point lies within NEAR_EDGE_SHARE of an edge of the window.
    static bool IsNearWindowEdge(TowerVec2 windowPoint, TowerVec2 windowSize);

  private:
    void FollowGuide();
    void BringHandIntoView(TowerVec2 fingertip);
    void ReportScreen(const TowerCurrentMatch& match);
    void ShowPanels();
    void ShowHand(float realNow);
    void BlinkTile(float realNow);

    TowerUiCanvas& canvas;
    const TowerCamera& camera;
    TowerMatchControllerCamera& cameraController;
    TowerTutorialManager& tutorial;
    const TowerTranslationManager& texts;
    TowerSoundManager& sound;
    TowerMatchScreenHooks& hooks;
    TowerMatchControllerWorld& world;
    TowerUiElement& overlay;
    int followedRevision = 0;
    // The build-menu group the tutorial chose; the screen has no group bar of its own yet.
    TowerBuildingGroupType selectedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    int pointedRevision = -1;
    float pointedAt = 0.0f;
    // The tile tinted now (the null coordinates: none).
    TowerCoordsFloorTile tintedTile = TowerCoordsFloorTile::NULL_COORDS;
    int blinkedRevision = -1;
};
