/*
 * Runs the player-wide side of the game: it builds the managers, owns the open match, and applies
 * the rules for ratings, tower unlocks and restarts. InitializeManagers must finish before the
 * other methods are used, since they dereference the managers it creates. Screens then call
 * InitializeOnScreenStart, and UpdateFrame carries out tower checks requested through a pending
 * flag. The match changes on creation, loading or dropping through ReplaceCurrentMatch, while
 * preferences record which saved match belongs to each slot. Errors from all of these paths end in
 * ReportError, which writes to the log and to analytics.
 */
#include "core/TowerGameManager.h"

#include <cmath>
#include <mutex>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "text/TowerUtf8Text.h"

namespace {

// A function-local static is built on first use, so the holder does not depend on the
// initialization order of other static objects.
std::unique_ptr<TowerGameManager>& InstanceHolder() {
    static std::unique_ptr<TowerGameManager> instance;
    return instance;
}
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// The store page of this application in the store the build was made for.
std::string StorePageAddress(const std::string& applicationIdentifier) {
#if defined(TOWER_STORE_AMAZON)
    return "amzn://apps/android?p=" + applicationIdentifier;
#elif defined(TOWER_STORE_NONE)
    (void)applicationIdentifier;
    return {};
#else
    return "market://details?id=" + applicationIdentifier;
#endif
}

}  // namespace

TowerGameManager::TowerGameManager(TowerPlatform& p, TowerPorts po) : platform(p), ports(po) {}

bool TowerGameManager::HasElapsedMinimumTimeToShowRewardedVideo() {
    // The limit is lowered by one so that reaching it exactly is enough: for a limit of 300
    // seconds, 5 minutes give 300 > 299, while 4 minutes give 240 and fail.
    constexpr int SECONDS_PER_MINUTE = 60;
    return prefsManager->GetMinutesSinceLastWatchedRewardedVideo() * SECONDS_PER_MINUTE >
           TowerConstants::REWARDED_VIDEO_MINIMUM_TIME_BETWEEN_VIDEOS_SECONDS - 1;
}

// Defined here because the header only forward-declares several managers and the match, and
// unique_ptr needs their complete types to delete them. Members go in reverse order of
// declaration, so the match is freed before the managers it may use.
TowerGameManager::~TowerGameManager() = default;

// The lock covers both the test and the publication, so two concurrent calls cannot each create a
// manager. On a repeated call the new platform, ports and forced language are ignored.
TowerGameManager& TowerGameManager::CreateInstance(TowerPlatform& p, TowerPorts po,
                                                   std::optional<TowerLanguageType> forced) {
    const std::lock_guard lock(InstanceMutex());
    auto& instance = InstanceHolder();
    if (instance) {
        // A second game manager is never made: the first stays the only one.
        p.log.Log("double GM initialization?");
        return *instance;
    }
    // Published only once it started: a failed start leaves no half-made instance behind.
    auto created = std::make_unique<TowerGameManager>(p, po);
    // Has to precede InitializeManagers, which picks the language once and hands it to the
    // translation manager.
    created->forcedLanguage = forced;
    created->InitializeManagers();
    instance = std::move(created);
    return *instance;
}

TowerGameManager& TowerGameManager::INSTANCE() {
    auto& instance = InstanceHolder();
    if (!instance) {
        throw TowerError("TowerGameManager.INSTANCE used before the program created it");
    }
    return *instance;
}

bool TowerGameManager::HasInstance() {
    return InstanceHolder() != nullptr;
}

void TowerGameManager::DestroyInstance() {
    const std::lock_guard lock(InstanceMutex());
    InstanceHolder().reset();
}

