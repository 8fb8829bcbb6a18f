#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "platform/TowerDateTime.h"

class ITowerDataFolder;
class ITowerDebugLog;
class ITowerKeyValueStore;
class ITowerLocalClock;
class ITowerPrefsOwner;

// Everything that outlives one tower match: gems, settings, slots, counters. The only component that
// knows the preference keys; it keeps no state of its own and reads or writes the store on every call.
// Every flush that fails is reported to the owner; the store keeps the values to write again, and the
// calls that flush say whether they were written.
class TowerPrefsManager {
  public:
    // Returned when no rewarded video counts as watched recently.
    static constexpr int MINUTES_SINCE_REWARDED_VIDEO_NONE = 99999;
    static constexpr int DEFAULT_GREATEST_MATCH_ID = 100;

    TowerPrefsManager(ITowerKeyValueStore& store, ITowerLocalClock& localClock, ITowerDebugLog& log,
                      ITowerPrefsOwner& owner);

    // Development builds only: InitializePrefs first deletes every key.
    bool isDevelopmentDeleteAllOnInitialize = false;

    void InitializePrefs();
    // What reconciling the store with the saved towers changed, each as a line to report.
    struct TowerReconcileReport {
        std::vector<std::string> changes;
    };
    // At every start: the greatest match id rises above every id with files in "saves/" or
    // "saves_temp/", and a slot that names no tower, or one without any save, is linked again to the
    // newest tower whose saved header names the slot. So a lost or replaced store, or a stop between a
    // tower's first save and its slot's link, never lets a new tower take a saved one's id.
    TowerReconcileReport ReconcileWithSavedMatches(ITowerDataFolder& dataFolder);
    // The id for a new tower, reserved at once: above every id the store or the files have used.
    int TakeNewMatchId(ITowerDataFolder& dataFolder);
    // True exactly once per device and name.
    bool ExecuteOnlyOnceIsFirstTime(std::string_view name);

    // Gems
    int GetPremiumCurrency();
    // False when the new balance could not be written (it is kept in memory and written again).
    bool IncreasePremiumCurrency(int amount, TowerPremiumCurrencySourceType source);
    // Raises TowerError for a negative amount or one above the balance; callers check first.
    bool SpendPremiumCurrency(int amount, TowerPurchasableItemWithGems item);

    // Settings
    bool IsSoundEnabled();
    void SetSoundEnabled(bool isEnabled);
    bool IsMusicEnabled();
    void SetMusicEnabled(bool isEnabled);
    bool IsEnabledShowFloorNumbers();
    void SetEnabledShowFloorNumbers(bool isEnabled);

    // Matches and slots
    int GetCurrentMatchIdForSlot(TowerTowerSlot slot);
    bool SetCurrentMatchIdForSlot(TowerTowerSlot slot, int matchId);
    int GetGreatestMatchId();
    // Only ever raises the stored id.
    bool SetGreatestMatchId(int matchId);
    // A save point's facts in one write: the greatest id raised to the saved match and the slot naming
    // it; then the store's backup is brought up to date.
    bool CommitSavedMatch(TowerTowerSlot slot, int matchId);
    bool IsTowerUnlocked(TowerTowerSlot slot);
    bool SetTowerUnlocked(TowerTowerSlot slot);
    bool IncreaseTowerSlotRestarts(TowerTowerSlot slot);
    // A restart's two facts in one write: the raised count and the slot naming the new tower.
    bool CommitTowerRestart(TowerTowerSlot slot, int newMatchId);
    int GetTowerSlotRestarts(TowerTowerSlot slot);
    void SetLastPlayedTowerSlot(TowerTowerSlot slot);
    TowerTowerSlot GetLastSelectedTowerSlot();
    void SetLastSelectedTowerSlot(TowerTowerSlot slot);
    int GetSelectedCityNum();
    void SetSelectedCity(int cityNumber);

    // Tutorial and help
    bool HasFinishedTutorial();
    bool SetHasFinishedTutorial();
    int GetNumOfClicksOfBottomBarInfo();
    void IncrementClicksOfBottomBarInfo();
    void ResetClicksOfBottomBarInfo();
    bool HasDoubleClickedForBuildingInfo();
    void IncrementDoubleClicksForBuildingInfo();

    // Rate the game
    void SetAskedRateTheGameNow(bool isCountedAsAsk);
    int GetDaysSinceLastRateTheGame();
    int GetNumTimesAskedForRate();
    void SetHasRateFinished();
    bool HasFinishedRateTheGame();

    // Rewarded videos
    void SetHasWatchedRewardedVideoNow();
    int GetMinutesSinceLastWatchedRewardedVideo();

    // Counters
    int GetNumOfExecutions();
    void IncrementNumberOfExecutions();
    void IncrementTotalReleasedPeopleOverall();
    int GetCountOfPurchasesOfGemPackBySoftCurrency();

    // Writes what changed; false, reported to the owner, when it could not (`what` names the change).
    bool Commit(std::string_view what);

  private:
    bool GetFlag(std::string_view key, int defaultValue);
    void SetFlag(std::string_view key, bool isSet);
    // Adds to a stored counter without overflowing it; returns the new value.
    int AddToCounter(std::string_view key, int amount);
    std::optional<TowerDateTime> GetDateTime(std::string_view key);
    void SetDateTimeNow(std::string_view key);

    ITowerKeyValueStore& store;
    ITowerLocalClock& localClock;
    ITowerDebugLog& log;
    ITowerPrefsOwner& owner;
    bool isFailingToWrite = false;
};
