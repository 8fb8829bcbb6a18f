/*
 * Runs the preference manager against an in-memory store, a hand-set clock, a log that keeps its
 * lines and an owner that records its calls, then checks both what the getters return and which
 * raw keys reach the store. Tables of cases drive the defaults, the stored integers and the gem
 * gains, while plain tests cover sequences such as spending, matching ids to save files, first
 * start and elapsed time. Keys are written as literals, so renaming one in the manager fails here
 * instead of orphaning stored values. The store's flush count stands for writes to disk, so tests
 * compare it exactly or against a baseline.
 */
#include "TowerSaveTestSupport.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveSetFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerPrefsOwner.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDataFolder.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerKeyValueStore.h"

namespace {

// The defaulted equality lets a test compare a whole vector of spends in one expectation, which
// checks amounts, names and order together.
struct RecordedSpend {
    int value;
    std::string itemName;
    bool operator==(const RecordedSpend&) const = default;
};

// Keeps each notification from the manager so a test can check it afterwards. Spends are kept in
// call order, while save requests are only counted.
class RecordingPrefsOwner final : public ITowerPrefsOwner {
  public:
    void NotifyPremiumCurrencySink(int valueAbsToDecrease, std::string_view itemPurchasedName) override {
        // The name arrives as a view that may end with the call, so it is copied into an owned
        // string before it is kept.
        spends.push_back({valueAbsToDecrease, std::string(itemPurchasedName)});
    }
    void RequestSaveOfCurrentMatch() override { ++saveRequests; }
    void ReportPreferencesNotWritten(std::string_view what, std::string_view failure) override {
        notWritten.push_back(std::string(what) + ": " + std::string(failure));
    }
    void ReportPreferencesWrittenAgain() override { ++writtenAgain; }

    std::vector<RecordedSpend> spends;
    int saveRequests = 0;
    std::vector<std::string> notWritten;
    int writtenAgain = 0;
};

// Tests begin at this fixed moment, so elapsed times and stored date texts do not depend on the
// machine's clock.
const TowerDateTime START = TowerDateTime::FromCivil(2024, 3, 10, 12, 0, 0);

class TowerPrefsManagerTest : public ::testing::Test {
  protected:
    // Stores a date-time as the manager would have written it at that moment.
    void StoreDateAt(TowerDateTime moment, const std::function<void()>& write) {
        // The manager stamps dates with the clock's current time, so the clock is moved to the
        // wanted moment for the write and then put back. The reading that follows therefore
        // happens at the test's own time.
        const TowerDateTime now = clock.GetLocalNow();
        clock.SetLocalNow(moment);
        write();
        clock.SetLocalNow(now);
    }