void TowerGameManager::InitializeManagers() {
    // Everything below may read templates and tower definitions, so configuration comes first.
    configTextFiles = std::make_unique<TowerConfigTextFiles>(platform.log);
    // GetTowerDef and GetTowerSlotInfo answer from this configuration later on.
    configTextFiles->LoadAllTextConfigFiles(platform.resources);
    selectedLanguage = GetDeviceLanguage();
    // Save/load, preferences, ads, toasts, translation, analytics, tutorial: the managers that exist
    // so far are created here in that order; the rest reach the game through its ports.
    prefsManager =
        std::make_unique<TowerPrefsManager>(platform.keyValueStore, platform.localClock, platform.log, *this);
    translationManager = std::make_unique<TowerTranslationManager>(selectedLanguage, platform.resources,
                                                                   platform.log, *configTextFiles);
    analyticsEventManager = std::make_unique<TowerAnalyticsEventManager>(platform.analytics);
    // The preferences hold this manager as their owner, and its failure callbacks use the
    // translation and analytics managers, so both are created before the preferences are
    // initialized.
    prefsManager->InitializePrefs();
    // A replaced store takes precedence over one that does not persist, so only one of the two
    // codes is sent. Reporting waits until here because ReportError needs the analytics manager.
    if (const TowerStoreOpenReport* report = platform.keyValueStoreOpenReport;
        report && (report->hasRecovered || !report->isPersistent)) {
        ReportError(report->hasRecovered ? "PREFS_STORE_REPLACED" : "PREFS_STORE_NOT_PERSISTENT", nullptr,
                    report->message);
    }
    // Whatever the store went through (replaced, an older copy, a stop between a save and its link),
    // the saved towers keep their ids and slots.
    for (const std::string& change : prefsManager->ReconcileWithSavedMatches(platform.dataFolder).changes) {
        ReportError("PREFS_RECONCILED_WITH_SAVES", nullptr, change);
    }
    // Read after the reconciliation, which may have corrected the stored slots.
    selectedTowerSlot = prefsManager->GetLastSelectedTowerSlot();
    SetLimitTo30FPS();
}

void TowerGameManager::SetLimitTo30FPS() {
    platform.appServices.SetVSyncEnabled(false);
    platform.appServices.SetTargetFrameRate(TowerConstants::TARGET_FRAMES_PER_SECOND);
}

void TowerGameManager::InitializeOnScreenStart(std::string_view screenName,
                                               const TowerTranslationElementsPool* pool) {
    // Remembered because UnlockNextTowerIfApplicable chooses how to announce a new tower by the
    // screen that is showing.
    activeScreenName = std::string(screenName);
    if (pool != nullptr) {
        translationManager->RunTranslationOnCurrentScreen(*pool);
    }
    // The rest happens once per run, however often the player moves between the screens.
    if (!isNewExecution) {
        return;
    }
    isNewExecution = false;
    ports.ads.InitializeOnScreenStart();
    // Counted before it is read, so the very first run sees 1 and sends its event.
    prefsManager->IncrementNumberOfExecutions();
    if (prefsManager->GetNumOfExecutions() <= 1) {
        analyticsEventManager->SendEvent(TowerAnalyticsEventType::FIRST_EXECUTION);
    }
}

void TowerGameManager::UpdateFrame() {
    ports.ads.UpdateAds();
    // The check can read saved tower information for several slots, so it runs on request and not
    // every frame.
    if (isPendingCheckTowerUnlocks) {
        CheckTowersUnlocked();
    }
}

void TowerGameManager::ReportError(std::string_view errorCode) {
    ReportError(errorCode, nullptr, std::nullopt);
}

void TowerGameManager::ReportError(std::string_view errorCode, const std::exception* e) {
    ReportError(errorCode, e, std::nullopt);
}

// The exception's text is always logged, but it is sent as extra information only when the caller
// gave none. With neither, an empty text goes out beside the prefixed code.
void TowerGameManager::ReportError(std::string_view errorCode, const std::exception* e,
                                   std::optional<std::string> extraInfo) {
    if (e != nullptr) {
        platform.log.Log(e->what());
    }
    platform.log.Log("ReportError: " + std::string(errorCode));
    if (!extraInfo && e != nullptr) {
        extraInfo = e->what();
    }
    const std::string sent = extraInfo ? CutErrorExtraInfo(*extraInfo) : std::string();
    analyticsEventManager->SendErrorCode("ERROR__" + std::string(errorCode), sent);
}

std::string TowerGameManager::CutErrorExtraInfo(std::string_view extraInfo) {
    // Counted in characters, so a cut never splits an accented letter.
    if (TowerUtf8Text::CountChars(extraInfo) > TowerConstants::REPORT_ERROR_EXTRA_INFO_CUT_ABOVE_LENGTH) {
        return std::string(
            TowerUtf8Text::FirstChars(extraInfo, TowerConstants::REPORT_ERROR_EXTRA_INFO_KEPT_LENGTH));
    }
    return std::string(extraInfo);
}

