/*
 * Keeps the player's lasting data in a key-value store: typed getters with defaults, setters,
 * counters, and the links between tower slots and saved matches. Setters change the store's
 * values, and Commit flushes them; calls whose loss would hurt, such as gem, slot and restart
 * changes, commit themselves, while settings and plain counters wait for a later flush.
 * ReconcileWithSavedMatches and TakeNewMatchId also look at the save files, so that match ids stay
 * ahead of the towers on disk. Apart from a development switch, the manager itself remembers just
 * whether the last flush failed.
 */
#include "data/TowerPrefsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerPrefsOwner.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerSaveSetFiles.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDataFolder.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerKeyValueStore.h"

namespace {

// These texts are the names under which values are stored, so changing one makes existing values
// unreachable and brings the defaults back.
constexpr std::string_view PREF_TOTAL_PREMIUM_CURRENCY = "PREF_TOTAL_PREMIUM_CURRENCY";
constexpr std::string_view PREF_IS_ENABLED_SOUND = "PREF_IS_ENABLED_SOUND";
constexpr std::string_view PREF_IS_ENABLED_MUSIC = "PREF_IS_ENABLED_MUSIC";
constexpr std::string_view PREF_IS_ENABLED_SHOW_FLOOR_NUMBERS = "PREF_IS_ENABLED_SHOW_FLOOR_NUMBERS";
constexpr std::string_view PREF_HAS_FINISHED_TUTORIAL = "PREF_HAS_FINISHED_TUTORIAL";
constexpr std::string_view PREF_LAST_USED_MATCH_ID = "PREF_LAST_USED_MATCH_ID";
// Keys ending in an underscore are prefixes: SlotKey appends the slot's text, giving each slot its
// own value.
constexpr std::string_view PREF_CURRENT_MATCHID_OF_SLOT_ = "PREF_CURRENT_MATCHID_OF_SLOT_";
constexpr std::string_view PREF_IS_TOWER_UNLOCKED_SLOT_ = "PREF_IS_TOWER_UNLOCKED_SLOT_";
constexpr std::string_view PREF_TOWER_RESTARTS_SLOT_ = "PREF_TOWER_RESTARTS_SLOT_";
constexpr std::string_view PREF_LAST_SELECTED_TOWER_SLOT = "PREF_LAST_SELECTED_TOWER_SLOT";
constexpr std::string_view PREF_LAST_PLAYED_TOWER_SLOT = "PREF_LAST_PLAYED_TOWER_SLOT";
constexpr std::string_view PREF_SELECTED_CITY = "PREF_SELECTED_CITY";
constexpr std::string_view PREF_LAST_ASKED_RATE_GAME = "PREF_LAST_ASKED_RATE_GAME";
constexpr std::string_view PREF_NUM_TIMES_ASKED_RATE = "PREF_NUM_TIMES_ASKED_RATE";
constexpr std::string_view PREF_HAS_RATED_THE_GAME = "PREF_HAS_RATED_THE_GAME";
constexpr std::string_view PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER =
    "PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER";
constexpr std::string_view PREF_NUMBER_OF_EXECUTIONS = "PREF_NUMBER_OF_EXECUTIONS";
constexpr std::string_view PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO = "PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO";
constexpr std::string_view PREF_NUMBER_OF_DOUBLE_CLICKS_BUILDING_INFO =
    "PREF_NUMBER_OF_DOUBLE_CLICKS_BUILDING_INFO";
constexpr std::string_view PREF_COUNT_GEM_PURCHASES_BY_SOFT_CURRENCY =
    "PREF_COUNT_GEM_PURCHASES_BY_SOFT_CURRENCY";
constexpr std::string_view PREF_TOTAL_RELEASED_PEOPLE_OVERALL = "PREF_TOTAL_RELEASED_PEOPLE_OVERALL";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL = "PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_PURCHASED_FOR_SOFT_CURRENCY =
    "PREF_STATS_TOTAL_GEMS_PURCHASED_FOR_SOFT_CURRENCY";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_QUESTS =
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_QUESTS";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_DAILY_PRIZE_NOT_MISSING_BUILDINGS =
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_DAILY_PRIZE_NOT_MISSING_BUILDINGS";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_NATIVE_ADS =
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_NATIVE_ADS";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_BANNER =
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_BANNER";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_REWARDED_VIDEOS =
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_REWARDED_VIDEOS";
constexpr std::string_view PREF_STATS_TOTAL_GEMS_SPENT = "PREF_STATS_TOTAL_GEMS_SPENT";
constexpr std::string_view ONLYONCE_ = "ONLYONCE_";

// ExecuteOnlyOnceIsFirstTime adds its own prefix, so the stored marker is
// "ONLYONCE_ONLY_ONCE_RESET_TUTORIAL".
constexpr std::string_view ONLY_ONCE_RESET_TUTORIAL = "ONLY_ONCE_RESET_TUTORIAL";

constexpr int DEFAULT_SELECTED_CITY = 1;
// The city screen has three cities; a stored number outside them would point at no city.
constexpr int HIGHEST_CITY_NUM = 3;
// The comparison is strictly greater, so the third double click is the one that counts as knowing.
constexpr int DOUBLE_CLICKS_TO_KNOW_BUILDING_INFO = 2;

// Date differences are in microseconds: 60 seconds times 1,000,000 for a minute, and 1,440 such
// minutes for a day.
constexpr std::int64_t MICROS_PER_MINUTE = 60'000'000;
constexpr std::int64_t MICROS_PER_DAY = 86'400'000'000;
// A stored video time this far ahead of the clock, or this old, no longer counts.
constexpr std::int64_t REWARDED_VIDEO_FUTURE_TOLERANCE_MINUTES = 10;
constexpr std::int64_t REWARDED_VIDEO_FORGET_AFTER_MINUTES = 300;

// The slot's text becomes part of a stored key, so renaming a slot would lose its link, unlock and
// restart count.
std::string SlotKey(std::string_view prefix, TowerTowerSlot slot) {
    std::string key(prefix);
    key += TowerTowerSlotMethods::GetStringOfType(slot);
    return key;
}

// Saturates instead of wrapping: 2,147,483,650 becomes INT_MAX.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The statistic a gain from this source adds to, if any; an undefined source is a broken invariant.
std::optional<std::string_view> StatisticKeyOfSource(TowerPremiumCurrencySourceType source) {
    // Each listed source returns from inside the switch, so the throw below is reached only by a
    // value that is none of them. A free gift has no statistic of its own but still counts in the
    // overall total.
    switch (source) {
        case TowerPremiumCurrencySourceType::PURCHASE_FOR_SOFT_CURRENCY:
            return PREF_STATS_TOTAL_GEMS_PURCHASED_FOR_SOFT_CURRENCY;
        case TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST:
            return PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_QUESTS;
        case TowerPremiumCurrencySourceType::OBTAINED_DAILY_PRIZE_NOT_MISSING_BUILDINGS:
            return PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_DAILY_PRIZE_NOT_MISSING_BUILDINGS;
        case TowerPremiumCurrencySourceType::OBTAINED_FROM_NATIVE_ADS:
            return PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_NATIVE_ADS;
        case TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER:
            return PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_BANNER;
        case TowerPremiumCurrencySourceType::OBTAINED_FROM_WATCHING_REWARDED_VIDEO:
            return PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_REWARDED_VIDEOS;
        case TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT:
            return std::nullopt;
    }
    throw TowerError("ERRO - switch nao implementado!! " + std::to_string(static_cast<int>(source)));
}

}  // namespace

