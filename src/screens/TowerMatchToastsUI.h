#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screens/TowerScreenServices.h"
#include "screens/TowerToastIconEntry.h"

class ITowerMatchPanels;
class TowerCurrentMatch;
class TowerEngine;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerModalPanelContainer;
class TowerToastIconManager;
class TowerToastIconShake;
class TowerToastNoticePanel;
class TowerToastStrip;
struct TowerActionOutcome;
struct TowerToast;

// The match screen's toasts and notification icons: the toast strip with its action button (go to
// the building or floor it names, open the quest, back to the city for a tower unlocked), the column
// of icons (the quest, the watch-video offer, a free gift, a praise, a building visitors miss, an
// unreachable floor, double income, banner and billboard income worth collecting) with the panel and
// action of each, and the notice of a module upgrade finished.
// Every change to the match goes through its action's check and execute.
class TowerMatchToastsUI {
  public:
    // A finished upgrade is told at most this often; a later one waits its turn.
    static constexpr float UPGRADE_FINISHED_TOAST_EVERY_SECONDS = 20.0f;

    // The layouts the screen loads before its interface makes its modal container (so the icon column
    // lies under the panels).
    static constexpr std::array<std::string_view, 2> LAYOUTS = {"toast_icons", "panel_toast_notice"};

    // The panels open in the screen's modal container; the strip is the screen's. leaveToCity saves the
    // tower and opens the city (a tower-unlocked toast's button).
    TowerMatchToastsUI(TowerEngine& engine, TowerScreenServices services, TowerMatchControllerWorld& world,
                       TowerMatchScreenHooks& hooks, TowerModalPanelContainer& panels, TowerToastStrip& strip,
                       std::function<void()> leaveToCity);
    ~TowerMatchToastsUI();
    TowerMatchToastsUI(const TowerMatchToastsUI&) = delete;
    TowerMatchToastsUI& operator=(const TowerMatchToastsUI&) = delete;

    // The screen's panels the quest icon, the new-quest toast and the unlocked-building icon open;
    // until set, those taps open nothing.
    void SetMatchPanels(ITowerMatchPanels& panels) { matchPanels = &panels; }

    // Every frame, after the world's update and the quest's prize: the notices and the icons.
    void Update();

    // The matters the column shows now, in its order; a building type unlocked a moment ago is the
    // screen's own matter (empty: none).
    static std::vector<TowerToastIconEntry> PendingIcons(TowerCurrentMatch& match,
                                                         const std::string& unlockedBuildingType);
    // A building type unlocked is told only once the tower has played this long (not the unlocks of
    // its opening).
    static constexpr int UNLOCKED_BUILDING_NOTICE_AFTER_SECONDS = 15;

    void HandleClickedToastAction(const TowerToast& toast);
    void HandleClickedIcon(const TowerToastIconEntry& entry);

    TowerToastIconManager& Icons() { return *icons; }

  private:
    void ShowWatchVideoPanel();
    void WatchVideo();
    void RejectVideo();
    void CollectFreeGift();
    void CollectGreatWorkPrize();
    void ShowMissingBuildingPanel();
    void ShowDoubleIncomePanel(const TowerNotificationIcon& icon);
    void ShowAdIncomePanel(const TowerToastIconEntry& entry);
    void CollectAdIncome(TowerToastIconEntry::Source source);
    void RaiseFloorUnreachableToast(int floorIndex);
    void RaiseUpgradeFinishedToastIfDue(TowerCurrentMatch& match);
    void TakeUnlockedBuildingNotice(TowerCurrentMatch& match);
    void ShakeQuestIconIfWanted(const TowerCurrentMatch& match);
    // The quest icon or toast opened the quest: it asks for attention no more.
    void NoteQuestOpened();
    void ShowUnlockedBuildingPanel(const std::string& buildingType);
    void ShowRefusal(const TowerActionOutcome& outcome);
    void RefreshIconsNow();
    float Now() const;

    TowerEngine& engine;
    TowerScreenServices services;
    TowerMatchControllerWorld& world;
    TowerMatchScreenHooks& hooks;
    std::function<void()> leaveToCity;
    TowerModalPanelContainer& panels;
    std::unique_ptr<TowerToastNoticePanel> noticePanel;
    ITowerMatchPanels* matchPanels = nullptr;
    std::unique_ptr<TowerToastIconManager> icons;
    std::unique_ptr<TowerToastIconShake> questShake;
    // The quest the player opened here, by its start second (-1: none).
    int questOpenedStartSeconds = -1;
    float lastUpgradeFinishedToastSeconds = -99.0f;
    std::string unlockedBuildingType;
};
