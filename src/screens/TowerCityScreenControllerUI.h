#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "base/TowerSharedEnums.h"
#include "engine/TowerScreen.h"
#include "engine/TowerVec2.h"
#include "screens/TowerScreenServices.h"

class TowerCityTowerInfoPanel;
class TowerCityTowerLockedPanel;
class TowerCityTowerTemplatePanel;
class TowerModalPanelContainer;
class TowerPanelShopGemsUIScript;
class TowerToastStrip;
class TowerUiElement;

// The game's home: one of the three cities with its four towers, the player's gems and the city's
// name. A tap on a tower opens its summary (or starts a tower never played, or tells how to unlock a
// locked one); from there the player plays, restarts a finished tower, unlocks one with gems or looks
// at a tower's template. The panels share the screen's modal container; the back key closes them, and
// with none open leaves the game.
class TowerCityScreenControllerUI final : public ITowerScreen {
  public:
    static constexpr int MAX_CITY_NUM = 3;
    static constexpr int SLOTS_PER_CITY = 4;
    // A press of the restart button counts only this long after the one before (two taps in a hurry
    // are one; the confirming tap must come at least this much later).
    static constexpr float RESTART_CLICK_MIN_INTERVAL_SECONDS = 1.0f;
    // The shake that points at the restart block when the screen opens to restart a tower.
    static constexpr float BLINK_SECONDS = 0.8f;
    static constexpr float BLINK_MAX_OFFSET = 12.0f;
    // Towers are drawn up to this much larger than their pictures, as far as their slots allow.
    static constexpr float PICTURE_MAX_SCALE = 1.25f;

    explicit TowerCityScreenControllerUI(TowerScreenServices services);
    ~TowerCityScreenControllerUI() override;

    void Load(TowerEngine& engine) override;
    void Update(TowerEngine& engine, float deltaSeconds) override;

    void ShowCity(int cityNumber);
    void HandleClickPrevCity();
    void HandleClickNextCity();
    void HandleClickPlayTower(int slotIndex);
    void HandleClickedPlayButton();
    void HandleClickedClosePanel();
    void HandleClickedUnlockShowingTower();
    void HandleClickShowLockedTowerTemplate();
    void HandleClickShowUnlockedTowerTemplate();
    void HandleClickCloseTowerTemplatePanel();
    void HandleClickRestartTowerButton();
    void HandleBackKey();

    void ShowPanelShowSelectedTowerInfo(bool isBlinkingRestart);
    void ShowPanelShowLockedTower(TowerTowerSlot slot);
    void ShowPanelTowerTemplate();

    int ShownCity() const { return shownCity; }
    TowerModalPanelContainer& Panels() { return *panels; }

  private:
    void BindButtons();
    void SetButton(TowerUiElement& root, std::string_view path, std::function<void()> onClick);
    void OpenSelectedTowerOnMatchScreen();
    void RefreshGems();
    void FitTowerPictures();
    void AnimBlinkBlockWithRestartExplanation();
    void UpdateBlink();
    float Now() const;

    TowerScreenServices services;
    TowerEngine* engine = nullptr;
    std::unique_ptr<TowerModalPanelContainer> panels;
    std::unique_ptr<TowerCityTowerInfoPanel> infoPanel;
    std::unique_ptr<TowerCityTowerLockedPanel> lockedPanel;
    std::unique_ptr<TowerCityTowerTemplatePanel> templatePanel;
    std::unique_ptr<TowerPanelShopGemsUIScript> shopPanel;
    std::unique_ptr<TowerToastStrip> toastStrip;

    // 1 to 3.
    int shownCity = 1;
    // The slot whose locked panel was shown last.
    std::optional<TowerTowerSlot> showingLockedTower;
    TowerTowerSlot showTowerTemplateForTower = TowerTowerSlot::TOWER_01;
    // Closing the template goes back to the locked panel rather than to the tower's summary.
    bool showTowerTemplateReturnToLocked = false;
    bool restartTowerIsFirstClick = true;
    // Real seconds of the last press of the restart button that counted.
    float lastClickRestartTowerButtonTime = -99.0f;

    bool isBlinking = false;
    float blinkStartTime = 0.0f;
    int blinkFrame = 0;
    TowerVec2 blinkBaseOffset;
};