TowerPrefsManager::TowerPrefsManager(ITowerKeyValueStore& store, ITowerLocalClock& localClock,
                                     ITowerDebugLog& log, ITowerPrefsOwner& owner)
    : store(store), localClock(localClock), log(log), owner(owner) {}

// Each failed flush is logged and reported, but recovery is announced once, by the first success
// after a failure. A success with no failure before it stays silent.
bool TowerPrefsManager::Commit(std::string_view what) {
    if (!store.Flush()) {
        isFailingToWrite = true;
        // Read once, right after the flush, so the log and the owner get the same text.
        const std::string failure = store.LastFailure();
        log.Log("Preferences not written (" + std::string(what) + "): " + failure);
        owner.ReportPreferencesNotWritten(what, failure);
        return false;
    }
    if (isFailingToWrite) {
        isFailingToWrite = false;
        log.Log("Preferences written again");
        owner.ReportPreferencesWrittenAgain();
    }
    return true;
}

void TowerPrefsManager::InitializePrefs() {
    // The wipe comes before the once-only check: it removes that marker too, so the tutorial reset
    // below runs again on a wiped store.
    if (TOWER_IS_DEVELOPMENT_BUILD && isDevelopmentDeleteAllOnInitialize) {
        store.DeleteAll();
        Commit("every key deleted");
    }
    if (ExecuteOnlyOnceIsFirstTime(ONLY_ONCE_RESET_TUTORIAL)) {
        store.SetInt(PREF_HAS_FINISHED_TUTORIAL, 0);
        // The marker is already on disk; without this the reset it stands for could be lost.
        Commit("tutorial reset");
    }
}

