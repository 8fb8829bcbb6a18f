/*
 * Builds the parts of the match interface, wires them to each other and to the screen's hooks, and
 * routes clicks, the back key and timed refreshes between them. A mode change goes out through
 * SetScreenMode to the hooks and comes back in OnScreenModeChanged, which hides the bottom bars
 * and starts or ends placement, so a bar meant to stay visible has to be shown after the mode is
 * set. While the match is not live, the fastest refresh keeps bringing the pre-start screen back.
 * The hooks hold callbacks into this object from WireHooks until the destructor empties them.
 */
#include "screens/TowerMatchControllerUI.h"

#include <algorithm>

#include "core/TowerActionResult.h"
#include "core/TowerCollectBannerIncomeAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerEngine.h"
#include "screens/ITowerMatchPanels.h"
#include "screens/TowerBuildingPanel.h"
#include "screens/TowerMatchBottomBars.h"
#include "screens/TowerMatchBuildMenu.h"
#include "screens/TowerMatchCatchUpOverlay.h"
#include "screens/TowerMatchHudMenu.h"
#include "screens/TowerMatchPreStart.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerMatchTopBar.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelShopGemsUIScript.h"
#include "screens/TowerToastStrip.h"
#include "services/TowerSoundManager.h"
#include "view/TowerMatchControllerWorld.h"

// Parts are made in the order they need each other: context takes *panels, so panels must stay
// declared before it in the class, and the building panel takes *shopPanel. Callbacks may name
// parts made further down, because they capture this and look the part up when they run; they must
// not run before that part exists.
TowerMatchControllerUI::TowerMatchControllerUI(TowerEngine& towerEngine, TowerScreenServices screenServices,
                                               TowerCurrentMatch& currentMatch,
                                               TowerMatchControllerWorld& towerWorld,
                                               TowerMatchControllerCamera& camera,
                                               TowerMatchScreenHooks& screenHooks,
                                               std::function<void()> leaveToCity)
    : engine(towerEngine),
      services(screenServices),
      match(currentMatch),
      world(towerWorld),
      hooks(screenHooks),
      onLeaveToCity(std::move(leaveToCity)),
      panels(std::make_unique<TowerModalPanelContainer>(towerEngine.Canvas())),
      context{towerEngine, screenServices, currentMatch, towerWorld, camera, screenHooks, *panels} {
    TowerUiElement& root = engine.Canvas().Root();
    topBar = std::make_unique<TowerMatchTopBar>(
        context, TowerMatchTopBar::Actions{[this] { HandleClickNewTopBarMenuButton(); },
                                           [this] { HandleClickTopCashOpenShop(); },
                                           [this] {
                                               if (onLeaveToCity) {
                                                   onLeaveToCity();
                                               }
                                           },
                                           [this] { HandleClickTopBannerCollectIncome(); }});
    hudMenu = std::make_unique<TowerMatchHudMenu>(root, [this] { BeforeHudMenuElement(); });
    TowerMatchHudMenu::Actions menu;
    menu.onBuild = [this] { HandleClickNewOverlayMenuElemBuilding(); };
    menu.onExpand = [this] { HandleClickNewOverlayMenuElemExpand(); };
    // No button sound here: BeforeHudMenuElement has already played it by the time a menu action
    // runs.
    menu.onShop = [this] { shopPanel->ShowPanelShopPremiumCurrency(); };
    hudMenu->SetActions(std::move(menu));
    buildMenu = std::make_unique<TowerMatchBuildMenu>(
        context,
        TowerMatchBuildMenu::Actions{[this](TowerUIMatchScreenMode mode) { SetScreenMode(mode); }, {}});
    bottomBars = std::make_unique<TowerMatchBottomBars>(
        context,
        TowerMatchBottomBars::Actions{[this](int id, int tab) { ShowBuildingPanelForBuilding(id, tab); },
                                      [this] { SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH); }});
    catchUp = std::make_unique<TowerMatchCatchUpOverlay>(context);
    preStart = std::make_unique<TowerMatchPreStart>(context, [this] { PrepareLiveScreen(); });
    shopPanel = std::make_unique<TowerPanelShopGemsUIScript>(engine.Canvas(), *panels, services, true,
                                                             [this] { topBar->RefreshGems(); });
    buildingPanel = std::make_unique<TowerBuildingPanel>(context, *shopPanel);

    toastStrip = std::make_unique<TowerToastStrip>(engine.Canvas(), services.toasts,
                                                   services.game.TranslationManager());
    // Wired before the first SetScreenMode below, and after the menus and bars exist, since
    // OnScreenModeChanged uses them.
    WireHooks();
    panels->SetOnClosed([this] { RestorePlacementAfterInformation(); });

    CloseAllPanels();
    SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    if (match.isMatchLive) {
        PrepareLiveScreen();
    }
    services.game.isPendingCheckTowerUnlocks = true;
    // Fills each part once without waiting for a frame. These direct calls leave the timers at
    // -99, so the first UpdateFrame runs all three groups again. If the match is not live, the
    // last of the three shows the pre-start screen.
    RefreshEverySecond();
    RefreshEveryHalfSecond();
    RefreshEveryTenthOfASecond();
    topBar->UpdateMoney(0.0f);
}