    TowerMemoryKeyValueStore store;
    TowerManualClock clock{START};
    TowerMemoryLog log;
    RecordingPrefsOwner owner;
    // Has to stay below the four members it is built from. Members are constructed in declaration
    // order and destroyed in reverse, so the manager is created after its collaborators and goes
    // away before them.
    TowerPrefsManager prefs{store, clock, log, owner};
};

// One getter and the value it must give on an empty store. The reader returns int so that flags,
// slots and counters fit one table, and PrintTo makes a failure show the case name instead of a
// dump of bytes.
struct DefaultCase {
    const char* name;
    std::function<int(TowerPrefsManager&)> read;
    int expected;
    friend void PrintTo(const DefaultCase& c, std::ostream* out) { *out << c.name; }
};

class TowerPrefsDefaultTest : public TowerPrefsManagerTest,
                              public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(TowerPrefsDefaultTest, FreshStoreReadsTheDefault) {
    EXPECT_EQ(GetParam().read(prefs), GetParam().expected);
    // Reading must not count as a change: a getter that wrote its default back and flushed would
    // be caught here.
    EXPECT_EQ(store.flushCount, 0);
}

std::vector<DefaultCase> DefaultCases() {
    using P = TowerPrefsManager&;
    // These fifteen cases do not depend on a slot. Flags and the slot enum are cast to int to
    // match the reader's return type.
    std::vector<DefaultCase> cases = {
        {"Gems", [](P p) { return p.GetPremiumCurrency(); }, 0},
        {"SoundOn", [](P p) { return int(p.IsSoundEnabled()); }, 1},
        {"MusicOn", [](P p) { return int(p.IsMusicEnabled()); }, 1},
        {"FloorNumbersOff", [](P p) { return int(p.IsEnabledShowFloorNumbers()); }, 0},
        {"TutorialNotFinished", [](P p) { return int(p.HasFinishedTutorial()); }, 0},
        {"GreatestMatchId", [](P p) { return p.GetGreatestMatchId(); }, 100},
        {"LastSelectedSlot", [](P p) { return int(p.GetLastSelectedTowerSlot()); },
         int(TowerTowerSlot::TOWER_01)},
        {"City", [](P p) { return p.GetSelectedCityNum(); }, 1},
        {"TimesAskedToRate", [](P p) { return p.GetNumTimesAskedForRate(); }, 0},
        {"RateNotFinished", [](P p) { return int(p.HasFinishedRateTheGame()); }, 0},
        {"MinutesSinceVideo", [](P p) { return p.GetMinutesSinceLastWatchedRewardedVideo(); }, 99999},
        {"Executions", [](P p) { return p.GetNumOfExecutions(); }, 0},
        {"BottomBarInfoClicks", [](P p) { return p.GetNumOfClicksOfBottomBarInfo(); }, 0},
        {"DoubleClickNotKnown", [](P p) { return int(p.HasDoubleClickedForBuildingInfo()); }, 0},
        {"GemPackPurchases", [](P p) { return p.GetCountOfPurchasesOfGemPackBySoftCurrency(); }, 0},
    };
    // Adds three cases per slot by walking the enum's own list, so a slot added to that list is
    // covered without editing this table.
    for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
        const bool isFirst = slot == TowerTowerSlot::TOWER_01;
        // Names get the case index appended, so one name per kind is enough.
        cases.push_back({"MatchIdNone", [slot](P p) { return p.GetCurrentMatchIdForSlot(slot); }, -1});
        // The slot is captured by value because the lambda is kept in the case and runs long after
        // this loop has ended. Only the first slot is open without a stored key.
        cases.push_back({"Unlocked", [slot](P p) { return int(p.IsTowerUnlocked(slot)); }, isFirst ? 1 : 0});
        cases.push_back({"Restarts", [slot](P p) { return p.GetTowerSlotRestarts(slot); }, 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TowerPrefsDefaultTest, ::testing::ValuesIn(DefaultCases()),
                         [](const ::testing::TestParamInfo<DefaultCase>& info) {
                             // gtest needs unique test names, and the per-slot cases share theirs.
                             // The index separates them: the fixed cases take 0 to 14, so the
                             // first slot gives MatchIdNone_15, Unlocked_16 and Restarts_17, and
                             // the next one starts at MatchIdNone_18.
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

// One call on the manager, the exact key it must write and the integer that key must then hold.
struct StoredIntCase {
    const char* name;
    std::function<void(TowerPrefsManager&)> write;
    const char* key;
    int expected;
    friend void PrintTo(const StoredIntCase& c, std::ostream* out) { *out << c.name; }
};

class TowerPrefsStoredIntTest : public TowerPrefsManagerTest,
                                public ::testing::WithParamInterface<StoredIntCase> {};

TEST_P(TowerPrefsStoredIntTest, WritesItsKey) {
    GetParam().write(prefs);
    // Stops here when the key is absent, so a missing write is reported as such and not as a wrong
    // number.
    ASSERT_TRUE(store.HasKey(GetParam().key));
    // The fallback -12345 is expected by no case, so a read that falls back to it cannot pass by
    // accident.
    EXPECT_EQ(store.GetInt(GetParam().key, -12345), GetParam().expected);
}

using P = TowerPrefsManager&;
// Each case starts with an empty store, so one increment must leave exactly 1. The test names are
// the bare case names without an index, so a new case needs a name no other case has, made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerPrefsStoredIntTest,
    ::testing::Values(
        StoredIntCase{"SoundOff", [](P p) { p.SetSoundEnabled(false); }, "PREF_IS_ENABLED_SOUND", 0},
        StoredIntCase{"SoundOn", [](P p) { p.SetSoundEnabled(true); }, "PREF_IS_ENABLED_SOUND", 1},
        StoredIntCase{"MusicOff", [](P p) { p.SetMusicEnabled(false); }, "PREF_IS_ENABLED_MUSIC", 0},
        StoredIntCase{"FloorNumbersOn", [](P p) { p.SetEnabledShowFloorNumbers(true); },
                      "PREF_IS_ENABLED_SHOW_FLOOR_NUMBERS", 1},
        StoredIntCase{"TutorialFinished", [](P p) { p.SetHasFinishedTutorial(); },
                      "PREF_HAS_FINISHED_TUTORIAL", 1},
        StoredIntCase{"SlotMatchId", [](P p) { p.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_03, 105); },
                      "PREF_CURRENT_MATCHID_OF_SLOT_TOWER_03", 105},
        StoredIntCase{"GreatestMatchId", [](P p) { p.SetGreatestMatchId(140); }, "PREF_LAST_USED_MATCH_ID",
                      140},
        StoredIntCase{"Unlock", [](P p) { p.SetTowerUnlocked(TowerTowerSlot::TOWER_05); },
                      "PREF_IS_TOWER_UNLOCKED_SLOT_TOWER_05", 1},
        StoredIntCase{"Restart", [](P p) { p.IncreaseTowerSlotRestarts(TowerTowerSlot::TOWER_12); },
                      "PREF_TOWER_RESTARTS_SLOT_TOWER_12", 1},
        StoredIntCase{"City", [](P p) { p.SetSelectedCity(3); }, "PREF_SELECTED_CITY", 3},
        StoredIntCase{"RateFinished", [](P p) { p.SetHasRateFinished(); }, "PREF_HAS_RATED_THE_GAME", 1},
        StoredIntCase{"AskedToRate", [](P p) { p.SetAskedRateTheGameNow(true); }, "PREF_NUM_TIMES_ASKED_RATE",
                      1},
        StoredIntCase{"Execution", [](P p) { p.IncrementNumberOfExecutions(); }, "PREF_NUMBER_OF_EXECUTIONS",
                      1},
        StoredIntCase{"ReleasedPerson", [](P p) { p.IncrementTotalReleasedPeopleOverall(); },
                      "PREF_TOTAL_RELEASED_PEOPLE_OVERALL", 1},
        StoredIntCase{"BottomBarClick", [](P p) { p.IncrementClicksOfBottomBarInfo(); },
                      "PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO", 1},
        StoredIntCase{"BottomBarReset",
                      [](P p) {
                          // Counts one click first so the reset has something to clear. The key
                          // must then exist with 0, because the test also fails when it is
                          // missing.
                          p.IncrementClicksOfBottomBarInfo();
                          p.ResetClicksOfBottomBarInfo();
                      },
                      "PREF_NUMBER_OF_CLICKS_BOTTOM_BAR_INFO", 0},
        StoredIntCase{"DoubleClick", [](P p) { p.IncrementDoubleClicksForBuildingInfo(); },
                      "PREF_NUMBER_OF_DOUBLE_CLICKS_BUILDING_INFO", 1},
        StoredIntCase{"OneTimeMarker", [](P p) { p.ExecuteOnlyOnceIsFirstTime("SHOW_WELCOME"); },
                      "ONLYONCE_SHOW_WELCOME", 1}),
    [](const ::testing::TestParamInfo<StoredIntCase>& info) { return std::string(info.param.name); });

// Slots are stored by name, so the stored text does not depend on the numeric values of the enum.
// The last expectation reads one of the names back into its slot.
TEST_F(TowerPrefsManagerTest, SlotTextsAreStoredAsMemberNames) {
    prefs.SetLastPlayedTowerSlot(TowerTowerSlot::TOWER_07);
    prefs.SetLastSelectedTowerSlot(TowerTowerSlot::TOWER_12);
    EXPECT_EQ(store.GetString("PREF_LAST_PLAYED_TOWER_SLOT", ""), "TOWER_07");
    EXPECT_EQ(store.GetString("PREF_LAST_SELECTED_TOWER_SLOT", ""), "TOWER_12");
    EXPECT_EQ(prefs.GetLastSelectedTowerSlot(), TowerTowerSlot::TOWER_12);
}

// A present key beats the getter's default: sound is on when nothing is stored, yet a stored 0 or
// -1 turns it off. Any positive number counts as true, not just 1.
TEST_F(TowerPrefsManagerTest, StoredFlagsReadTrueOnlyAboveZero) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {5, true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        store.SetInt("PREF_IS_ENABLED_SOUND", c.stored);
        store.SetInt("PREF_HAS_FINISHED_TUTORIAL", c.stored);
        // Uses the second slot because the first one reads as unlocked whatever is stored.
        store.SetInt("PREF_IS_TOWER_UNLOCKED_SLOT_TOWER_02", c.stored);
        store.SetInt("PREF_HAS_RATED_THE_GAME", c.stored);
        EXPECT_EQ(prefs.IsSoundEnabled(), c.expected) << c.stored;
        EXPECT_EQ(prefs.HasFinishedTutorial(), c.expected) << c.stored;
        EXPECT_EQ(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_02), c.expected) << c.stored;
        EXPECT_EQ(prefs.HasFinishedRateTheGame(), c.expected) << c.stored;
    }
}

TEST_F(TowerPrefsManagerTest, FirstSlotIsUnlockedWhateverItsKeySays) {
    store.SetInt("PREF_IS_TOWER_UNLOCKED_SLOT_TOWER_01", 0);
    EXPECT_TRUE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_01));
}

