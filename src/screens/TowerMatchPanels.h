#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "screens/ITowerMatchPanels.h"
#include "screens/TowerMatchPanelContext.h"

class ITowerBuildingUnlockVideoOffer;
class TowerPanelAboutBuilding;
class TowerPanelBuildingUnlocked;
class TowerPanelExplainDoubleClick;
class TowerPanelQuestFinished;
class TowerPanelQuestProgress;
class TowerPanelQuestWait;
class TowerPanelRateTheGame;
class TowerPanelSettings;
class TowerPanelVip;

// The match screen's quest, settings, rating, building-information, building-unlocked, double-tap
// and VIP panels in the screen's modal container, and the checks that open some of them by
// themselves every second: a quest's prize paid (and shown), the request to rate the game.
class TowerMatchPanels final : public ITowerMatchPanels {
  public:
    // The layouts the canvas must hold before the panels are made (templates only).
    static std::span<const std::string_view> LayoutNames();
    static constexpr float PERIODIC_CHECK_SECONDS = 1.0f;
    // The rating request is looked at no more often than this, in real seconds.
    static constexpr float RATE_THE_GAME_CHECK_SECONDS = 47.0f;

    // What the panels ask of the screen around them.
    struct Hooks {
        // The gem shop (an unlock short of gems).
        std::function<void()> openGemShop;
        // Saves the tower and opens the city (the settings' exit button).
        std::function<void()> exitMatch;
        // A building type unlocked for a video; null: no video is offered.
        ITowerBuildingUnlockVideoOffer* unlockVideo = nullptr;
    };

    TowerMatchPanels(TowerMatchPanelContext context, Hooks hooks);
    ~TowerMatchPanels() override;
    TowerMatchPanels(const TowerMatchPanels&) = delete;
    TowerMatchPanels& operator=(const TowerMatchPanels&) = delete;

    // Every frame of the match screen: the hands of the double tap; each second the quest's prize,
    // the rating request and the open panel's changing parts.
    void Update();

    // --- ITowerMatchPanels ---
    void ShowQuestPanel() override;
    void ShowPanelQuestProgress(bool resetButtonConfirmation) override;
    void ShowPanelQuestWaitForNextQuest() override;
    void ShowPanelSettings() override;
    void ShowPanelSelectVIP() override;
    void ShowPanelRateTheGame() override;
    void ShowPanelAboutBuildingTemplate(const std::string& buildingType, bool isUnlockEvent) override;
    void ShowUnlockedBuildingPrePanel(const std::string& buildingType) override;
    void ShowPanelExplainDoubleClickOnBuilding() override;
    bool IsShowingAnyPanel() const override;

    // The reject button: a first press asks to confirm, the second ends the quest without prize.
    void HandleClickedRejectCurrentQuest();
    // The quest's prize when one is due: paid once, then its panel shows.
    void CheckQuestPrize();
    void CheckRateTheGame();

    bool IsConfirmingQuestReject() const { return questProgressPanelConfirmClickedOnce; }
    TowerPanelSettings& Settings() { return *settings; }
    TowerPanelAboutBuilding& AboutBuilding() { return *aboutBuilding; }
    TowerPanelExplainDoubleClick& ExplainDoubleClick() { return *explainDoubleClick; }
    const TowerMatchPanelContext& Context() const { return context; }

  private:
    void RefreshShownPanel();

    TowerMatchPanelContext context;
    Hooks hooks;
    std::unique_ptr<TowerPanelQuestFinished> questFinished;
    std::unique_ptr<TowerPanelQuestProgress> questProgress;
    std::unique_ptr<TowerPanelQuestWait> questWait;
    std::unique_ptr<TowerPanelSettings> settings;
    std::unique_ptr<TowerPanelRateTheGame> rateTheGame;
    std::unique_ptr<TowerPanelAboutBuilding> aboutBuilding;
    std::unique_ptr<TowerPanelBuildingUnlocked> buildingUnlocked;
    std::unique_ptr<TowerPanelExplainDoubleClick> explainDoubleClick;
    std::unique_ptr<TowerPanelVip> vip;

    bool questProgressPanelConfirmClickedOnce = false;
    float lastCheckedRateTheGameTime = -99.0f;
    float lastUpdated1000msTime = -99.0f;
};