// The marker is stored and flushed before the caller acts, so an action interrupted halfway is not
// offered again at the next start. The result of the flush does not change the answer: the first
// call returns true either way.
bool TowerPrefsManager::ExecuteOnlyOnceIsFirstTime(std::string_view name) {
    std::string key(ONLYONCE_);
    key += name;
    // A missing marker reads as 0, which means the name has not been used yet.
    if (store.GetInt(key, 0) > 0) {
        return false;
    }
    store.SetInt(key, 1);
    Commit(key);
    return true;
}

int TowerPrefsManager::GetPremiumCurrency() {
    return store.GetInt(PREF_TOTAL_PREMIUM_CURRENCY, 0);
}

// A gain of 50 gems from a quest adds 50 to the balance, to the overall total and to the quest
// statistic, all covered by the one commit at the end.
bool TowerPrefsManager::IncreasePremiumCurrency(int amount, TowerPremiumCurrencySourceType source) {
    // Looked up before anything changes, so an undefined source throws with the balance and
    // statistics untouched.
    const std::optional<std::string_view> statisticKey = StatisticKeyOfSource(source);
    owner.RequestSaveOfCurrentMatch();
    AddToCounter(PREF_TOTAL_PREMIUM_CURRENCY, amount);
    AddToCounter(PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL, amount);
    if (statisticKey) {
        AddToCounter(*statisticKey, amount);
    }
    // Counts purchases, not gems: one pack of 20 adds 1 here and 20 to the statistic above.
    if (source == TowerPremiumCurrencySourceType::PURCHASE_FOR_SOFT_CURRENCY) {
        AddToCounter(PREF_COUNT_GEM_PURCHASES_BY_SOFT_CURRENCY, 1);
    }
    // Gems are kept nowhere else: a balance lost in a crash is lost for good.
    return Commit("gems gained");
}

// Both checks come before the first write, so a refused spend changes nothing. Spending the exact
// balance is allowed and leaves 0; spending 0 passes as well.
bool TowerPrefsManager::SpendPremiumCurrency(int amount, TowerPurchasableItemWithGems item) {
    if (amount < 0) {
        throw TowerError("SpendPremiumCurrency: param has negative value!!");
    }
    const int balance = GetPremiumCurrency();
    if (amount > balance) {
        throw TowerError("SpendPremiumCurrency: not enough gems!!");
    }
    // Resolved while the balance is still unchanged, so a lookup that threw would cost the player
    // no gems.
    const std::string& itemName = TowerPurchasableItemWithGemsMethods::GetStringOfType(item);
    store.SetInt(PREF_TOTAL_PREMIUM_CURRENCY, balance - amount);
    // The owner hears of the spend before the flush, so it is notified even when the result is
    // false.
    owner.NotifyPremiumCurrencySink(amount, itemName);
    AddToCounter(PREF_STATS_TOTAL_GEMS_SPENT, amount);
    return Commit("gems spent");
}