// Asks only while a match is open, past the configured day of that match, and until the player has
// finished rating.
bool TowerGameManager::IsPendingRateTheGame() {
    if (prefsManager->HasFinishedRateTheGame() || currentMatch == nullptr ||
        currentMatch->Clock().currentRealDayIndex <= TowerConstants::MATCH_DAY_NUMBER_TO_ASK_RATE_GAME) {
        return false;
    }
    const int timesAsked = prefsManager->GetNumTimesAskedForRate();
    // The wait grows with each request and then stays level: none before the first, one interval
    // after the first, two intervals after the second and later ones.
    const int requiredWaitDays = timesAsked <= 0 ? 0
                                                 : (timesAsked == 1 ? TowerConstants::DAYS_BETWEEN_RATES
                                                                    : 2 * TowerConstants::DAYS_BETWEEN_RATES);
    return prefsManager->GetDaysSinceLastRateTheGame() >= requiredWaitDays;
}

void TowerGameManager::ExecuteRateTheGame() {
    // Marked as finished before the store opens, so the player is not asked again whatever happens
    // there.
    prefsManager->SetHasRateFinished();
    const std::string address = StorePageAddress(platform.appServices.GetApplicationIdentifier());
    // Builds without a store have an empty address and open nothing.
    if (!address.empty()) {
        platform.appServices.OpenStorePage(address);
    }
}

void TowerGameManager::NotifyPremiumCurrencySink(int valueAbsToDecrease, std::string_view itemPurchasedName) {
    platform.analytics.SendSpendVirtualCurrency(itemPurchasedName, "premium_currency", valueAbsToDecrease);
}

void TowerGameManager::RequestSaveOfCurrentMatch() {
    // Without an open match there is nothing to save, so the request is dropped.
    if (currentMatch) {
        currentMatch->isPendingSaveNow = true;
    }
}

void TowerGameManager::ReportPreferencesNotWritten(std::string_view what, std::string_view failure) {
    ReportError("PREFS_NOT_WRITTEN", nullptr, std::string(what) + ": " + std::string(failure));
    // Every failure is reported, but the toast appears once until ReportPreferencesWrittenAgain
    // clears the flag.
    if (!isPreferencesFailureShown) {
        isPreferencesFailureShown = true;
        ports.toasts.ShowErrorToast(translationManager->GetErrorSavingProgress());
    }
}

void TowerGameManager::ReportPreferencesWrittenAgain() {
    isPreferencesFailureShown = false;
}

double TowerGameManager::GetSmallGemPackSoftCurrencyPrice() {
    const int bought = prefsManager->GetCountOfPurchasesOfGemPackBySoftCurrency();
    // The price grows by the multiplier with each pack bought: a base of 100 and a multiplier of
    // 1.5 would give 100, 150, then 225.
    return TowerConstants::BASE_PRICE_SMALL_GEM_PACK_SOFT_CURRENCY *
           std::pow(TowerConstants::BASE_PRICE_MULTIPLIER_GEM_PACK_SOFT_CURRENCY, bought);
}

void TowerGameManager::CheckTowersUnlocked() {
    // Cleared before the work, so one request leads to one pass.
    isPendingCheckTowerUnlocks = false;
    for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
        // At most one tower is unlocked per pass; another waits for the next request.
        if (UnlockNextTowerIfApplicable(slot)) {
            return;
        }
    }
}

// An id of 0 or less means the slot has no saved match, which callers treat like unreadable
// information.
std::optional<TowerShortTowerInfo> TowerGameManager::ReadShortTowerInfoOfSlot(TowerTowerSlot slot) {
    const int matchId = prefsManager->GetCurrentMatchIdForSlot(slot);
    if (matchId <= 0) {
        return std::nullopt;
    }
    return ports.saves.ReadShortTowerInfo(matchId);
}

