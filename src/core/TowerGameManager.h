#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"
#include "core/TowerActionRefusal.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerPorts.h"
#include "data/TowerPrefsOwner.h"
#include "platform/TowerPlatform.h"

class TowerConfigTextFiles;
class TowerCurrentMatch;
class TowerPrefsManager;
class TowerTowerDefsRaw;
class TowerTranslationManager;
struct TowerTranslationElementsPool;

// The one long-lived object of a run: owns the managers both screens use, holds the open match and
// decides the player-wide rules (rating requests, tower unlocks and restarts, the gem pack price).
class TowerGameManager final : public ITowerPrefsOwner {
  public:
    TowerGameManager(TowerPlatform& platform, TowerPorts ports);
    ~TowerGameManager() override;

    TowerGameManager(const TowerGameManager&) = delete;
    TowerGameManager& operator=(const TowerGameManager&) = delete;

    // The program's single instance, created by its main; simulation code is handed the manager by
    // reference and tests build their own. A forced language (a harness's --lang) replaces the device's.
    static TowerGameManager& CreateInstance(TowerPlatform& platform, TowerPorts ports,
                                            std::optional<TowerLanguageType> forcedLanguage = std::nullopt);
    static TowerGameManager& INSTANCE();
    static bool HasInstance();
    static void DestroyInstance();

    // Loads the configuration (fatal on error), then creates the managers in their order.
    void InitializeManagers();
    // A screen started: its text elements take the player's language (when it has a pool of them).
    void InitializeOnScreenStart(std::string_view screenName,
                                 const TowerTranslationElementsPool* pool = nullptr);
    void SetLimitTo30FPS();
    // Once per frame, before the match screen's world update: the adverts, then the tower unlocks.
    void UpdateFrame();

    void ReportError(std::string_view errorCode);
    void ReportError(std::string_view errorCode, const std::exception* e);
    void ReportError(std::string_view errorCode, const std::exception* e,
                     std::optional<std::string> extraInfo);
    // The extra information as it is sent: cut to 28 characters when longer than 30.
    static std::string CutErrorExtraInfo(std::string_view extraInfo);

    bool IsPendingRateTheGame();
    void ExecuteRateTheGame();
    void NotifyPremiumCurrencySink(int valueAbsToDecrease, std::string_view itemPurchasedName) override;
    void RequestSaveOfCurrentMatch() override;
    void ReportPreferencesNotWritten(std::string_view what, std::string_view failure) override;
    void ReportPreferencesWrittenAgain() override;
    double GetSmallGemPackSoftCurrencyPrice();
    // At least five minutes since the last watched rewarded video (or none watched).
    bool HasElapsedMinimumTimeToShowRewardedVideo();

    void CheckTowersUnlocked();
    bool UnlockNextTowerIfApplicable(TowerTowerSlot unlockedTowerType);
    // Why the slot cannot be bought with gems now; nothing when it can.
    TowerActionCheck GetTowerUnlockWithGemsRefusal(TowerTowerSlot slot);
    // Pays the slot's gem price and unlocks it; false with nothing spent when refused.
    bool UnlockTowerWithGems(TowerTowerSlot slot);
    bool IsRestartTowerAvailableForSlot(TowerTowerSlot refTowerSlot);
    void ExecuteTowerRestartOfSlot(TowerTowerSlot refTowerSlot);

    // The forced language when one is set, else the device's: Portuguese, Spanish, or English for any
    // other.
    TowerLanguageType GetDeviceLanguage();
    TowerLanguageType SelectedLanguage() const { return selectedLanguage; }

    // A new match for the slot's tower with the next free match identifier, made current.
    TowerCurrentMatch& CreateNewMatchForSlot(TowerTowerSlot slot);
    // The road from the city to a live match: build the selected slot's match, start it when asked.
    // Nothing when the slot's saved match cannot be read.
    TowerCurrentMatch* OpenSelectedTowerOnMatchScreen();
    void DropCurrentMatch();

    // What the match needs of its owner.
    int GetTowerSlotRestarts(TowerTowerSlot slot);
    bool ShouldEnableTutorialForMatch(const TowerCurrentMatch& match);
    void OfferSavePoint(TowerCurrentMatch& match) { ports.saves.OfferSavePoint(match); }

    TowerPlatform& Platform() { return platform; }
    TowerPorts& Ports() { return ports; }
    TowerAnalyticsEventManager& AnalyticsEventManager() { return *analyticsEventManager; }
    TowerPrefsManager& PrefsManager() { return *prefsManager; }
    TowerConfigTextFiles& ConfigTextFiles() { return *configTextFiles; }
    TowerTranslationManager& TranslationManager() { return *translationManager; }
    // The texts the match shows (the translation manager).
    ITowerTextPort& Texts();
    TowerCurrentMatch* CurrentMatch() { return currentMatch.get(); }
    // A match rebuilt from its save files becomes the current one.
    void AdoptLoadedMatch(std::unique_ptr<TowerCurrentMatch> loadedMatch);
    const std::string& ActiveScreenName() const { return activeScreenName; }

    bool isNewExecution = true;
    bool isPendingShowShopPanel = false;
    TowerLanguageType selectedLanguage = TowerLanguageType::EN;
    TowerTowerSlot selectedTowerSlot = TowerTowerSlot::TOWER_01;
    std::optional<TowerTowerSlot> isPendingShowCityUnlockNextTowerPanel;
    std::optional<TowerTowerSlot> isPendingShowCityRestartTowerPanel;
    bool isPendingStartMatch = false;
    bool isPendingCheckTowerUnlocks = true;
    // The city screen refreshes its tower slots when this is set (a tower unlocked while it shows).
    bool isPendingRefreshCityTowerSlots = false;
    // The screen the game asked to switch to; the screen layer serves and clears it.
    std::string pendingSceneToLoad;
    // The language used instead of the device's, in every build (it only picks the language): set it
    // before InitializeManagers, which fixes the language for the run.
    std::optional<TowerLanguageType> forcedLanguage;

    static constexpr std::string_view SCENE_CITY = "SceneCity";
    static constexpr std::string_view SCENE_MATCH = "SceneMatch";

  private:
    std::optional<TowerShortTowerInfo> ReadShortTowerInfoOfSlot(TowerTowerSlot slot);
    // The one way the current match changes: the ports hear of the match that goes.
    void ReplaceCurrentMatch(std::unique_ptr<TowerCurrentMatch> nextMatch);

    TowerPlatform& platform;
    TowerPorts ports;
    std::unique_ptr<TowerConfigTextFiles> configTextFiles;
    std::unique_ptr<TowerPrefsManager> prefsManager;
    std::unique_ptr<TowerTranslationManager> translationManager;
    std::unique_ptr<TowerAnalyticsEventManager> analyticsEventManager;
    std::unique_ptr<TowerCurrentMatch> currentMatch;
    std::string activeScreenName;
    // The player is told once when the preferences stop being written, not at every retry.
    bool isPreferencesFailureShown = false;
};