bool TowerPrefsManager::IsSoundEnabled() {
    return GetFlag(PREF_IS_ENABLED_SOUND, 1);
}
void TowerPrefsManager::SetSoundEnabled(bool isEnabled) {
    SetFlag(PREF_IS_ENABLED_SOUND, isEnabled);
}
// The default of 1 keeps music on until the player switches it off; sound works the same way,
// while floor numbers start off.
bool TowerPrefsManager::IsMusicEnabled() {
    return GetFlag(PREF_IS_ENABLED_MUSIC, 1);
}
void TowerPrefsManager::SetMusicEnabled(bool isEnabled) {
    SetFlag(PREF_IS_ENABLED_MUSIC, isEnabled);
}
bool TowerPrefsManager::IsEnabledShowFloorNumbers() {
    return GetFlag(PREF_IS_ENABLED_SHOW_FLOOR_NUMBERS, 0);
}
void TowerPrefsManager::SetEnabledShowFloorNumbers(bool isEnabled) {
    SetFlag(PREF_IS_ENABLED_SHOW_FLOOR_NUMBERS, isEnabled);
}

// -1 stands for a slot that has never been linked; reconciling treats any id of 0 or less as no
// tower.
int TowerPrefsManager::GetCurrentMatchIdForSlot(TowerTowerSlot slot) {
    return store.GetInt(SlotKey(PREF_CURRENT_MATCHID_OF_SLOT_, slot), -1);
}

bool TowerPrefsManager::SetCurrentMatchIdForSlot(TowerTowerSlot slot, int matchId) {
    store.SetInt(SlotKey(PREF_CURRENT_MATCHID_OF_SLOT_, slot), matchId);
    // The saved files already name this match; a slot that forgot it would start a new tower.
    return Commit("slot link");
}

int TowerPrefsManager::GetGreatestMatchId() {
    return store.GetInt(PREF_LAST_USED_MATCH_ID, DEFAULT_GREATEST_MATCH_ID);
}

bool TowerPrefsManager::SetGreatestMatchId(int matchId) {
    // A smaller id is already covered, so nothing is written and the call succeeds. An equal id is
    // stored and flushed again, which also gives earlier unwritten changes another chance.
    if (matchId < GetGreatestMatchId()) {
        return true;
    }
    store.SetInt(PREF_LAST_USED_MATCH_ID, matchId);
    // A forgotten id would be handed out again and the new tower would overwrite the saved one.
    return Commit("greatest match id");
}

// Both values are set before the single flush, so the greatest id and the link are handed over
// together. The backup follows only a successful flush.
bool TowerPrefsManager::CommitSavedMatch(TowerTowerSlot slot, int matchId) {
    if (matchId >= GetGreatestMatchId()) {
        store.SetInt(PREF_LAST_USED_MATCH_ID, matchId);
    }
    store.SetInt(SlotKey(PREF_CURRENT_MATCHID_OF_SLOT_, slot), matchId);
    if (!Commit("saved match and slot link")) {
        return false;
    }
    // A damaged store is replaced by this copy, gems included, rather than by an empty one.
    if (!store.WriteBackup()) {
        // A failed backup is logged but does not change the result, which speaks for the main
        // store alone.
        log.Log("Preferences backup not written: " + store.LastFailure());
    }
    return true;
}

