/*
 * Links the tutorial manager to the match screen in both directions, once per frame. Update first
 * carries out the guide's requests and reports the resulting screen state back, then draws the
 * panels, the hand and the tile's blink. The guide's revision number paces the work: separate
 * fields remember which revision was followed, pointed at and blinked for, so each reaction runs
 * once per revision although Update runs every frame. The hand gives way to a panel, and the blink
 * takes its timing from the hand.
 */
#include "screens/TowerTutorialOverlay.h"

#include <functional>
#include <string>

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "engine/TowerCamera.h"
#include "engine/TowerColor.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerLayoutKeyTexts.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "tutorial/TowerTutorialManager.h"
#include "tutorial/TowerTutorialPointTargets.h"
#include "view/TowerCameraMoveSpeed.h"
#include "view/TowerMatchControllerWorld.h"

namespace {

using Panel = TowerTutorialShownPanel;
using Mode = TowerUIMatchScreenMode;

constexpr TowerColor BLINK_COLOR{120, 230, 120, 255};

TowerUiElement& MakeOverlay(TowerUiCanvas& canvas) {
    const std::string name(TowerTutorialOverlay::TEMPLATE_NAME);
    TowerUiElement* overlay = canvas.Instantiate(name, canvas.Root(), name);
    if (overlay == nullptr) {
        throw TowerError("layout template missing: " + name);
    }
    overlay->isVisible = false;
    return *overlay;
}

void OnClick(const TowerUiElement& overlay, std::string_view path, std::function<void()> action) {
    TowerUiElement& button = TowerPanelElements::Find(overlay, path);
    if (!button.button) {
        throw TowerError("layout element is not a button: " + button.Path());
    }
    button.button->onClick = std::move(action);
}

}  // namespace

TowerTutorialOverlay::TowerTutorialOverlay(TowerUiCanvas& uiCanvas, const TowerCamera& worldCamera,
                                           TowerMatchControllerCamera& worldCameraController,
                                           TowerTutorialManager& tutorialManager,
                                           const TowerTranslationManager& translations,
                                           TowerSoundManager& soundManager,
                                           TowerMatchScreenHooks& screenHooks,
                                           TowerMatchControllerWorld& matchWorld)
    : canvas(uiCanvas),
      camera(worldCamera),
      cameraController(worldCameraController),
      tutorial(tutorialManager),
      texts(translations),
      sound(soundManager),
      hooks(screenHooks),
      world(matchWorld),
      overlay(MakeOverlay(uiCanvas)) {
    TowerLayoutKeyTexts::Resolve(overlay, texts);
    // Both callbacks capture this and live in objects the overlay does not own, so the destructor
    // has to take them back.
    cameraController.SetOnTargetSet([this] { tutorial.HideTutorialHand(); });
    hooks.SetOnHideTutorialHand([this] { tutorial.HideTutorialHand(); });
    // The flag passed on tells the buttons apart: false for Ok, true for Next. The sound plays
    // only when the tutorial reports that the click counted.
    OnClick(overlay, "Panel/Ok", [this] {
        if (tutorial.ClickedToClosePanel(false)) {
            sound.PlaySoundButton();
        }
    });
    OnClick(overlay, "Panel/Next", [this] {
        if (tutorial.ClickedToClosePanel(true)) {
            sound.PlaySoundButton();
        }
    });
}

TowerTutorialOverlay::~TowerTutorialOverlay() {
    // Empty functions replace the callbacks, which would otherwise call into a destroyed overlay.
    cameraController.SetOnTargetSet({});
    hooks.SetOnHideTutorialHand({});
}

void TowerTutorialOverlay::Update(const TowerCurrentMatch& match, float realNow) {
    // The tutorial belongs to one match, so the overlay stays hidden in any other. While it is
    // hidden no step below runs, and the guide's requests wait unfollowed.
    overlay.isVisible = tutorial.IsTutorialEnabled() && tutorial.TutorialMatchId() == match.matchId;
    if (!overlay.isVisible) {
        return;
    }
    // The order counts: requests are carried out before the screen is reported, so the report
    // already reflects them, and the hand comes before the blink, which reads the revision and
    // time the hand recorded.
    FollowGuide();
    ReportScreen(match);
    ShowPanels();
    ShowHand(realNow);
    BlinkTile(realNow);
}

bool TowerTutorialOverlay::HoldsBackKey() const {
    const Panel shown = tutorial.ScreenState().shownPanel;
    return overlay.isVisible && (shown == Panel::TUTORIAL_PANEL || shown == Panel::TUTORIAL_OPENING_PANEL);
}

