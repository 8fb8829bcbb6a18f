#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"
#include "platform/TowerDateTime.h"

class ITowerDataFolder;
class ITowerDebugLog;
class ITowerKeyValueStore;
class ITowerLocalClock;
class ITowerPrefsOwner;

// Everything that outlives one tower match: gems, settings, slots, counters. The only component that
// knows the preference keys; it keeps no state and reads or writes the store on every call.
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
    // True exactly once per device and name.
    bool ExecuteOnlyOnceIsFirstTime(std::string_view name);

    // Gems
    int GetPremiumCurrency();
    void IncreasePremiumCurrency(int amount, TowerPremiumCurrencySourceType source);
    // Raises TowerError for a negative amount or one above the balance; callers check first.
    void SpendPremiumCurrency(int amount, TowerPurchasableItemWithGems item);

    // Settings
    bool IsSoundEnabled();
    void SetSoundEnabled(bool isEnabled);
    bool IsMusicEnabled();
    void SetMusicEnabled(bool isEnabled);
    bool IsEnabledShowFloorNumbers();
    void SetEnabledShowFloorNumbers(bool isEnabled);

    // Matches and slots
    int GetCurrentMatchIdForSlot(TowerTowerSlot slot);
    void SetCurrentMatchIdForSlot(TowerTowerSlot slot, int matchId);
    int GetGreatestMatchId();
    // Only ever raises the stored id.
    void SetGreatestMatchId(int matchId);
    bool IsTowerUnlocked(TowerTowerSlot slot);
    void SetTowerUnlocked(TowerTowerSlot slot);
    void IncreaseTowerSlotRestarts(TowerTowerSlot slot);
    // A restart's two facts in one write: the raised count and the slot naming the new tower.
    void CommitTowerRestart(TowerTowerSlot slot, int newMatchId);
    int GetTowerSlotRestarts(TowerTowerSlot slot);
    void SetLastPlayedTowerSlot(TowerTowerSlot slot);
    TowerTowerSlot GetLastSelectedTowerSlot();
    void SetLastSelectedTowerSlot(TowerTowerSlot slot);
    int GetSelectedCityNum();
    void SetSelectedCity(int cityNumber);

    // After the store was lost and replaced, the greatest match id must again cover every saved
    // tower, or the next new tower would take a saved one's id and overwrite its files.
    // Returns the greatest match id afterwards.
    int RaiseGreatestMatchIdToSavedMatches(ITowerDataFolder& dataFolder);

    // Tutorial and help
    bool HasFinishedTutorial();
    void SetHasFinishedTutorial();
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
};