// Empties the same six hooks that WireHooks fills. The callbacks capture this, so a hook added
// there needs its line here too.
TowerMatchControllerUI::~TowerMatchControllerUI() {
    // The world outlives this interface: it must not call back into it.
    hooks.SetOnScreenModeChanged({});
    hooks.SetOnShowBottomBar({});
    hooks.SetOnHideBottomBar({});
    hooks.SetOnShowBuildingPanel({});
    hooks.SetOnGhostPlacementState({});
    hooks.SetInterfaceQueries({});
}

// The callbacks keep a reference to matchPanels, so it must outlive the buttons that use them.
// Setting the quest, VIP and settings actions also makes their menu buttons visible.
void TowerMatchControllerUI::AttachPanels(ITowerMatchPanels& matchPanels) {
    hudMenu->SetOnQuests([&matchPanels] { matchPanels.ShowQuestPanel(); });
    hudMenu->SetOnVip([this, &matchPanels] {
        SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        matchPanels.ShowPanelSelectVIP();
    });
    hudMenu->SetOnSettings([this, &matchPanels] {
        SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        matchPanels.ShowPanelSettings();
    });
    bottomBars->SetOnExplainDoubleTap(
        [&matchPanels] { matchPanels.ShowPanelExplainDoubleClickOnBuilding(); });
    buildMenu->SetOnShowBuildingInformation([this, &matchPanels](const std::string& requestedType) {
        // The type is copied and the group read before the mode changes, because leaving placement
        // runs EndPlacement on the build menu, and the reference or the selection might not
        // survive that.
        const std::string buildingType = requestedType;
        const std::optional<TowerBuildingGroupType> group = buildMenu->SelectedGroup();
        SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        matchPanels.ShowPanelAboutBuildingTemplate(buildingType, false);
        // Closing the information goes back to placing, where the player was.
        if (group && panels->IsShowing()) {
            // Remembered only if a panel really opened. Otherwise the group would wait for some
            // unrelated panel to close and throw the player into placement then.
            lastAboutTemplateGhostGroup = group;
        }
    });
}

// Runs when the panel container reports a close, and does nothing unless the building information
// left a group behind.
void TowerMatchControllerUI::RestorePlacementAfterInformation() {
    if (!lastAboutTemplateGhostGroup) {
        return;
    }
    const TowerBuildingGroupType group = *lastAboutTemplateGhostGroup;
    // Cleared before the group is selected, so one visit to the information restores placement
    // once and a later close finds nothing.
    lastAboutTemplateGhostGroup.reset();
    // Read before SelectGroup, which may change the ghost. The type is chosen again only if
    // placement did start and the group's list still holds it; otherwise whatever SelectGroup
    // chose stands.
    const std::string lastType = world.LastValidSelectedGhostType();
    buildMenu->SelectGroup(group);
    const auto& list = buildMenu->CurrentList();
    if (GetCurrentScreenMode() == TowerUIMatchScreenMode::CREATE_BUILDING &&
        std::find(list.begin(), list.end(), lastType) != list.end()) {
        buildMenu->SelectType(lastType);
    }
}