// The threshold is three: two double clicks still read as not known, and the third one flips the
// answer.
TEST_F(TowerPrefsManagerTest, DoubleClickIsKnownAfterThreeDoubleClicks) {
    for (int i = 0; i < 2; ++i) {
        prefs.IncrementDoubleClicksForBuildingInfo();
    }
    EXPECT_FALSE(prefs.HasDoubleClickedForBuildingInfo());
    prefs.IncrementDoubleClicksForBuildingInfo();
    EXPECT_TRUE(prefs.HasDoubleClickedForBuildingInfo());
}

// A value of another type is neither converted nor an error, and each getter gives its own
// default. The text "500" therefore yields 0 gems rather than 500, and the text "0" leaves sound
// on.
TEST_F(TowerPrefsManagerTest, ValuesOfTheWrongTypeReadAsMissing) {
    store.SetString("PREF_TOTAL_PREMIUM_CURRENCY", "500");
    store.SetString("PREF_IS_ENABLED_SOUND", "0");
    store.SetString("PREF_LAST_USED_MATCH_ID", "900");
    store.SetInt("PREF_LAST_SELECTED_TOWER_SLOT", 3);
    store.SetInt("PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER", 3);
    EXPECT_EQ(prefs.GetPremiumCurrency(), 0);
    EXPECT_TRUE(prefs.IsSoundEnabled());
    EXPECT_EQ(prefs.GetGreatestMatchId(), 100);
    EXPECT_EQ(prefs.GetLastSelectedTowerSlot(), TowerTowerSlot::TOWER_01);
    EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 99999);
}

// Gems

struct GainCase {
    // One source of gems with the places its gain must show up. PrintTo prints the source by name
    // in failure messages.
    TowerPremiumCurrencySourceType source;
    // Empty for a source without a statistic of its own; all the per-source keys must then stay at
    // 0.
    std::optional<std::string> statisticKey;
    // Counts calls, not gems: the test makes two gains, so the soft currency purchase expects 2
    // and the other sources expect 0.
    int expectedPurchaseCount;
    friend void PrintTo(const GainCase& c, std::ostream* out) {
        *out << TowerPremiumCurrencySourceTypeMethods::GetStringOfType(c.source);
    }
};

class TowerPrefsGainTest : public TowerPrefsManagerTest, public ::testing::WithParamInterface<GainCase> {};

// The gain test checks every key in this list for every source, which is how a gain booked under
// the wrong statistic is found. A new per-source statistic has to be added here to get the same
// check.
const char* const SOURCE_STATISTIC_KEYS[] = {
    "PREF_STATS_TOTAL_GEMS_PURCHASED_FOR_SOFT_CURRENCY",
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_QUESTS",
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_DAILY_PRIZE_NOT_MISSING_BUILDINGS",
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_NATIVE_ADS",
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_BANNER",
    "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_REWARDED_VIDEOS",
};