// Unlocks the tower that follows the given one. The given tower must itself be unlocked, must name
// a successor that is still locked, and must have a saved match that has reached the required
// floor.
bool TowerGameManager::UnlockNextTowerIfApplicable(TowerTowerSlot unlockedTowerType) {
    if (!prefsManager->IsTowerUnlocked(unlockedTowerType)) {
        return false;
    }
    const auto& slotInfo = configTextFiles->GetTowerSlotInfo(unlockedTowerType);
    if (!slotInfo || !slotInfo->nextTowerSlot || prefsManager->IsTowerUnlocked(*slotInfo->nextTowerSlot)) {
        return false;
    }
    const auto info = ReadShortTowerInfoOfSlot(unlockedTowerType);
    // Reaching the required index is enough: with a requirement of 12, a highest floor of 12
    // unlocks the next tower and 11 does not.
    if (!info || info->unlockedFloorIndexMax < slotInfo->floorIndexToUnlockNextTower) {
        return false;
    }
    const TowerTowerSlot next = *slotInfo->nextTowerSlot;
    platform.log.Log("Tower unlocked! " + TowerTowerSlotMethods::GetStringOfType(unlockedTowerType));
    prefsManager->SetTowerUnlocked(next);
    // The city redraws its slots, while the match screen shows a toast; on another screen the
    // unlock is stored without a notice.
    if (activeScreenName == SCENE_CITY) {
        isPendingRefreshCityTowerSlots = true;
    } else if (activeScreenName == SCENE_MATCH) {
        ports.toasts.ShowActionToast("TOWER_UNLOCKED", TowerTowerSlotMethods::GetStringOfType(next));
    }
    return true;
}

TowerActionCheck TowerGameManager::GetTowerUnlockWithGemsRefusal(TowerTowerSlot slot) {
    using Reason = TowerActionRefusalReason;
    if (prefsManager->IsTowerUnlocked(slot)) {
        return TowerActionRefusal::Of(Reason::ALREADY_UNLOCKED);
    }
    const auto& slotInfo = configTextFiles->GetTowerSlotInfo(slot);
    if (!slotInfo) {
        return TowerActionRefusal::Of(Reason::NO_TOWER_IN_SLOT);
    }
    // A balance equal to the price is enough.
    if (prefsManager->GetPremiumCurrency() < slotInfo->unlockPriceGems) {
        return TowerActionRefusal::Costing(Reason::NOT_ENOUGH_GEMS, slotInfo->unlockPriceGems,
                                           prefsManager->GetPremiumCurrency());
    }
    return std::nullopt;
}

bool TowerGameManager::UnlockTowerWithGems(TowerTowerSlot slot) {
    if (GetTowerUnlockWithGemsRefusal(slot)) {
        return false;
    }
    // The refusal check has already established that the slot has information, so the optional
    // holds a value here.
    prefsManager->SpendPremiumCurrency(configTextFiles->GetTowerSlotInfo(slot)->unlockPriceGems,
                                       TowerPurchasableItemWithGems::UNLOCK_NEW_TOWER);
    prefsManager->SetTowerUnlocked(slot);
    // The gems are gone from the preferences: the open tower is saved with them.
    if (currentMatch) {
        currentMatch->isPendingSaveNow = true;
    }
    return true;
}

bool TowerGameManager::IsRestartTowerAvailableForSlot(TowerTowerSlot refTowerSlot) {
    if (!prefsManager->IsTowerUnlocked(refTowerSlot)) {
        return false;
    }
    const auto info = ReadShortTowerInfoOfSlot(refTowerSlot);
    // Offered only once every floor is unlocked; a slot without readable saved information cannot
    // restart.
    return info && info->totalUnlockedFloors >= info->maxFloors;
}

void TowerGameManager::ExecuteTowerRestartOfSlot(TowerTowerSlot refTowerSlot) {
    if (!IsRestartTowerAvailableForSlot(refTowerSlot)) {
        throw TowerError("ExecuteTowerRestartOfSlot - restart not available for " +
                         TowerTowerSlotMethods::GetStringOfType(refTowerSlot));
    }
    // The new tower exists and is saved before the slot points at it with the raised count, both in
    // one write: a crash at any moment leaves either the old full tower without the bonus or the new one
    // with it.
    const int raisedRestarts = prefsManager->GetTowerSlotRestarts(refTowerSlot) + 1;
    TowerCurrentMatch& restarted = CreateNewMatchForSlot(refTowerSlot);
    // Set before the match starts and is saved, so both steps see the raised count.
    restarted.numRestarts = raisedRestarts;
    restarted.StartLiveMatch();
    // On failure the method returns before the commit, so the slot still names the old tower with
    // its old restart count.
    if (!ports.saves.SaveMatchFilesNow(restarted)) {
        currentMatch.reset();
        ports.toasts.ShowErrorToast(translationManager->GetErrorSavingMatch());
        return;
    }
    prefsManager->CommitTowerRestart(refTowerSlot, restarted.matchId);
    selectedTowerSlot = refTowerSlot;
    // The match is already live, so OpenSelectedTowerOnMatchScreen will reuse it and only clear
    // this flag.
    isPendingStartMatch = true;
    pendingSceneToLoad = std::string(SCENE_MATCH);
}