void TowerMatchControllerUI::WireHooks() {
    hooks.SetOnScreenModeChanged(
        [this](TowerUIMatchScreenMode from, TowerUIMatchScreenMode to) { OnScreenModeChanged(from, to); });
    hooks.SetOnShowBottomBar([this](TowerBottomBarType type) { bottomBars->Show(type); });
    hooks.SetOnHideBottomBar([this] { bottomBars->HideAll(); });
    hooks.SetOnShowBuildingPanel([this](int id, int tab) { ShowBuildingPanelForBuilding(id, tab); });
    hooks.SetOnGhostPlacementState([this](TowerGhostBuildInvalidReason reason, const std::string& type) {
        buildMenu->SetLastGhostInfo(reason, type);
    });
    // The queries go by position: is a modal panel showing, is the menu open, close the menu, and
    // the share of the window's height the placement bar covers.
    hooks.SetInterfaceQueries({[this] { return IsModalPanelShowing(); }, [this] { return hudMenu->IsOpen(); },
                               [this] { hudMenu->SetOpen(false); },
                               [this] { return BuildBarViewportShare(); }});
}

// Money, toasts and the shop are updated each frame; the rest waits for its own timer. One frame
// can run all three groups, slowest first.
void TowerMatchControllerUI::UpdateFrame(float frameSeconds) {
    topBar->UpdateMoney(frameSeconds);
    const float now = context.Now();
    if (IsDue(lastUpdated1000msTime, REFRESH_SLOW_SECONDS, now)) {
        RefreshEverySecond();
    }
    if (IsDue(lastUpdated500msTime, REFRESH_MEDIUM_SECONDS, now)) {
        RefreshEveryHalfSecond();
    }
    if (IsDue(lastUpdated100msTime, REFRESH_FAST_SECONDS, now)) {
        RefreshEveryTenthOfASecond();
    }
    toastStrip->Update();
    shopPanel->Update();
}

// Stores now rather than lastRun + interval, so a late run shifts the following ones and missed
// runs are not made up. With an interval of 0.5 and a last run at 10.0, a frame at 10.48 is not
// due, one at 10.53 is, and the next falls at 11.03 or later.
bool TowerMatchControllerUI::IsDue(float& lastRun, float interval, float now) const {
    // A clock that went back (a new run of the timers) counts as due.
    if (now - lastRun >= interval || now < lastRun) {
        lastRun = now;
        return true;
    }
    return false;
}

void TowerMatchControllerUI::RefreshEverySecond() {
    // Done first, because leaving the mode hides the bottom bars that are refreshed next.
    LeaveExpandModeIfNothingToExpand();
    bottomBars->RefreshEverySecond();
    topBar->RefreshBannerStrip();
    topBar->RefreshGems();
    // The height is asked for after the banner strip was refreshed, so the menu follows the top
    // bar as it is now.
    hudMenu->PlaceBelow(topBar->TopHeight());
}

void TowerMatchControllerUI::RefreshEveryHalfSecond() {
    bottomBars->RefreshEveryHalfSecond();
    buildingPanel->Refresh();

    topBar->RefreshClock();
    if (GetCurrentScreenMode() == TowerUIMatchScreenMode::CREATE_BUILDING) {
        buildMenu->RefreshPlacementBar();
    }
}