TEST_P(TowerPrefsGainTest, AddsToBalanceOverallAndOnlyItsOwnStatistic) {
    // Two gains of different size show that amounts add up instead of replacing each other: 7 + 5
    // gives 12 in the balance, in the overall total and in the source's own statistic.
    prefs.IncreasePremiumCurrency(7, GetParam().source);
    prefs.IncreasePremiumCurrency(5, GetParam().source);

    EXPECT_EQ(prefs.GetPremiumCurrency(), 12);
    EXPECT_EQ(store.GetInt("PREF_TOTAL_PREMIUM_CURRENCY", 0), 12);
    EXPECT_EQ(store.GetInt("PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL", 0), 12);
    for (const char* key : SOURCE_STATISTIC_KEYS) {
        // An empty optional compares unequal to every key, so the source without a statistic
        // expects 0 throughout and needs no branch of its own.
        EXPECT_EQ(store.GetInt(key, 0), GetParam().statisticKey == key ? 12 : 0) << key;
    }
    EXPECT_EQ(prefs.GetCountOfPurchasesOfGemPackBySoftCurrency(), GetParam().expectedPurchaseCount);
    EXPECT_EQ(store.GetInt("PREF_STATS_TOTAL_GEMS_SPENT", 0), 0);
    EXPECT_EQ(owner.saveRequests, 2) << "each gain asks the open match to save";
    EXPECT_EQ(store.flushCount, 2) << "gems exist nowhere else, so each change goes to disk";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TowerPrefsGainTest,
    ::testing::Values(GainCase{TowerPremiumCurrencySourceType::PURCHASE_FOR_SOFT_CURRENCY,
                               "PREF_STATS_TOTAL_GEMS_PURCHASED_FOR_SOFT_CURRENCY", 2},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST,
                               "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_QUESTS", 0},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_DAILY_PRIZE_NOT_MISSING_BUILDINGS,
                               "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_DAILY_PRIZE_NOT_MISSING_BUILDINGS", 0},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_FROM_NATIVE_ADS,
                               "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_NATIVE_ADS", 0},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER,
                               "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_BANNER", 0},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_FROM_WATCHING_REWARDED_VIDEO,
                               "PREF_STATS_TOTAL_GEMS_OBTAINED_FROM_REWARDED_VIDEOS", 0},
                      GainCase{TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT, std::nullopt, 0}),
    [](const ::testing::TestParamInfo<GainCase>& info) {
        return TowerPremiumCurrencySourceTypeMethods::GetStringOfType(info.param.source);
    });

TEST_F(TowerPrefsManagerTest, GainFromTheRetiredSourceValueFailsAndChangesNothing) {
    try {
        // The cast produces a value that matches no source, and the error text ends with that
        // number. Gems must not be credited before the source is known to be valid, otherwise the
        // balance would show 5 after the throw.
        prefs.IncreasePremiumCurrency(5, static_cast<TowerPremiumCurrencySourceType>(1));
        FAIL() << "value 1 is no source";
    } catch (const TowerError& error) {
        EXPECT_STREQ(error.what(), "ERRO - switch nao implementado!! 1");
    }
    EXPECT_EQ(prefs.GetPremiumCurrency(), 0);
    EXPECT_EQ(owner.saveRequests, 0);
}

