#include "screens/TowerMatchScreen.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "saves/TowerMatchSaves.h"
#include "screens/TowerCameraTowerShape.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchControllerTouch.h"
#include "screens/TowerMatchReportsUI.h"
#include "screens/TowerMatchScreenHooks.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtils.h"
#include "view/TowerMatchControllerWorld.h"

TowerMatchScreen::TowerMatchScreen(TowerScreenServices screenServices) : services(screenServices) {}

TowerMatchScreen::~TowerMatchScreen() = default;

void TowerMatchScreen::Load(TowerEngine& engine) {
    engine.LoadLayout("match");
    TowerCurrentMatch* match = services.game.OpenSelectedTowerOnMatchScreen();
    if (match == nullptr) {
        // A tower that cannot be read leaves no empty screen behind: back to the city, which says so.
        engine.Canvas().Find("TopBar")->isVisible = false;
        engine.LoadScreen(TowerGameManager::SCENE_CITY);
        return;
    }
    hooks = std::make_unique<TowerMatchScreenHooks>(engine, services.game, services.sound);
    camera = std::make_unique<TowerMatchControllerCamera>(engine.Camera());
    world = std::make_unique<TowerMatchControllerWorld>(engine, services.game, *match, *hooks, *camera);
    touch = std::make_unique<TowerMatchControllerTouch>(engine.Camera(), *camera, *hooks);
    hooks->Attach(*world, *camera);
    // A sign of the world tapped: the city opens once the touch input is done with the frame.
    hooks->SetOnLeaveToCity([this] { isPendingLeaveToCity = true; });
    reports = std::make_unique<TowerMatchReportsUI>(engine, services, *match, *world, *camera, *hooks);
    camera->ResetCameraOnMatchLoad(TowerCameraTowerShape::Of(*match));
    world->LateUpdateFrame();
    if (TowerUiElement* back = engine.Canvas().Find("TopBar/Back")) {
        back->button->onClick = [this, &engine] { LeaveToCity(engine); };
    }
    RefreshTopBar(engine);
}

void TowerMatchScreen::Update(TowerEngine& engine, float) {
    if (!world) {
        return;
    }
    if (engine.Input().IsBackPressed() && !reports->HandleBackKey()) {
        LeaveToCity(engine);
        return;
    }
    const auto now = static_cast<float>(engine.FrameClock().TimeSeconds());
    touch->UpdateFirstPass(engine.Input(), now);
    if (isPendingLeaveToCity) {
        LeaveToCity(engine);
        return;
    }
    world->UpdateFrame();
    reports->Update(now);
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        match->QuestManager().CheckPendingPrizeOncePerSecond();
    }
    RefreshTopBar(engine);
}

void TowerMatchScreen::LateUpdate(TowerEngine& engine, float deltaSeconds) {
    const TowerCurrentMatch* match = services.game.CurrentMatch();
    if (!world || match == nullptr) {
        return;
    }
    touch->UpdateLatePass(engine.Input(), static_cast<float>(engine.FrameClock().TimeSeconds()));
    camera->UpdateFrame(deltaSeconds, TowerCameraTowerShape::Of(*match));
    world->LateUpdateFrame();
}

void TowerMatchScreen::RefreshTopBar(TowerEngine& engine) {
    const TowerCurrentMatch* match = services.game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    TowerUiCanvas& canvas = engine.Canvas();
    canvas.Find("TopBar/Money")->text->text =
        "<b>" + TowerUtils::GetMoneyTopBarFormatted(match->currentMoney) + "</b>";
    canvas.Find("TopBar/Gems/Count")->text->text =
        "<b>" + std::to_string(services.game.PrefsManager().GetPremiumCurrency()) + "</b>";
    const TowerMatchSimulationInfo& info = match->SimulationInfo();
    canvas.Find("TopBar/Clock")->text->text =
        TowerUtils::GetTimeFormattedForClock(info.currentHourOfDay, std::max(info.currentMinuteOfHour, 0));
    canvas.Find("TopBar/Day")->text->text = "DAY " + std::to_string(match->Clock().currentRealHourIndex + 1);
}

void TowerMatchScreen::LeaveToCity(TowerEngine& engine) {
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        services.sound.PlaySoundButtonCancel();
        services.saves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
    }
    reports.reset();
    touch.reset();
    world.reset();
    services.game.DropCurrentMatch();
    engine.LoadScreen(TowerGameManager::SCENE_CITY);
}