// As long as the match is not live this repeats ten times a second, so a panel opened meanwhile is
// soon closed again, and preStart->Show() must bear being called while already shown.
void TowerMatchControllerUI::RefreshEveryTenthOfASecond() {
    catchUp->Refresh();
    if (!match.isMatchLive) {
        CloseAllPanels();
        if (GetCurrentScreenMode() != TowerUIMatchScreenMode::REGULAR_MATCH) {
            SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        }
        topBar->SetShown(false);
        preStart->Show();
    }
}

// Undoes what the not-live refresh did: the top bar returns and the pre-start screen goes. Called
// at construction for a live match, or by the pre-start screen's callback.
void TowerMatchControllerUI::PrepareLiveScreen() {
    SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    topBar->SetShown(true);
    preStart->Hide();
    match.Presentation().isPendingUpdateDayTextOrIcon = true;
    topBar->RefreshClock();
    topBar->ShowExactMoneyNext();
}

// The mode is stored in the hooks, not here, so this class and the world read the same value.
void TowerMatchControllerUI::SetScreenMode(TowerUIMatchScreenMode mode) {
    hooks.SetScreenMode(mode);
}

TowerUIMatchScreenMode TowerMatchControllerUI::GetCurrentScreenMode() const {
    return hooks.CurrentScreenMode();
}

void TowerMatchControllerUI::OnScreenModeChanged(TowerUIMatchScreenMode, TowerUIMatchScreenMode to) {
    // Comes before BeginPlacement because it also hides the build menu's bars, and would take away
    // what placement has just shown.
    HideBottomBar();
    hudMenu->SetOpen(false);
    if (to == TowerUIMatchScreenMode::CREATE_BUILDING) {
        buildMenu->BeginPlacement();
    } else {
        buildMenu->EndPlacement();
        world.SetGhostBuildingType("");
        world.ShowHideButtonMoveGhost(false);
    }
}

bool TowerMatchControllerUI::IsModalPanelShowing() const {
    return panels->IsShowing();
}

void TowerMatchControllerUI::CloseAllPanels() {
    panels->CloseAll();
}

bool TowerMatchControllerUI::HideBottomBar() {
    // Noted before hiding; the back key relies on it to tell whether the press closed something.
    const bool wasShown =
        bottomBars->IsAnyShown() || buildMenu->IsGroupBarShown() || buildMenu->IsPlacementBarShown();
    bottomBars->HideAll();
    buildMenu->HideAll();
    return wasShown;
}

void TowerMatchControllerUI::ShowBottomBarBuildModeSelectBuildingGroup() {
    HideBottomBar();
    buildMenu->ShowGroupBar();
}

// Clears the selection as well as its bars; an id of 0 means no building is selected.
void TowerMatchControllerUI::ShowBuildingPanelForBuilding(int buildingId, int tab) {
    SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    match.Presentation().selectedBuildingShowInfoId = 0;
    bottomBars->HideAll();
    buildingPanel->Show(buildingId, tab);
}

// Each press undoes one layer, topmost first. With the menu open during placement, the first press
// closes the menu, the second goes back to the group bar, the third hides that bar and the fourth
// opens the settings.
void TowerMatchControllerUI::HandleBackKey() {
    if (panels->IsShowing()) {
        panels->HandleBackKey();
        return;
    }
    if (hudMenu->IsOpen()) {
        hudMenu->SetOpen(false);
        return;
    }
    switch (GetCurrentScreenMode()) {
        case TowerUIMatchScreenMode::CREATE_BUILDING:
            SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
            // After the mode change, which would otherwise hide the group bar again.
            ShowBottomBarBuildModeSelectBuildingGroup();
            return;
        case TowerUIMatchScreenMode::EXPAND_FLOORS:
            SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
            return;
        case TowerUIMatchScreenMode::REGULAR_MATCH:
            break;
    }
    if (match.Presentation().selectedBuildingShowInfoId != 0) {
        match.Presentation().selectedBuildingShowInfoId = 0;
        bottomBars->HideAll();
        return;
    }
    if (HideBottomBar()) {
        return;
    }
    // With nothing open, the settings when they are part of the screen; else the way back to the city.
    if (hudMenu->HasSettings()) {
        // Runs the settings action directly, without BeforeHudMenuElement: no click sound, and
        // panels and menu are known to be closed here.
        hudMenu->OpenSettings();
    } else if (onLeaveToCity) {
        onLeaveToCity();
    }
}

