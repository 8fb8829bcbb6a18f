/*
 * Runs the match screen from opening the selected tower to going back to the city. Load makes the
 * parts in order of need: hooks and camera, then the world, then touch, the interface and what
 * lies on it. Each frame Update handles input, world, panels and interface, and LateUpdate handles
 * late touch input, the camera and the world's last pass. Parts ask to leave by setting
 * isPendingLeaveToCity, which is acted on only at fixed points between their calls. A null world
 * means that no tower is running, and both frame methods then do nothing.
 */
#include "screens/TowerMatchScreen.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "saves/TowerMatchSaves.h"
#include "screens/TowerBuildingPanel.h"
#include "screens/TowerCameraTowerShape.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchControllerTouch.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerMatchScreenOverlays.h"
#include "screens/TowerMatchScreenPanels.h"
#include "screens/TowerMatchToastsUI.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelShopGemsUIScript.h"
#include "screens/TowerToastStrip.h"
#include "services/TowerSoundManager.h"
#include "view/TowerMatchControllerWorld.h"

namespace {
constexpr std::string_view LAYOUTS[] = {"match",
                                        TowerModalPanelContainer::LAYOUT_NAME,
                                        TowerBuildingPanel::LAYOUT_NAME,
                                        TowerPanelShopGemsUIScript::LAYOUT_NAME,
                                        TowerToastStrip::LAYOUT_NAME,
                                        TowerMatchToastsUI::LAYOUTS[0],
                                        TowerMatchToastsUI::LAYOUTS[1]};
}  // namespace

TowerMatchScreen::TowerMatchScreen(TowerScreenServices screenServices) : services(screenServices) {}

TowerMatchScreen::~TowerMatchScreen() = default;

void TowerMatchScreen::Load(TowerEngine& engine) {
    // The layouts are loaded before all else, since the code below and the parts it makes look
    // their elements up in the canvas.
    for (const std::string_view layout : LAYOUTS) {
        engine.LoadLayout(layout);
    }
    const TowerTranslationManager& texts = services.game.TranslationManager();
    // The resolver keeps a reference to the game's texts, so these must outlive its use by the
    // canvas.
    engine.Canvas().SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });
    TowerCurrentMatch* match = services.game.OpenSelectedTowerOnMatchScreen();
    if (match == nullptr) {
        // A tower that cannot be read leaves no empty screen behind: back to the city, which says so.
        engine.Canvas().Find("TopBar")->isVisible = false;
        engine.LoadScreen(TowerGameManager::SCENE_CITY);
        return;
    }
    // The hooks are made before the world and camera they serve, because the world's constructor
    // takes them; Attach closes the circle once both exist.
    hooks = std::make_unique<TowerMatchScreenHooks>(engine, services.game, services.sound);
    camera = std::make_unique<TowerMatchControllerCamera>(engine.Camera());
    // The world first: the interface reads it from its first refresh on.
    world = std::make_unique<TowerMatchControllerWorld>(engine, services.game, *match, *hooks, *camera);
    touch = std::make_unique<TowerMatchControllerTouch>(engine.Camera(), *camera, *hooks);
    hooks->Attach(*world, *camera);
    // A sign of the world tapped: the city opens once the touch input is done with the frame.
    hooks->SetOnLeaveToCity([this] { isPendingLeaveToCity = true; });
    // The camera is placed for this tower's shape before the world's first late pass, and both
    // come before the interface is made.
    camera->ResetCameraOnMatchLoad(TowerCameraTowerShape::Of(*match));
    world->LateUpdateFrame();
    ui = std::make_unique<TowerMatchControllerUI>(engine, services, *match, *world, *camera, *hooks,
                                                  [this] { isPendingLeaveToCity = true; });
    panels = std::make_unique<TowerMatchScreenPanels>(engine, services, *ui,
                                                      [this] { isPendingLeaveToCity = true; });
    toastsUI =
        std::make_unique<TowerMatchToastsUI>(engine, services, *world, *hooks, ui->Panels(), ui->ToastStrip(),
                                             [this] { isPendingLeaveToCity = true; });
    toastsUI->SetMatchPanels(panels->Panels());
    // Above the interface: the tutorial points at its bars and the adverts cover it.
    overlays = std::make_unique<TowerMatchScreenOverlays>(engine, services, *hooks, *world, *camera, *ui);
}

void TowerMatchScreen::Update(TowerEngine& engine, float deltaSeconds) {
    // Load returns before making the world when the tower can't be opened, and LeaveToCity resets
    // it, so this test covers both cases. Past it the overlays exist too, as Load makes them in
    // the same run and LeaveToCity drops them together with the world.
    if (!world) {
        return;
    }
    // The overlays can claim the back key, and then the interface doesn't get it.
    if (engine.Input().IsBackPressed() && !overlays->HoldsBackKey()) {
        ui->HandleBackKey();
    }
    const auto now = static_cast<float>(engine.FrameClock().TimeSeconds());
    touch->UpdateFirstPass(engine.Input(), now);
    // Leaving destroys the touch input, interface and world, so it must not happen inside a
    // callback that one of them is still running. Here the touch pass has returned. The return is
    // needed, because the world is null afterwards.
    if (isPendingLeaveToCity) {
        LeaveToCity(engine);
        return;
    }
    world->UpdateFrame();
    // Pays a quest's prize when one is due, and shows it.
    panels->Update();
    toastsUI->Update();
    // Looked up again on each frame and not kept from Load; without a match the overlays skip this
    // frame.
    if (const TowerCurrentMatch* match = services.game.CurrentMatch()) {
        overlays->Update(engine, *match);
    }
    ui->UpdateFrame(deltaSeconds);
}

void TowerMatchScreen::LateUpdate(TowerEngine& engine, float deltaSeconds) {
    const TowerCurrentMatch* match = services.game.CurrentMatch();
    // After a leave in this frame's Update the world is already null, so the late pass stops here.
    if (!world || match == nullptr) {
        return;
    }
    touch->UpdateLatePass(engine.Input(), static_cast<float>(engine.FrameClock().TimeSeconds()));
    // Takes up requests made by the late touch pass, and those set in Update after its own check,
    // such as from the panels or the interface.
    if (isPendingLeaveToCity) {
        LeaveToCity(engine);
        return;
    }
    // The camera moves before the world's late pass, so that the pass works with this frame's
    // camera position.
    camera->UpdateFrame(deltaSeconds, TowerCameraTowerShape::Of(*match));
    world->LateUpdateFrame();
}

void TowerMatchScreen::LeaveToCity(TowerEngine& engine) {
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        services.sound.PlaySoundButtonCancel();
        // The save is offered while the match still exists, before DropCurrentMatch. With no match
        // open, both the sound and the save are skipped.
        services.saves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
    }
    // The overlays were given references to the interface and the world, so they go before either.
    overlays.reset();
    // The panels show in the interface's container: they go first.
    panels.reset();
    ui.reset();
    touch.reset();
    world.reset();
    // The interface and the world were built on a reference to the match, so it is dropped only
    // after they are gone.
    services.game.DropCurrentMatch();
    engine.LoadScreen(TowerGameManager::SCENE_CITY);
}