TowerLanguageType TowerGameManager::GetDeviceLanguage() {
    if (forcedLanguage) {
        return *forcedLanguage;
    }
    // The code is compared whole, so only exactly "pt" or "es" selects those languages.
    const std::string code = platform.device.GetSystemLanguageCode();
    if (code == "pt") {
        return TowerLanguageType::PT;
    }
    if (code == "es") {
        return TowerLanguageType::ES;
    }
    return TowerLanguageType::EN;
}

ITowerTextPort& TowerGameManager::Texts() {
    return *translationManager;
}

int TowerGameManager::GetTowerSlotRestarts(TowerTowerSlot slot) {
    return prefsManager->GetTowerSlotRestarts(slot);
}

// The tutorial belongs to the first tower's first play: a finished tutorial, another tower or a
// restarted one rules it out.
bool TowerGameManager::ShouldEnableTutorialForMatch(const TowerCurrentMatch& match) {
    return !prefsManager->HasFinishedTutorial() &&
           match.GetTowerDef().towerSlot == TowerTowerSlot::TOWER_01 && match.numRestarts == 0;
}

TowerCurrentMatch& TowerGameManager::CreateNewMatchForSlot(TowerTowerSlot slot) {
    const auto& slotInfo = configTextFiles->GetTowerSlotInfo(slot);
    if (!slotInfo) {
        throw TowerError("No tower slot information for " + TowerTowerSlotMethods::GetStringOfType(slot));
    }
    const TowerTowerDefsRaw& towerDef = configTextFiles->GetTowerDef(slotInfo->towerTemplateId);
    // The slot points at the new id only once the match is first saved, so a tower quit before its
    // first save never leaves the slot naming files that do not exist.
    // Never an id that has files, even one the store lost track of.
    const int matchId = prefsManager->TakeNewMatchId(platform.dataFolder);
    // The new match is fully built before the old one is dropped, so an exception while building
    // it leaves the current match in place.
    ReplaceCurrentMatch(std::make_unique<TowerCurrentMatch>(*this, towerDef, matchId));
    return *currentMatch;
}

// An open match is kept as it is; otherwise the slot's saved match is loaded, or a new one is
// created when the slot has none. Null tells the caller that a saved match exists but could not be
// loaded.
TowerCurrentMatch* TowerGameManager::OpenSelectedTowerOnMatchScreen() {
    InitializeOnScreenStart(SCENE_MATCH);
    // Entering the match screen requests a tower check, which the next UpdateFrame carries out.
    isPendingCheckTowerUnlocks = true;
    if (!currentMatch) {
        const int savedMatchId = prefsManager->GetCurrentMatchIdForSlot(selectedTowerSlot);
        if (savedMatchId > 0 && !ports.saves.LoadMatch(savedMatchId)) {
            // A saved tower that cannot be read is never replaced by a new one.
            ReportError("FATERR_FAILED_LOADING_MATCH");
            ports.toasts.ShowErrorToast(translationManager->GetErrorLoadingMatch());
            isPendingStartMatch = false;
            return nullptr;
        }
        // Tested again because loading can set the current match through AdoptLoadedMatch.
        if (!currentMatch) {
            CreateNewMatchForSlot(selectedTowerSlot);
        }
    }
    // A match that is already live, such as a freshly restarted tower, must not be started a
    // second time.
    if (isPendingStartMatch && !currentMatch->isMatchLive) {
        currentMatch->StartLiveMatch();
    }
    isPendingStartMatch = false;
    return currentMatch.get();
}

void TowerGameManager::AdoptLoadedMatch(std::unique_ptr<TowerCurrentMatch> loadedMatch) {
    ReplaceCurrentMatch(std::move(loadedMatch));
}

void TowerGameManager::DropCurrentMatch() {
    ReplaceCurrentMatch(nullptr);
}

void TowerGameManager::ReplaceCurrentMatch(std::unique_ptr<TowerCurrentMatch> nextMatch) {
    // What runs inside the match that goes (the tutorial) ends with it, before it is freed.
    if (currentMatch) {
        ports.tutorial.OnMatchDropped(*currentMatch);
    }
    // Assigning frees the old match, so references to it end here; a null pointer leaves no match
    // open.
    currentMatch = std::move(nextMatch);
}