namespace {

// Every match id that has a file in the save folders, greatest first.
std::vector<int> MatchIdsWithFiles(ITowerDataFolder& dataFolder) {
    // A match may have files in both folders; the set keeps its id once, and the descending order
    // makes front() the greatest id.
    std::set<int, std::greater<>> ids;
    for (const std::string_view folder :
         {TowerSaveSetFiles::SAVES_FOLDER, TowerSaveSetFiles::SAVES_TEMP_FOLDER}) {
        // The folder constants end in a slash that the listing is not given: "saves/" becomes
        // "saves".
        for (const std::string& name : dataFolder.ListFiles(folder.substr(0, folder.size() - 1))) {
            // Files whose name yields no match id are passed over.
            if (const std::optional<int> matchId = TowerSaveSetFiles::MatchIdOfFileName(name)) {
                ids.insert(*matchId);
            }
        }
    }
    return {ids.begin(), ids.end()};
}

std::optional<TowerTowerSlot> SlotOfHeaderText(const std::optional<std::string>& header, int matchId) {
    if (!header) {
        return std::nullopt;
    }
    try {
        const std::optional<TowerSaveDataMainHeaderRaw> read =
            TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(*header);
        // The header must name the same match as its file does; one carrying another id says
        // nothing about this match's slot.
        if (read && read->matchId == matchId) {
            return read->towerSlot;
        }
    } catch (const TowerError&) {
        // A header that does not read names no slot; an older save may.
    }
    return std::nullopt;
}

// The slot the newest readable save of the match names, when one reads: its header file, or else the
// saves kept before it.
std::optional<TowerTowerSlot> SavedSlotOfMatch(ITowerDataFolder& dataFolder, int matchId) {
    // Tries the header file first because that takes one read. Only when it names no slot are the
    // kept generations read in turn, and the first that names one decides.
    TowerSaveSetFiles files(dataFolder, matchId);
    if (const auto slot =
            SlotOfHeaderText(files.ReadNewestFile(TowerSaveFileTypeMethods::SAVE_FILE_HEADER), matchId)) {
        return slot;
    }
    for (const TowerSaveGeneration& generation : files.FindGenerations()) {
        std::string problem;
        const auto texts = files.ReadGeneration(generation, problem);
        // A generation with a reported problem is ignored as a whole, even if its header text was
        // filled in.
        if (problem.empty()) {
            if (const auto slot = SlotOfHeaderText(
                    texts[static_cast<std::size_t>(TowerSaveFileType::FILE_HEADER)], matchId)) {
                return slot;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Works in two independent steps, first the greatest id and then the slot links, and flushes once
// at the end. The report is returned whether or not that flush succeeds.
TowerPrefsManager::TowerReconcileReport TowerPrefsManager::ReconcileWithSavedMatches(
    ITowerDataFolder& dataFolder) {
    TowerReconcileReport report;
    const std::vector<int> ids = MatchIdsWithFiles(dataFolder);
    const int greatestBefore = GetGreatestMatchId();
    // With 100 stored and files for 101 and 103, the stored id becomes 103. A stored id above the
    // files is kept, since it may have been reserved for a tower not saved yet.
    if (!ids.empty() && ids.front() > greatestBefore) {
        store.SetInt(PREF_LAST_USED_MATCH_ID, ids.front());
        report.changes.push_back("greatest match id raised from " + std::to_string(greatestBefore) + " to " +
                                 std::to_string(ids.front()) + ", the greatest with save files");
    }
    // Each saved match's slot, read once and only when some slot needs it.
    std::map<int, std::optional<TowerTowerSlot>> slotsOfMatches;
    // An empty answer is remembered too, so a match whose saves name no slot is not read again for
    // the next slot.
    const auto slotOf = [&](int matchId) {
        const auto known = slotsOfMatches.find(matchId);
        return known != slotsOfMatches.end()
                   ? known->second
                   : (slotsOfMatches[matchId] = SavedSlotOfMatch(dataFolder, matchId));
    };
    // An unlinked slot that no saved match names is left as it is and adds nothing to the report.
    for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
        const int linked = GetCurrentMatchIdForSlot(slot);
        const bool isLinkedToFiles = std::find(ids.begin(), ids.end(), linked) != ids.end();
        // A link to a match that has files is kept, even if a newer match names the same slot.
        if (linked > 0 && isLinkedToFiles) {
            continue;
        }
        // The newest tower of the slot: restarts and new towers always take a greater id.
        for (const int matchId : ids) {
            // An empty optional never equals a slot, so unreadable saves are passed over. The ids
            // run from greatest to smallest, so the first hit is the newest tower and the loop can
            // stop.
            if (slotOf(matchId) == slot) {
                store.SetInt(SlotKey(PREF_CURRENT_MATCHID_OF_SLOT_, slot), matchId);
                report.changes.push_back(
                    TowerTowerSlotMethods::GetStringOfType(slot) + " linked again to match " +
                    std::to_string(matchId) + ", whose save names it (it named " +
                    (linked > 0 ? "match " + std::to_string(linked) + ", which has no files"
                                : std::string("no tower")) +
                    ")");
                break;
            }
        }
    }
    for (const std::string& change : report.changes) {
        log.Log("Preferences reconciled with the saves: " + change);
    }
    // Without changes there is nothing to flush, so a normal start writes nothing here.
    if (!report.changes.empty()) {
        Commit("reconciled with the saves");
    }
    return report;
}

// With 105 stored and files up to 107 the new tower gets 108; with 110 stored it gets 111.
int TowerPrefsManager::TakeNewMatchId(ITowerDataFolder& dataFolder) {
    const std::vector<int> ids = MatchIdsWithFiles(dataFolder);
    // INT_MIN stands in for an empty list, so the stored id wins when there are no files.
    const int greatest = std::max(GetGreatestMatchId(), ids.empty() ? INT_MIN : ids.front());
    const int matchId = greatest == INT_MAX ? INT_MAX : greatest + 1;
    // Stored before it is handed out, so a second call gives a higher id even if the first tower
    // has no file yet.
    SetGreatestMatchId(matchId);
    return matchId;
}

bool TowerPrefsManager::IsTowerUnlocked(TowerTowerSlot slot) {
    // The first slot is open without any stored value, so a new or emptied store still leaves one
    // tower playable.
    if (slot == TowerTowerSlot::TOWER_01) {
        return true;
    }
    return store.GetInt(SlotKey(PREF_IS_TOWER_UNLOCKED_SLOT_, slot), 0) > 0;
}

bool TowerPrefsManager::SetTowerUnlocked(TowerTowerSlot slot) {
    store.SetInt(SlotKey(PREF_IS_TOWER_UNLOCKED_SLOT_, slot), 1);
    // Often paid for with gems, which are already on disk.
    return Commit("tower slot unlocked");
}

// Raises the count alone; CommitTowerRestart is the call that also moves the slot to its new
// match.
bool TowerPrefsManager::IncreaseTowerSlotRestarts(TowerTowerSlot slot) {
    const int restarts = AddToCounter(SlotKey(PREF_TOWER_RESTARTS_SLOT_, slot), 1);
    log.Log("Tower Restarts Increased: " + std::to_string(restarts));
    // The restart bonus of every later tower of the slot depends on it.
    return Commit("tower restarts");
}

// The count and the link share one flush, so neither is written by a commit of its own. The
// greatest id is not raised here: TakeNewMatchId does that when it reserves an id.
bool TowerPrefsManager::CommitTowerRestart(TowerTowerSlot slot, int newMatchId) {
    const int restarts = AddToCounter(SlotKey(PREF_TOWER_RESTARTS_SLOT_, slot), 1);
    store.SetInt(SlotKey(PREF_CURRENT_MATCHID_OF_SLOT_, slot), newMatchId);
    log.Log("Tower Restarts Increased: " + std::to_string(restarts));
    return Commit("tower restart");
}

int TowerPrefsManager::GetTowerSlotRestarts(TowerTowerSlot slot) {
    return store.GetInt(SlotKey(PREF_TOWER_RESTARTS_SLOT_, slot), 0);
}

// Not flushed here; the value goes out with the next commit.
void TowerPrefsManager::SetLastPlayedTowerSlot(TowerTowerSlot slot) {
    store.SetString(PREF_LAST_PLAYED_TOWER_SLOT, TowerTowerSlotMethods::GetStringOfType(slot));
}

// The first slot is the answer both when nothing was stored and when the stored text names no
// known slot. The stored text is left unchanged.
TowerTowerSlot TowerPrefsManager::GetLastSelectedTowerSlot() {
    const std::string text = store.GetString(PREF_LAST_SELECTED_TOWER_SLOT, "");
    if (text.empty()) {
        return TowerTowerSlot::TOWER_01;
    }
    try {
        return TowerTowerSlotMethods::GetTypeFromCode(text);
    } catch (const TowerError& error) {
        // Caught here so that an unknown slot text does not stop the caller.
        TowerLogDevelopment(log, std::string("Except reading slot: ") + error.what());
        return TowerTowerSlot::TOWER_01;
    }
}

void TowerPrefsManager::SetLastSelectedTowerSlot(TowerTowerSlot slot) {
    store.SetString(PREF_LAST_SELECTED_TOWER_SLOT, TowerTowerSlotMethods::GetStringOfType(slot));
}

// A stored 7 reads as city 1, and so does a stored 0; the stored number itself is not corrected.
int TowerPrefsManager::GetSelectedCityNum() {
    const int city = store.GetInt(PREF_SELECTED_CITY, DEFAULT_SELECTED_CITY);
    return city >= 1 && city <= HIGHEST_CITY_NUM ? city : DEFAULT_SELECTED_CITY;
}

// Stored without a range check, because GetSelectedCityNum checks on every read.
void TowerPrefsManager::SetSelectedCity(int cityNumber) {
    store.SetInt(PREF_SELECTED_CITY, cityNumber);
}

bool TowerPrefsManager::HasFinishedTutorial() {
    return GetFlag(PREF_HAS_FINISHED_TUTORIAL, 0);
}

bool TowerPrefsManager::SetHasFinishedTutorial() {
    SetFlag(PREF_HAS_FINISHED_TUTORIAL, true);
    // Saves are off while the tutorial runs; forgetting its end would hold them off again.
    return Commit("tutorial finished");
}

int TowerPrefsManager::GetNumOfClicksOfBottomBarInfo() {
    return store.GetInt(PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO, 0);
}
void TowerPrefsManager::IncrementClicksOfBottomBarInfo() {
    AddToCounter(PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO, 1);
}
// Stores 0 rather than deleting the key; both read back the same.
void TowerPrefsManager::ResetClicksOfBottomBarInfo() {
    store.SetInt(PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO, 0);
}

bool TowerPrefsManager::HasDoubleClickedForBuildingInfo() {
    return store.GetInt(PREF_NUMBER_OF_DOUBLE_CLICKS_BUILDING_INFO, 0) > DOUBLE_CLICKS_TO_KNOW_BUILDING_INFO;
}

void TowerPrefsManager::IncrementDoubleClicksForBuildingInfo() {
    AddToCounter(PREF_NUMBER_OF_DOUBLE_CLICKS_BUILDING_INFO, 1);
}

// The date is renewed on every call, but the count rises only when the player was really asked.
void TowerPrefsManager::SetAskedRateTheGameNow(bool isCountedAsAsk) {
    SetDateTimeNow(PREF_LAST_ASKED_RATE_GAME);
    if (isCountedAsAsk) {
        AddToCounter(PREF_NUM_TIMES_ASKED_RATE, 1);
    }
}

// Whole days only: 47 hours after the last ask gives 1. The first call ever has no date to measure
// from, so it stores the present time and returns 0.
int TowerPrefsManager::GetDaysSinceLastRateTheGame() {
    // Taken before the lookup, so that a first call compares this moment with itself and gets
    // exactly 0.
    const TowerDateTime now = localClock.GetLocalNow();
    std::optional<TowerDateTime> lastAsked = GetDateTime(PREF_LAST_ASKED_RATE_GAME);
    if (!lastAsked) {
        // Passing false starts the waiting time without counting an ask that never happened.
        SetAskedRateTheGameNow(false);
        lastAsked = now;
    }
    // Integer division truncates toward zero, also for a stored time ahead of the clock.
    return ClampToInt((now.MicrosSinceEpoch() - lastAsked->MicrosSinceEpoch()) / MICROS_PER_DAY);
}

int TowerPrefsManager::GetNumTimesAskedForRate() {
    return store.GetInt(PREF_NUM_TIMES_ASKED_RATE, 0);
}
void TowerPrefsManager::SetHasRateFinished() {
    store.SetInt(PREF_HAS_RATED_THE_GAME, 1);
}
bool TowerPrefsManager::HasFinishedRateTheGame() {
    return GetFlag(PREF_HAS_RATED_THE_GAME, 0);
}

void TowerPrefsManager::SetHasWatchedRewardedVideoNow() {
    SetDateTimeNow(PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER);
}

// 299 minutes and 59 seconds gives 299, while 300 minutes gives the "none" value. A time 5 minutes
// ahead of the clock is tolerated and gives 0.
int TowerPrefsManager::GetMinutesSinceLastWatchedRewardedVideo() {
    const std::optional<TowerDateTime> watched = GetDateTime(PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER);
    if (!watched) {
        return MINUTES_SINCE_REWARDED_VIDEO_NONE;
    }
    const std::int64_t elapsedMicros =
        localClock.GetLocalNow().MicrosSinceEpoch() - watched->MicrosSinceEpoch();
    // Compared in microseconds so that "below -10 minutes" and "300 minutes or more" are exact.
    if (elapsedMicros < -REWARDED_VIDEO_FUTURE_TOLERANCE_MINUTES * MICROS_PER_MINUTE ||
        elapsedMicros >= REWARDED_VIDEO_FORGET_AFTER_MINUTES * MICROS_PER_MINUTE) {
        // Deleted, not just ignored: otherwise setting the clock back could make the old video
        // count as recent again.
        store.DeleteKey(PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER);
        return MINUTES_SINCE_REWARDED_VIDEO_NONE;
    }
    // The checks above leave fewer than 300 minutes, so the cast cannot overflow; max turns the
    // tolerated negative minutes into 0.
    return std::max(0, static_cast<int>(elapsedMicros / MICROS_PER_MINUTE));
}

int TowerPrefsManager::GetNumOfExecutions() {
    return store.GetInt(PREF_NUMBER_OF_EXECUTIONS, 0);
}
void TowerPrefsManager::IncrementNumberOfExecutions() {
    AddToCounter(PREF_NUMBER_OF_EXECUTIONS, 1);
}
void TowerPrefsManager::IncrementTotalReleasedPeopleOverall() {
    AddToCounter(PREF_TOTAL_RELEASED_PEOPLE_OVERALL, 1);
}

int TowerPrefsManager::GetCountOfPurchasesOfGemPackBySoftCurrency() {
    return store.GetInt(PREF_COUNT_GEM_PURCHASES_BY_SOFT_CURRENCY, 0);
}

// Any stored number above 0 is true. The default applies only while the key is missing, so a
// stored 0 stays off even where the default is 1.
bool TowerPrefsManager::GetFlag(std::string_view key, int defaultValue) {
    return store.GetInt(key, defaultValue) > 0;
}

// Changes the stored value without flushing; a caller that needs it on disk must commit, as
// SetHasFinishedTutorial does.
void TowerPrefsManager::SetFlag(std::string_view key, bool isSet) {
    store.SetInt(key, isSet ? 1 : 0);
}

// The sum is made in 64 bits and then clamped: INT_MAX plus 5 stays INT_MAX instead of wrapping to
// a negative count. A missing counter starts at 0, and flushing is left to the caller.
int TowerPrefsManager::AddToCounter(std::string_view key, int amount) {
    const int value = ClampToInt(static_cast<std::int64_t>(store.GetInt(key, 0)) + amount);
    store.SetInt(key, value);
    return value;
}

std::optional<TowerDateTime> TowerPrefsManager::GetDateTime(std::string_view key) {
    // Checked first so that a date never stored returns at once, without parsing an empty text.
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    // An unreadable text counts as no date at all.
    return TowerDateTime::ParseIso(store.GetString(key, ""));
}

// Stored as the ISO text that GetDateTime parses back. It is local time, so changing the device's
// clock or time zone shifts the days and minutes measured from it.
void TowerPrefsManager::SetDateTimeNow(std::string_view key) {
    store.SetString(key, localClock.GetLocalNow().ToIsoString());
}