TEST_F(TowerPrefsManagerTest, SpendingReportsTheItemNameAndCountsTheSpend) {
    const TowerPurchasableItemWithGems items[] = {TowerPurchasableItemWithGems::ACCELERATE_BASE_BUILDING,
                                                  TowerPurchasableItemWithGems::ACCELERATE_MODULE_UPGRADE,
                                                  TowerPurchasableItemWithGems::UNLOCK_BUILDING,
                                                  TowerPurchasableItemWithGems::UNLOCK_NEW_TOWER};
    prefs.IncreasePremiumCurrency(100, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    // The gain above already flushed and asked for a match save, so both counts are taken here and
    // only what the spends add is compared.
    const int flushesBefore = store.flushCount;
    const int saveRequestsBefore = owner.saveRequests;
    for (int i = 0; i < 4; ++i) {
        // Spends 1, 2, 3 and 4 gems, one amount per item, so a mixed-up item or amount is visible.
        // The sum is 10, which leaves 90 of the 100 gems.
        prefs.SpendPremiumCurrency(i + 1, items[i]);
    }
    EXPECT_EQ(prefs.GetPremiumCurrency(), 90);
    EXPECT_EQ(store.GetInt("PREF_STATS_TOTAL_GEMS_SPENT", 0), 10);
    EXPECT_EQ(owner.spends, (std::vector<RecordedSpend>{{1, "ACCELERATE_BASE_BUILDING"},
                                                        {2, "ACCELERATE_MODULE_UPGRADE"},
                                                        {3, "UNLOCK_BUILDING"},
                                                        {4, "UNLOCK_NEW_TOWER"}}));
    EXPECT_EQ(store.flushCount - flushesBefore, 4);
    EXPECT_EQ(owner.saveRequests, saveRequestsBefore) << "spending asks for no match save";
}

TEST_F(TowerPrefsManagerTest, SpendingTheWholeBalanceLeavesZeroAndOneMoreFails) {
    prefs.IncreasePremiumCurrency(30, TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER);
    prefs.SpendPremiumCurrency(30, TowerPurchasableItemWithGems::UNLOCK_BUILDING);
    EXPECT_EQ(prefs.GetPremiumCurrency(), 0);

    prefs.IncreasePremiumCurrency(30, TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER);
    // Drops the successful spend from above, so an empty list at the end means that no failed
    // spend was reported to the owner.
    owner.spends.clear();
    const struct {
        int amount;
        const char* message;
    } failures[] = {{31, "SpendPremiumCurrency: not enough gems!!"},
                    {-1, "SpendPremiumCurrency: param has negative value!!"},
                    {INT_MIN, "SpendPremiumCurrency: param has negative value!!"}};
    // The balance is 30, so 31 is the smallest amount that is too large. INT_MIN has no positive
    // counterpart in an int, so it must be refused as negative before anything negates it.
    for (const auto& failure : failures) {
        try {
            prefs.SpendPremiumCurrency(failure.amount, TowerPurchasableItemWithGems::UNLOCK_NEW_TOWER);
            // ADD_FAILURE records the problem and carries on, so the remaining amounts are still
            // tried.
            ADD_FAILURE() << "spending " << failure.amount << " must fail";
        } catch (const TowerError& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
    EXPECT_EQ(prefs.GetPremiumCurrency(), 30);
    // The 30 comes from the one successful spend; the three refused ones must add nothing to the
    // statistic.
    EXPECT_EQ(store.GetInt("PREF_STATS_TOTAL_GEMS_SPENT", 0), 30);
    EXPECT_TRUE(owner.spends.empty());
}

TEST_F(TowerPrefsManagerTest, CountersStopAtTheLargestIntegerInsteadOfOverflowing) {
    // One below the limit plus 5 gems would pass INT_MAX, and signed overflow is undefined
    // behavior in C++. The sum must stop at the limit, and the two counters already there must
    // stay put instead of wrapping to a negative number.
    store.SetInt("PREF_TOTAL_PREMIUM_CURRENCY", INT_MAX - 1);
    store.SetInt("PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL", INT_MAX);
    store.SetInt("PREF_TOTAL_RELEASED_PEOPLE_OVERALL", INT_MAX);
    prefs.IncreasePremiumCurrency(5, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    prefs.IncrementTotalReleasedPeopleOverall();
    EXPECT_EQ(prefs.GetPremiumCurrency(), INT_MAX);
    EXPECT_EQ(store.GetInt("PREF_STATS_TOTAL_GEMS_OBTAINED_OVERALL", 0), INT_MAX);
    EXPECT_EQ(store.GetInt("PREF_TOTAL_RELEASED_PEOPLE_OVERALL", 0), INT_MAX);
}

// Values whose loss would cost the player progress are written through at once.
TEST_F(TowerPrefsManagerTest, ProgressIsFlushedAtOnce) {
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"unlock", [this] { prefs.SetTowerUnlocked(TowerTowerSlot::TOWER_02); }},
        {"restart", [this] { prefs.IncreaseTowerSlotRestarts(TowerTowerSlot::TOWER_02); }},
        {"slot match id", [this] { prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_02, 101); }},
        {"greatest match id", [this] { prefs.SetGreatestMatchId(101); }},
        {"tutorial finished", [this] { prefs.SetHasFinishedTutorial(); }},
        {"one-time marker", [this] { prefs.ExecuteOnlyOnceIsFirstTime("A"); }},
    };
    // Each change must add exactly one flush. The baseline is taken again on every round because
    // all the changes share one store.
    for (const auto& change : changes) {
        const int before = store.flushCount;
        change.change();
        EXPECT_EQ(store.flushCount, before + 1) << change.name;
    }
}

// Matches and slots

TEST_F(TowerPrefsManagerTest, GreatestMatchIdOnlyRises) {
    // 5 is below the default of 100, so the call is ignored entirely: the getter still says 100
    // and no key is written.
    prefs.SetGreatestMatchId(5);
    EXPECT_EQ(prefs.GetGreatestMatchId(), 100);
    EXPECT_FALSE(store.HasKey("PREF_LAST_USED_MATCH_ID"));
    // A value equal to the current greatest id is accepted and stored, so the key now exists
    // although the reading stays the same.
    prefs.SetGreatestMatchId(100);
    EXPECT_EQ(store.GetInt("PREF_LAST_USED_MATCH_ID", 0), 100);
    prefs.SetGreatestMatchId(120);
    prefs.SetGreatestMatchId(119);
    EXPECT_EQ(prefs.GetGreatestMatchId(), 120);
}

// The log line carries the new total after each restart. The count belongs to one slot, so the
// neighboring slot stays at 0.
TEST_F(TowerPrefsManagerTest, RestartsCountUpAndAreLogged) {
    prefs.IncreaseTowerSlotRestarts(TowerTowerSlot::TOWER_04);
    prefs.IncreaseTowerSlotRestarts(TowerTowerSlot::TOWER_04);
    EXPECT_EQ(prefs.GetTowerSlotRestarts(TowerTowerSlot::TOWER_04), 2);
    EXPECT_EQ(prefs.GetTowerSlotRestarts(TowerTowerSlot::TOWER_05), 0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Tower Restarts Increased: 1", "Tower Restarts Increased: 2"}));
}

TEST_F(TowerPrefsManagerTest, LastSelectedSlotFallsBackToTheFirstSlot) {
    const struct {
        const char* stored;
        TowerTowerSlot expected;
        bool isLoggedInDevelopment;
    } cases[] = {
        {"", TowerTowerSlot::TOWER_01, false},         {"TOWER_09", TowerTowerSlot::TOWER_09, false},
        {"tower_09", TowerTowerSlot::TOWER_01, true},  {"TOWER_13", TowerTowerSlot::TOWER_01, true},
        {" TOWER_02", TowerTowerSlot::TOWER_01, true}, {"3", TowerTowerSlot::TOWER_01, true},
    };
    // Names must match exactly: a lower-case letter, a leading space or a plain number sends the
    // reading to the first slot. An empty text does the same but is not logged as an error.
    for (const auto& c : cases) {
        log.developmentLines.clear();
        store.SetString("PREF_LAST_SELECTED_TOWER_SLOT", c.stored);
        EXPECT_EQ(prefs.GetLastSelectedTowerSlot(), c.expected) << '"' << c.stored << '"';
        // The rejected text is logged only in development builds; in other builds the fallback
        // must be silent for every case.
        if (c.isLoggedInDevelopment && TOWER_IS_DEVELOPMENT_BUILD) {
            EXPECT_EQ(log.developmentLines,
                      std::vector<std::string>{std::string("Except reading slot: Unknown elem string: ") +
                                               c.stored});
        } else {
            EXPECT_TRUE(log.developmentLines.empty()) << c.stored;
        }
    }
}

TEST_F(TowerPrefsManagerTest, SelectedCityOutsideTheThreeCitiesReadsAsTheFirst) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-2, 1}};
    // A city outside 1 to 3 is not moved to the nearest one: 4 reads as 1, not as 3.
    for (const auto& c : cases) {
        prefs.SetSelectedCity(c.stored);
        EXPECT_EQ(prefs.GetSelectedCityNum(), c.expected) << c.stored;
    }
}