void TowerTutorialOverlay::FollowGuide() {
    const TowerTutorialGuide& guide = tutorial.Guide();
    // The remembered revision starts at 0, so a guide still at revision 0 asks nothing of the
    // screen.
    if (guide.revision == followedRevision) {
        return;
    }
    followedRevision = guide.revision;
    if (guide.requestedScreenMode) {
        hooks.SetScreenMode(*guide.requestedScreenMode);
    }
    // Handled after the plain mode request, so when a guide carries both, the build mode is the
    // one that stays.
    if (guide.requestedBuildGroup != TowerBuildingGroupType::BGROUP_NONE) {
        selectedBuildGroup = guide.requestedBuildGroup;
        hooks.SetScreenMode(Mode::CREATE_BUILDING);
    }
    // A type that is already selected is left alone, so a later revision naming it again does not
    // set the ghost anew.
    if (!guide.requestedGhostType.empty() && world.SelectedGhostBuildingType() != guide.requestedGhostType) {
        world.SetGhostBuildingType(guide.requestedGhostType);
    }
    if (guide.requestedOpenBuildingPanelId != 0) {
        hooks.ShowBuildingPanelForBuilding(guide.requestedOpenBuildingPanelId, 0);
    }
}

void TowerTutorialOverlay::ReportScreen(const TowerCurrentMatch& match) {
    TowerTutorialScreenState& screen = tutorial.ScreenState();
    screen.screenMode = hooks.CurrentScreenMode();
    screen.isHudMenuOpen = hooks.IsHudMenuOpen();
    // The bar may be absent from the canvas; that is reported the same way as a hidden one.
    const TowerUiElement* groupBar = canvas.Find(TowerTutorialPointTargets::BUILDING_GROUP_BAR);
    screen.isBuildingGroupBarShowing = groupBar != nullptr && groupBar->IsVisibleInHierarchy();
    // The chosen group lasts only as long as the build mode. Once the player leaves it, the group
    // stays cleared until a new revision asks for one.
    if (screen.screenMode != Mode::CREATE_BUILDING) {
        selectedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    }
    screen.selectedBuildGroup = selectedBuildGroup;
    screen.ghostBuildingType = world.SelectedGhostBuildingType();
    screen.isGhostVisible = world.IsGhostVisible();
    screen.ghostBottomLeft =
        screen.isGhostVisible ? world.GetGhostBottomLeftLocation() : TowerCoordsFloorTile::NULL_COORDS;
    screen.selectedBuildingId = match.Presentation().selectedBuildingShowInfoId;
}

void TowerTutorialOverlay::ShowPanels() {
    const TowerTutorialGuide& guide = tutorial.Guide();
    const Panel shown = tutorial.ScreenState().shownPanel;
    const bool isOpening = shown == Panel::TUTORIAL_OPENING_PANEL;
    const bool isPanel = shown == Panel::TUTORIAL_PANEL;
    TowerPanelElements::SetVisible(overlay, "Blocker", isOpening || isPanel);
    TowerPanelElements::SetVisible(overlay, "Opening", isOpening);
    TowerPanelElements::SetVisible(overlay, "Panel", isPanel);
    if (isOpening) {
        // The opening has just the bubble for text, and it takes the guide's title; the body is
        // not used here.
        TowerPanelElements::SetText(overlay, "Opening/Bubble/Text", guide.panelTitle);
    }
    if (isPanel) {
        TowerPanelElements::SetText(overlay, "Panel/Title", guide.panelTitle);
        TowerPanelElements::SetText(overlay, "Panel/Body", guide.panelBody);
        // Exactly one of the two buttons shows: any value other than NEXT gives Ok.
        const bool isNext = guide.panelButton == TowerTutorialPanelButton::NEXT;
        TowerPanelElements::SetVisible(overlay, "Panel/Ok", !isNext);
        TowerPanelElements::SetVisible(overlay, "Panel/Next", isNext);
    }
}

void TowerTutorialOverlay::ShowHand(float realNow) {
    const TowerTutorialGuide& guide = tutorial.Guide();
    TowerUiElement& hand = TowerPanelElements::Find(overlay, "Hand");
    const std::optional<TowerVec2> target = HandTarget(guide, canvas, camera);
    hand.isVisible = target.has_value() && !HoldsBackKey();
    if (!hand.isVisible) {
        // Forgetting the revision makes a hand that comes back point afresh, with its press timed
        // from its return. It also holds back a blink that has not started, since that needs the
        // pointed revision to match.
        pointedRevision = -1;
        return;
    }
    // Every tutorial second points again: the hand comes up, then presses.
    if (guide.revision != pointedRevision) {
        pointedRevision = guide.revision;
        pointedAt = realNow;
        if (guide.pointer == TowerTutorialPointerKind::WORLD_TILE) {
            // Done once per pointing, not per frame, and only for tiles: moving the camera would
            // not bring an interface element any nearer.
            BringHandIntoView(*target);
        }
    }
    // A hand that points at second 12.0 is drawn pressed from 12.48 on.
    const bool isDown = realNow - pointedAt >= HAND_DOWN_AFTER_SECONDS;
    const std::string sprite = isDown ? "tutorial_hand_down" : "tutorial_hand_up";
    if (hand.image && hand.image->spriteName != sprite) {
        hand.image->SetSprite("tutorial", sprite);
    }
    // From window pixels to the layout units of the overlay, which covers the canvas.
    const float scale = canvas.Scale();
    const TowerRect& area = overlay.windowRect;
    // The share of the hand's size is taken off so that the fingertip, not the picture's corner,
    // lands on the target. With scale 2, an overlay at x 0, a target at x 400 and a hand 100 wide,
    // the offset is 200 - 25 = 175.
    hand.offset = {(target->x - area.x) / scale - hand.size.x * HAND_FINGERTIP.x,
                   (target->y - area.y) / scale - hand.size.y * HAND_FINGERTIP.y};
}

