#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/TowerSharedEnums.h"
#include "screens/TowerMatchUiContext.h"
#include "view/TowerBottomBarType.h"
#include "view/TowerUIMatchScreenMode.h"

class ITowerMatchPanels;
class TowerBuildingPanel;
class TowerMatchBottomBars;
class TowerMatchBuildMenu;
class TowerMatchCatchUpOverlay;
class TowerMatchHudMenu;
class TowerMatchPreStart;
class TowerMatchTopBar;
class TowerModalPanelContainer;
class TowerPanelShopGemsUIScript;
class TowerToastStrip;

// Everything drawn over the world of the match screen, made once the world exists: the top bar, the
// HUD menu, the build menu and placement, the bars of a tapped building, the building panel, the
// catch-up overlay, the pre-start screen and the modal panels. It keeps the screen's mode (through
// the screen's hooks, which the world reads), answers the back key and refreshes its parts in three
// groups: every second, every half second and every tenth of a second.
//
// Other panels plug in through Panels(), HudMenu() and the hooks of the screen.
class TowerMatchControllerUI {
  public:
    static constexpr float REFRESH_SLOW_SECONDS = 1.0f;
    static constexpr float REFRESH_MEDIUM_SECONDS = 0.5f;
    static constexpr float REFRESH_FAST_SECONDS = 0.1f;

    // The layouts of the match screen are in the canvas; the world and camera exist.
    TowerMatchControllerUI(TowerEngine& engine, TowerScreenServices services, TowerCurrentMatch& match,
                           TowerMatchControllerWorld& world, TowerMatchControllerCamera& camera,
                           TowerMatchScreenHooks& hooks, std::function<void()> onLeaveToCity);
    ~TowerMatchControllerUI();
    TowerMatchControllerUI(const TowerMatchControllerUI&) = delete;
    TowerMatchControllerUI& operator=(const TowerMatchControllerUI&) = delete;

    // Every frame, after the world's update.
    void UpdateFrame(float frameSeconds);
    void HandleBackKey();

    void SetScreenMode(TowerUIMatchScreenMode mode);
    TowerUIMatchScreenMode GetCurrentScreenMode() const;
    bool IsModalPanelShowing() const;
    void CloseAllPanels();
    // Hides every bar at the bottom; true when one was showing.
    bool HideBottomBar();
    void ShowBottomBarBuildModeSelectBuildingGroup();
    void ShowBuildingPanelForBuilding(int buildingId, int tab);

    // The quest, settings, VIP and building-information panels: the HUD menu, the back key and the
    // build menu's help button open them from then on.
    void AttachPanels(ITowerMatchPanels& matchPanels);

    // The parts, for the panels that plug in and for the tests.
    TowerModalPanelContainer& Panels() { return *panels; }
    TowerMatchTopBar& TopBar() { return *topBar; }
    TowerMatchHudMenu& HudMenu() { return *hudMenu; }
    TowerMatchBuildMenu& BuildMenu() { return *buildMenu; }
    TowerMatchBottomBars& BottomBars() { return *bottomBars; }
    TowerBuildingPanel& BuildingPanel() { return *buildingPanel; }

    TowerMatchCatchUpOverlay& CatchUpOverlay() { return *catchUp; }
    TowerMatchPreStart& PreStart() { return *preStart; }
    TowerPanelShopGemsUIScript& Shop() { return *shopPanel; }
    TowerToastStrip& ToastStrip() { return *toastStrip; }

  private:
    void WireHooks();
    void RestorePlacementAfterInformation();
    void OnScreenModeChanged(TowerUIMatchScreenMode from, TowerUIMatchScreenMode to);
    void PrepareLiveScreen();
    void RefreshEverySecond();
    void RefreshEveryHalfSecond();
    void RefreshEveryTenthOfASecond();
    bool IsDue(float& lastRun, float interval, float now) const;
    void HandleClickNewTopBarMenuButton();
    void BeforeHudMenuElement();
    void HandleClickNewOverlayMenuElemBuilding();
    void HandleClickNewOverlayMenuElemExpand();
    void HandleClickTopCashOpenShop();
    void HandleClickTopBannerCollectIncome();
    void LeaveExpandModeIfNothingToExpand();
    float BuildBarViewportShare() const;

    TowerEngine& engine;
    TowerScreenServices services;
    TowerCurrentMatch& match;
    TowerMatchControllerWorld& world;
    TowerMatchScreenHooks& hooks;
    std::function<void()> onLeaveToCity;
    std::unique_ptr<TowerModalPanelContainer> panels;
    TowerMatchUiContext context;
    std::unique_ptr<TowerMatchTopBar> topBar;
    std::unique_ptr<TowerMatchHudMenu> hudMenu;
    std::unique_ptr<TowerMatchBuildMenu> buildMenu;
    std::unique_ptr<TowerMatchBottomBars> bottomBars;
    std::unique_ptr<TowerBuildingPanel> buildingPanel;

    std::unique_ptr<TowerMatchCatchUpOverlay> catchUp;
    std::unique_ptr<TowerMatchPreStart> preStart;
    std::unique_ptr<TowerPanelShopGemsUIScript> shopPanel;
    std::unique_ptr<TowerToastStrip> toastStrip;
    // The group placement was in when the building information opened from its help button.
    std::optional<TowerBuildingGroupType> lastAboutTemplateGhostGroup;
    float lastUpdated1000msTime = -99.0f;
    float lastUpdated500msTime = -99.0f;
    float lastUpdated100msTime = -99.0f;
};