TEST_F(TowerPrefsManagerTest, GreatestMatchIdRisesToEveryMatchWithFilesAlsoStagedOnes) {
    TowerMemoryDataFolder folder;
    // The greatest id that counts is 600, from a file still being staged in saves_temp. The larger
    // numbers must be passed over: 12345678901 does not fit an int, notes_700.txt is not named
    // like a save file, and save_header_900.txt lies outside both save folders.
    for (const char* path :
         {"saves/save_header_130.txt", "saves/save_buildings_131.txt.old", "saves/save_chars_99.txt",
          "saves/save_report_12345678901.txt", "saves/save_header_-500.txt", "saves/save_header_400.txtx",
          "saves/save_header_.txt", "saves/notes_700.txt", "saves_temp/save_header_600.txt.writing",
          "save_header_900.txt"}) {
        // The content is a mere placeholder because the ids are taken from the file names. No slot
        // can be linked from it, which is why the report below has a single entry.
        ASSERT_TRUE(folder.WriteAllText(path, "x")) << path;
    }
    const auto report = prefs.ReconcileWithSavedMatches(folder);
    EXPECT_EQ(prefs.GetGreatestMatchId(), 600) << "an interrupted first save has files too";
    EXPECT_EQ(store.GetInt("PREF_LAST_USED_MATCH_ID", 0), 600);
    EXPECT_GE(store.flushCount, 1);
    ASSERT_EQ(report.changes.size(), 1u);
    EXPECT_EQ(report.changes[0], "greatest match id raised from 100 to 600, the greatest with save files");
    EXPECT_TRUE(log.Contains("600"));
    // And a new tower takes the next one, never an id with files.
    EXPECT_EQ(prefs.TakeNewMatchId(folder), 601);
    // This file appears after the reconciliation, so the new id of 701 shows that taking an id
    // looks at the folder again. Counting on from the stored 601 would have given 602.
    ASSERT_TRUE(folder.WriteAllText("saves/save_header_700.txt", "x"));
    EXPECT_EQ(prefs.TakeNewMatchId(folder), 701);
}

TEST_F(TowerPrefsManagerTest, SavedMatchesNeverLowerTheGreatestMatchId) {
    TowerMemoryDataFolder folder;
    ASSERT_TRUE(folder.WriteAllText("saves/save_header_130.txt", "x"));
    // The stored 200 is above the 130 found on disk, so there is nothing to raise and nothing to
    // report.
    prefs.SetGreatestMatchId(200);
    EXPECT_TRUE(prefs.ReconcileWithSavedMatches(folder).changes.empty());
    EXPECT_EQ(prefs.GetGreatestMatchId(), 200);

    // The first store already holds 200, so the default of 100 needs a second manager with a store
    // of its own. An empty folder must leave the key unwritten, and a save with id 42 must not
    // pull the reading below 100.
    TowerMemoryKeyValueStore freshStore;
    TowerPrefsManager freshPrefs(freshStore, clock, log, owner);
    TowerMemoryDataFolder emptyFolder;
    EXPECT_TRUE(freshPrefs.ReconcileWithSavedMatches(emptyFolder).changes.empty());
    EXPECT_FALSE(freshStore.HasKey("PREF_LAST_USED_MATCH_ID"));
    ASSERT_TRUE(emptyFolder.WriteAllText("saves/save_header_42.txt", "x"));
    freshPrefs.ReconcileWithSavedMatches(emptyFolder);
    EXPECT_EQ(freshPrefs.GetGreatestMatchId(), 100);
}