void TowerMatchControllerUI::HandleClickNewTopBarMenuButton() {
    services.sound.PlaySoundButton();
    HideBottomBar();
    if (GetCurrentScreenMode() != TowerUIMatchScreenMode::REGULAR_MATCH) {
        SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    }
    // Last, because leaving another mode closes the menu through OnScreenModeChanged and would
    // undo an earlier toggle.
    hudMenu->Toggle();
}

// Leaves the screen mode alone, since the build and expand actions that follow still need to know
// which mode was on.
void TowerMatchControllerUI::BeforeHudMenuElement() {
    services.sound.PlaySoundButton();
    hudMenu->SetOpen(false);
    CloseAllPanels();
    match.Presentation().selectedBuildingShowInfoId = 0;
    bottomBars->HideAll();
}

void TowerMatchControllerUI::HandleClickNewOverlayMenuElemBuilding() {
    const TowerUIMatchScreenMode was = GetCurrentScreenMode();
    SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    // Pressed while placing, it only leaves placement.
    if (was != TowerUIMatchScreenMode::CREATE_BUILDING) {
        ShowBottomBarBuildModeSelectBuildingGroup();
    }
}

// Works as a switch between expanding and the regular mode, but ignores the press while a pending
// simulation blocks commands or when neither kind of floor can be started.
void TowerMatchControllerUI::HandleClickNewOverlayMenuElemExpand() {
    if (match.IsPendingSimulationBlockingCommands()) {
        return;
    }
    if (!match.CanStartFloorConstruction(true) && !match.CanStartFloorConstruction(false)) {
        return;
    }
    SetScreenMode(GetCurrentScreenMode() == TowerUIMatchScreenMode::EXPAND_FLOORS
                      ? TowerUIMatchScreenMode::REGULAR_MATCH
                      : TowerUIMatchScreenMode::EXPAND_FLOORS);
}

// Both kinds of floor must be impossible before the mode is left. A match that is not live is
// handled by the tenth-of-a-second refresh instead.
void TowerMatchControllerUI::LeaveExpandModeIfNothingToExpand() {
    if (GetCurrentScreenMode() == TowerUIMatchScreenMode::EXPAND_FLOORS && match.isMatchLive &&
        !match.CanStartFloorConstruction(true) && !match.CanStartFloorConstruction(false)) {
        SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
    }
}

void TowerMatchControllerUI::HandleClickTopCashOpenShop() {
    services.sound.PlaySoundButton();
    shopPanel->ShowPanelShopPremiumCurrency();
}

void TowerMatchControllerUI::HandleClickTopBannerCollectIncome() {
    services.sound.PlaySoundCollectIncome();
    const TowerActionOutcome outcome = TowerRunAction(TowerCollectBannerIncomeAction{}, match);
    if (!outcome.IsDone()) {
        // The refusal is read only on this path, so an outcome that is not done must carry one.
        context.ShowRefusal(services.game.TranslationManager().GetRefusalText(*outcome.refusal));
    }
    topBar->RefreshBannerStrip();
    topBar->RefreshGems();
}

// A bar 216 high in a window 1080 high gives 0.2. A hidden or absent bar, or a window without
// height, gives 0, which also avoids dividing by zero.
float TowerMatchControllerUI::BuildBarViewportShare() const {
    if (!buildMenu->IsPlacementBarShown()) {
        return 0.0f;
    }
    const TowerUiElement* bar = engine.Canvas().Find("BottomBar/BuildMode");
    const float height = static_cast<float>(engine.Canvas().WindowSize().h);
    return bar != nullptr && height > 0.0f ? bar->windowRect.h / height : 0.0f;
}
