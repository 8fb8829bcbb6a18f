#include "screens/TowerMatchScreen.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "saves/TowerMatchSaves.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtils.h"
#include "view/TowerMatchControllerWorld.h"

TowerMatchScreen::TowerMatchScreen(TowerScreenServices services) : services(services) {}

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
    world = std::make_unique<TowerMatchControllerWorld>(engine, *match);
    if (TowerUiElement* back = engine.Canvas().Find("TopBar/Back")) {
        back->button->onClick = [this, &engine] { LeaveToCity(engine); };
    }
    RefreshTopBar(engine);
}

void TowerMatchScreen::Update(TowerEngine& engine, float) {
    if (!world) {
        return;
    }
    if (engine.Input().IsBackPressed()) {
        LeaveToCity(engine);
        return;
    }
    const bool isOverLayout = [&engine] {
        for (const TowerTouch& touch : engine.Input().Touches()) {
            if (engine.Canvas().IsPointerOverLayout(touch.startPosition)) {
                return true;
            }
        }
        return false;
    }();
    if (!isOverLayout) {
        world->HandleCameraInput();
    }
    world->UpdateFrame();
    if (TowerCurrentMatch* match = services.game.CurrentMatch()) {
        match->AdIncome().UpdateIncomeBlocks();
        match->QuestManager().CheckPendingPrizeOncePerSecond();
    }
    RefreshTopBar(engine);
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
    world.reset();
    services.game.DropCurrentMatch();
    engine.LoadScreen(TowerGameManager::SCENE_CITY);
}