void TowerTutorialOverlay::BlinkTile(float realNow) {
    const TowerTutorialGuide& guide = tutorial.Guide();
    // The match with the pointed revision ensures that the recorded time belongs to this guide;
    // the blinked revision keeps the tile from blinking twice for it.
    const bool isBlinkDue = guide.blinkTile != TowerCoordsFloorTile::NULL_COORDS &&
                            guide.revision == pointedRevision && guide.revision != blinkedRevision &&
                            realNow - pointedAt >= BLINK_AFTER_SECONDS;
    if (isBlinkDue) {
        blinkedRevision = guide.revision;
        tintedTile = guide.blinkTile;
        world.TintBuildingOnTile(tintedTile, BLINK_COLOR);
        return;
    }
    // Pointed at second 12.0, the tile is green from 12.48 to about 12.88. A new revision ends the
    // blink early, which frees the single tinted tile before the next one is due.
    const bool isBlinkOver =
        realNow - pointedAt >= BLINK_AFTER_SECONDS + BLINK_SECONDS || guide.revision != blinkedRevision;
    if (tintedTile != TowerCoordsFloorTile::NULL_COORDS && isBlinkOver) {
        // White is the tint that stands for no colouring. Clearing the tile afterwards makes this
        // run once per blink.
        world.TintBuildingOnTile(tintedTile, TOWER_COLOR_WHITE);
        tintedTile = TowerCoordsFloorTile::NULL_COORDS;
    }
}

void TowerTutorialOverlay::BringHandIntoView(TowerVec2 fingertip) {
    const TowerSize window = camera.ScreenSize();
    if (!IsNearWindowEdge(fingertip, {static_cast<float>(window.w), static_cast<float>(window.h)})) {
        return;
    }
    // Halfway there, zoomed out: the tile and the tower around it both show.
    const TowerTutorialGuide& guide = tutorial.Guide();
    const TowerVec2 from = camera.Position();
    cameraController.SetCameraTargetZoomToValue(
        ZOOM_TO_SHOW_THE_HAND, TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_NORMAL, false);
    // With the camera at x 10 and the tile at x 30, the new centre is x 20.
    cameraController.SetTargetCameraCenterTo((from.x + guide.pointedWorldX) * 0.5f,
                                             (from.y + guide.pointedWorldY) * 0.5f,
                                             TowerCameraMoveSpeed::CAMERA_SPEED_NORMAL);
}

bool TowerTutorialOverlay::IsNearWindowEdge(TowerVec2 point, TowerVec2 window) {
    // In a window of 1280 by 720 the middle zone runs from 128 to 1152 across and from 72 to 648
    // down. A point outside the window counts as near an edge too, so a tile out of sight also
    // moves the camera.
    return point.x < window.x * NEAR_EDGE_SHARE || point.x > window.x * (1.0f - NEAR_EDGE_SHARE) ||
           point.y < window.y * NEAR_EDGE_SHARE || point.y > window.y * (1.0f - NEAR_EDGE_SHARE);
}

std::optional<TowerVec2> TowerTutorialOverlay::HandTarget(const TowerTutorialGuide& guide,
                                                          const TowerUiCanvas& canvas,
                                                          const TowerCamera& camera) {
    switch (guide.pointer) {
        case TowerTutorialPointerKind::UI_ELEMENT: {
            const TowerUiElement* element = canvas.Find(guide.pointedElement);
            if (element == nullptr || !element->IsVisibleInHierarchy()) {
                return std::nullopt;
            }
            // The middle of the element: one at x 100 and 80 wide is pointed at on x 140.
            return TowerVec2{element->windowRect.x + element->windowRect.w * 0.5f,
                             element->windowRect.y + element->windowRect.h * 0.5f};
        }
        case TowerTutorialPointerKind::WORLD_TILE: {
            const TowerVec2 screen = camera.WorldToScreen({guide.pointedWorldX, guide.pointedWorldY});
            // The camera counts y from the bottom, the window point from the top: in a window 720
            // high, 200 becomes 520. The point may lie outside the window.
            return TowerVec2{screen.x, static_cast<float>(camera.ScreenSize().h) - screen.y};
        }
        case TowerTutorialPointerKind::NONE:
            break;
    }
    return std::nullopt;
}