TEST_F(TowerPrefsManagerTest, ASlotThatLostItsLinkIsLinkedAgainToTheNewestTowerWhoseSaveNamesIt) {
    TowerMemoryDataFolder folder;
    // Writes a complete, readable save whose header names the given slot, since relinking depends
    // on the content and not just on the file name. Save returns an empty text on success. A
    // failed ASSERT_EQ leaves only this lambda, and the test body goes on.
    const auto saveAs = [&folder](int matchId, TowerTowerSlot slot) {
        TowerSaveDataMainHeaderRaw records = TowerSampleSavedMatch(matchId, 0);
        records.towerSlot = slot;
        ASSERT_EQ(TowerSaveSetFiles(folder, matchId).Save(TowerSaveLoadManager::BuildSaveTexts(records)), "");
    };
    saveAs(120, TowerTowerSlot::TOWER_02);
    saveAs(130, TowerTowerSlot::TOWER_02);  // a restart of the same slot: the newer tower
    saveAs(140, TowerTowerSlot::TOWER_03);
    saveAs(150, TowerTowerSlot::TOWER_04);
    // TOWER_02 lost its link; TOWER_03 names a tower without files; TOWER_04 is linked and stays.
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_03, 999);
    // This link names a match that has files, so the reconciliation must neither change nor report
    // it.
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_04, 150);
    const auto report = prefs.ReconcileWithSavedMatches(folder);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_02), 130);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_03), 140);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_04), 150);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), -1) << "no save names it";
    // The report lists the greatest id first and then the repaired slots in order. The 999 that
    // the third slot held does not count toward the greatest id, which becomes 150 because only
    // matches with files matter.
    EXPECT_EQ(report.changes,
              (std::vector<std::string>{
                  "greatest match id raised from 100 to 150, the greatest with save files",
                  "TOWER_02 linked again to match 130, whose save names it (it named no tower)",
                  "TOWER_03 linked again to match 140, whose save names it (it named match 999, which has no "
                  "files)"}));
    EXPECT_TRUE(prefs.ReconcileWithSavedMatches(folder).changes.empty())
        << "a second start finds nothing to do";
}

// One-time actions and start

TEST_F(TowerPrefsManagerTest, OneTimeActionIsFirstExactlyOncePerName) {
    // The first call stores the marker and flushes once. The repeated calls for the same name must
    // write nothing, so the flush count stays at 1.
    EXPECT_TRUE(prefs.ExecuteOnlyOnceIsFirstTime("A"));
    EXPECT_EQ(store.flushCount, 1);
    EXPECT_FALSE(prefs.ExecuteOnlyOnceIsFirstTime("A"));
    EXPECT_FALSE(prefs.ExecuteOnlyOnceIsFirstTime("A"));
    EXPECT_EQ(store.flushCount, 1);
    EXPECT_TRUE(prefs.ExecuteOnlyOnceIsFirstTime("B"));
    // Sets the marker to 0 by hand: as with the other flags, only a positive value counts as set,
    // so the action is still due.
    store.SetInt("ONLYONCE_C", 0);
    EXPECT_TRUE(prefs.ExecuteOnlyOnceIsFirstTime("C")) << "a marker of 0 is not set";
}

TEST_F(TowerPrefsManagerTest, FirstStartResetsTheTutorialAndLaterStartsLeaveIt) {
    // Written straight to the store, because the manager's own setter flushes and would make the
    // count below 3 instead of 2.
    store.SetInt("PREF_HAS_FINISHED_TUTORIAL", 1);
    prefs.InitializePrefs();
    EXPECT_FALSE(prefs.HasFinishedTutorial());
    EXPECT_EQ(store.GetInt("ONLYONCE_ONLY_ONCE_RESET_TUTORIAL", 0), 1);
    EXPECT_EQ(store.flushCount, 2) << "both the marker and the reset it stands for are on disk";

    // Finishes the tutorial again after the reset. The second start finds the marker and must
    // leave this progress alone.
    prefs.SetHasFinishedTutorial();
    prefs.InitializePrefs();
    EXPECT_TRUE(prefs.HasFinishedTutorial());
}

TEST_F(TowerPrefsManagerTest, DevelopmentSwitchDeletesEveryKeyOnlyInDevelopmentBuilds) {
    store.SetInt("PREF_TOTAL_PREMIUM_CURRENCY", 50);
    // Has to be set before InitializePrefs, which is the call that acts on it.
    prefs.isDevelopmentDeleteAllOnInitialize = true;
    prefs.InitializePrefs();
    EXPECT_EQ(prefs.GetPremiumCurrency(), TOWER_IS_DEVELOPMENT_BUILD ? 0 : 50);
    // Holds in both kinds of build, so the deletion must come before the one-time tutorial reset;
    // the other way round it would wipe the marker.
    EXPECT_EQ(store.GetInt("ONLYONCE_ONLY_ONCE_RESET_TUTORIAL", 0), 1);
}

// Rate the game

TEST_F(TowerPrefsManagerTest, FirstDaysSinceRateStoresNowWithoutCountingAnAsk) {
    // With no date stored, the first question stores the current time and answers 0, so the days
    // are counted from that call on.
    EXPECT_EQ(prefs.GetDaysSinceLastRateTheGame(), 0);
    EXPECT_EQ(store.GetString("PREF_LAST_ASKED_RATE_GAME", ""), START.ToIsoString());
    EXPECT_EQ(prefs.GetNumTimesAskedForRate(), 0);
    clock.Advance(3 * 86400.0);
    EXPECT_EQ(prefs.GetDaysSinceLastRateTheGame(), 3) << "the first call's time stays";
}

TEST_F(TowerPrefsManagerTest, DaysSinceRateAreWholeDaysTruncatedTowardZero) {
    const TowerDateTime asked = TowerDateTime::FromCivil(2024, 3, 10, 12, 0, 0, 250'000);
    // The stored text keeps the quarter second as six digits, .250000, so the day limits below can
    // be tested to the microsecond.
    StoreDateAt(asked, [this] { prefs.SetAskedRateTheGameNow(true); });
    EXPECT_EQ(store.GetString("PREF_LAST_ASKED_RATE_GAME", ""), "2024-03-10T12:00:00.250000");
    const struct {
        double secondsAfter;
        int expectedDays;
    } cases[] = {{0.0, 0},           {86399.999999, 0}, {86400.0, 1},       {2 * 86400.0, 2},
                 {2.9 * 86400.0, 2}, {-0.5 * 86400, 0}, {-1.5 * 86400, -1}, {40 * 86400.0, 40}};
    // One microsecond short of a day is still 0, and 2.9 days are 2. Negative spans, which occur
    // when the clock was set back, also drop the fraction: -1.5 days gives -1, where rounding down
    // would give -2.
    for (const auto& c : cases) {
        clock.SetLocalNow(asked.AddSeconds(c.secondsAfter));
        EXPECT_EQ(prefs.GetDaysSinceLastRateTheGame(), c.expectedDays) << c.secondsAfter;
    }
}

TEST_F(TowerPrefsManagerTest, AskCountGrowsOnlyForCountedAsks) {
    prefs.SetAskedRateTheGameNow(true);
    // The two later asks happen at the same moment, one minute after the first. The stored date is
    // therefore START plus 60 seconds, while only two of the three asks raise the count.
    clock.Advance(60);
    prefs.SetAskedRateTheGameNow(false);
    prefs.SetAskedRateTheGameNow(true);
    EXPECT_EQ(prefs.GetNumTimesAskedForRate(), 2);
    EXPECT_EQ(store.GetString("PREF_LAST_ASKED_RATE_GAME", ""), START.AddSeconds(60).ToIsoString());
}

TEST_F(TowerPrefsManagerTest, UnreadableRateDateCountsAsNeverAsked) {
    for (const char* garbage : {"", "yesterday", "2024-13-01T00:00:00", "10/03/2024 12:00:00"}) {
        store.SetString("PREF_LAST_ASKED_RATE_GAME", garbage);
        // Moving on five days for each text gives every round a new current time, so the check
        // below proves that this round's unreadable date was replaced and not that an earlier one
        // was left over.
        clock.Advance(86400.0 * 5);
        EXPECT_EQ(prefs.GetDaysSinceLastRateTheGame(), 0) << garbage;
        EXPECT_EQ(store.GetString("PREF_LAST_ASKED_RATE_GAME", ""), clock.GetLocalNow().ToIsoString());
    }
    EXPECT_EQ(prefs.GetNumTimesAskedForRate(), 0);
}

// Rewarded videos

TEST_F(TowerPrefsManagerTest, MinutesSinceRewardedVideo) {
    const struct {
        double minutesAgo;
        int expected;
        bool isKeyKept;
    } cases[] = {
        {0.0, 0, true},         {4.99, 4, true},        {299.0, 299, true}, {299.999, 299, true},
        {300.0, 99999, false},  {1000.0, 99999, false}, {-5.0, 0, true},    {-10.0, 0, true},
        {-10.01, 99999, false}, {-11.0, 99999, false},  {-0.5, 0, true},
    };
    // A video counts while its age is at least -10 and below 300 minutes. Ages down to -10, from a
    // clock that was set back, read as 0; at 300 or beyond -10 the answer is 99999 and the reading
    // deletes the key. Whole minutes are cut off, so 4.99 gives 4 and 299.999 gives 299.
    for (const auto& c : cases) {
        // Each round stores a new date, so a key deleted by the round before does not matter. A
        // negative age puts the video after START: -5 minutes is 300 seconds later.
        StoreDateAt(START.AddSeconds(-c.minutesAgo * 60.0),
                    [this] { prefs.SetHasWatchedRewardedVideoNow(); });
        EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), c.expected) << c.minutesAgo;
        EXPECT_EQ(store.HasKey("PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER"), c.isKeyKept) << c.minutesAgo;
    }
}

TEST_F(TowerPrefsManagerTest, ForgottenVideoStaysForgottenWhenTheClockGoesBack) {
    StoreDateAt(START.AddSeconds(-400 * 60.0), [this] { prefs.SetHasWatchedRewardedVideoNow(); });
    EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 99999);
    // The clock is now ten minutes after the video, an age that would read as 10 if the date were
    // still stored. The first reading removed it, so the answer stays 99999.
    clock.SetLocalNow(START.AddSeconds(-390 * 60.0));
    EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 99999);
}

TEST_F(TowerPrefsManagerTest, UnreadableVideoDateCountsAsNoVideo) {
    // The third text has an hour of 25 and the last one seven fraction digits; both look almost
    // right but must be refused as a whole, not read in part.
    for (const char* garbage : {"", "garbage", "2024-03-10T25:00:00", "2024-03-10T12:00:00.1234567"}) {
        store.SetString("PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER", garbage);
        EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 99999) << garbage;
    }
}

TEST_F(TowerPrefsManagerTest, StoredDateTimesReadBackToTheMicrosecond) {
    // 999,999 is the largest microsecond value, so any rounding while writing or parsing would
    // spill over into the next second, and here into the next year.
    clock.SetLocalNow(TowerDateTime::FromCivil(2023, 12, 31, 23, 59, 59, 999'999));
    prefs.SetHasWatchedRewardedVideoNow();
    const std::string stored = store.GetString("PREF_LAST_WATCHED_REWARDED_VIDEO_FOR_BANNER", "");
    EXPECT_EQ(stored, "2023-12-31T23:59:59.999999");
    EXPECT_EQ(TowerDateTime::ParseIso(stored), clock.GetLocalNow());
    // One microsecond short of a minute must still read 0, and the last microsecond turns it into
    // 1. A date stored with less precision could shift this limit.
    clock.Advance(60.0 - 1e-6);
    EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 0);
    clock.Advance(1e-6);
    EXPECT_EQ(prefs.GetMinutesSinceLastWatchedRewardedVideo(), 1);
}

}  // namespace
