/*
 * Checks the program-wide manager: error reports, the rating prompt, prices and language,
 * unlocking and restarting towers, opening matches, and keeping the preferences store in step with
 * the save files. The tests plant state in the fakes of TowerTestGame, such as its clock,
 * key-value store, save list and data folder, then call the manager and read back preferences,
 * log, toasts and analytics. Two rules run through the match tests: a slot is linked to a new
 * match after that match has been saved, and new ids follow the greatest one known, so a tower on
 * disk keeps its files.
 */
#include "core/TowerGameManager.h"

#include <gtest/gtest.h>

#include "core/TowerCurrentMatch.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "support/TowerTestGame.h"

TEST(TowerGameManager, ReportErrorCutsLongExtraInformation) {
    struct Case {
        std::string extra;
        std::string sent;
    };
    const std::string forty(40, 'x');
    const std::string thirty(30, 'y');
    const std::string thirtyOne(31, 'z');
    // 31 characters, 34 bytes: counted in characters, and the cut never splits a letter.
    const std::string accented = "ação ação ação ação ação ação a";
    // Texts of up to 30 characters pass unchanged, but longer ones are cut to 28, not to 30: 30
    // stay 30, while 31 become 28.
    const Case cases[] = {
        {forty, forty.substr(0, 28)},
        {thirty, thirty},
        {thirtyOne, thirtyOne.substr(0, 28)},
        {accented, "ação ação ação ação ação açã"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TowerGameManager::CutErrorExtraInfo(c.extra), c.sent) << c.extra;
    }
    // The 28 characters hold five whole words with two two-byte letters each, 10 extra bytes, and
    // the final ç and ã add 2 more.
    EXPECT_EQ(TowerGameManager::CutErrorExtraInfo(accented).size(), 28u + 12u) << "28 characters, 40 bytes";
}

TEST(TowerGameManager, ReportErrorLogsAndSendsTheErrorEvent) {
    TowerTestGame t;
    const TowerError error("the save header could not be parsed at all");
    t.game->ReportError("LOAD_ERROR_BUILDINGS_A", &error);
    EXPECT_TRUE(t.log.Contains("the save header could not be parsed at all"));
    EXPECT_TRUE(t.log.Contains("ReportError: LOAD_ERROR_BUILDINGS_A"));
    ASSERT_FALSE(t.analytics.records.empty());
    const auto& sent = t.analytics.records.front();
    EXPECT_EQ(sent.name, "ERROR__LOAD_ERROR_BUILDINGS_A");
    EXPECT_EQ(sent.paramName, "extrainfo");
    // Without an explicit extra text the exception's message is used, here 42 characters cut to
    // 28.
    EXPECT_EQ(sent.paramValue, "the save header could not be");

    t.analytics.records.clear();
    t.game->ReportError("FATERR_FAILED_LOADING_MATCH");
    // An error without extra text goes out twice, as an app event and as an engine event. The full
    // name has 7 + 27 = 34 characters, so its last four are lost.
    ASSERT_EQ(t.analytics.records.size(), 2u);
    // Event names longer than 32 characters are cut to 30, error codes included.
    EXPECT_EQ(t.analytics.records[0],
              (TowerAnalyticsRecord{"app", "ERROR__FATERR_FAILED_LOADING_M", "", ""}));
    EXPECT_EQ(t.analytics.records[1],
              (TowerAnalyticsRecord{"engine", "ERROR__FATERR_FAILED_LOADING_M", "", ""}));

    t.analytics.records.clear();
    t.game->ReportError("A_VERY_LONG_ERROR_CODE_OF_MORE_THAN", &error, std::string("short"));
    EXPECT_EQ(t.analytics.records[0].name, "ERROR__A_VERY_LONG_ERROR_CODE_");
    // An extra text passed in takes precedence over the exception's message.
    EXPECT_EQ(t.analytics.records[0].paramValue, "short");
}

TEST(TowerGameManager, RateTheGameRule) {
    struct Case {
        const char* name;
        int realDay;
        int timesAsked;
        int daysSinceAsked;
        bool finished;
        bool due;
    };
    const Case cases[] = {
        {"never asked, day 6", 6, 0, 0, false, true},
        {"never asked, day 5", 5, 0, 0, false, false},
        {"asked once, 1 day ago", 8, 1, 1, false, false},
        {"asked once, 2 days ago", 8, 1, 2, false, true},
        {"asked twice, 3 days ago", 9, 2, 3, false, false},
        {"asked three times, 4 days ago", 9, 3, 4, false, true},
        {"finished", 20, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        const TowerDateTime start = TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0);
        TowerTestGame t(start);
        TowerPrefsManager& prefs = t.game->PrefsManager();
        if (c.timesAsked > 0) {
            // SetAskedRateTheGameNow stamps the current time, so the clock is moved back first and
            // restored afterwards; 2 days ago means 172,800 s earlier. Repeated calls raise the
            // count but share the same moment.
            t.clock.SetLocalNow(start.AddWholeSeconds(-86'400LL * c.daysSinceAsked));
            for (int i = 0; i < c.timesAsked; ++i) {
                prefs.SetAskedRateTheGameNow(true);
            }
            t.clock.SetLocalNow(start);
        }
        if (c.finished) {
            prefs.SetHasRateFinished();
        }
        TowerCurrentMatch& m = t.StartNewMatch();
        // The day belongs to the match's own clock, so it can be set only once the match exists.
        // For a player who was not asked before, day 5 is too early and day 6 is due.
        m.Clock().currentRealDayIndex = c.realDay;
        EXPECT_EQ(t.game->IsPendingRateTheGame(), c.due) << c.name;
    }
}

TEST(TowerGameManager, ExecuteRateTheGameFinishesTheFlowAndOpensTheStorePage) {
    TowerTestGame t;
    // Recording the flow as finished is what stops later prompts, as the finished row of the rule
    // above shows even on day 20.
    t.game->ExecuteRateTheGame();
    EXPECT_TRUE(t.game->PrefsManager().HasFinishedRateTheGame());
    ASSERT_EQ(t.appServices.openedStorePages.size(), 1u);
    EXPECT_EQ(t.appServices.openedStorePages[0], "market://details?id=com.towerstudio.towergame");
}

TEST(TowerGameManager, SmallGemPackPriceGrowsWithEachPurchase) {
    struct Case {
        int bought;
        double price;
    };
    // The price is multiplied by 7.7 for each earlier purchase: 7,500,000 x 7.7 = 57,750,000, and
    // x 7.7 again = 444,675,000. The tolerance is relative, so it grows with the price.
    for (const Case c : {Case{0, 7'500'000.0}, Case{1, 57'750'000.0}, Case{2, 444'675'000.0}}) {
        TowerTestGame t;
        t.keyValueStore.SetInt("PREF_COUNT_GEM_PURCHASES_BY_SOFT_CURRENCY", c.bought);
        EXPECT_NEAR(t.game->GetSmallGemPackSoftCurrencyPrice(), c.price, c.price * 1e-12) << c.bought;
    }
}

TEST(TowerGameManager, DeviceLanguage) {
    struct Case {
        const char* code;
        TowerLanguageType language;
    };
    // Portuguese and Spanish have a language of their own, while another code such as fr falls
    // back to English.
    for (const Case c : {Case{"pt", TowerLanguageType::PT}, Case{"es", TowerLanguageType::ES},
                         Case{"en", TowerLanguageType::EN}, Case{"fr", TowerLanguageType::EN},
                         Case{"", TowerLanguageType::EN}}) {
        TowerTestGame t;
        t.device.languageCode = c.code;
        EXPECT_EQ(t.game->GetDeviceLanguage(), c.language) << c.code;
    }
}

TEST(TowerGameManager, InitializationRestoresTheSlotAndPacesFrames) {
    TowerTestGame first;
    EXPECT_EQ(first.game->selectedTowerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_EQ(first.appServices.targetFrameRate, 30);
    EXPECT_FALSE(first.appServices.isVSyncEnabled);
    EXPECT_TRUE(first.game->isPendingCheckTowerUnlocks);

    // Two screen starts within one run stand for going from the city to a match. The single
    // FIRST_EXECUTION event shows that the second start does not send it again.
    first.game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
    first.game->InitializeOnScreenStart(TowerGameManager::SCENE_MATCH);
    EXPECT_EQ(first.game->PrefsManager().GetNumOfExecutions(), 1) << "counted once per run";
    EXPECT_EQ(first.analytics.AppEventNames(), std::vector<std::string>{"FIRST_EXECUTION"});
}

TEST(TowerGameManager, TowerUnlocksOneSlotPerCheck) {
    TowerTestGame t;
    TowerPrefsManager& prefs = t.game->PrefsManager();
    const auto& slot1 = t.game->ConfigTextFiles().GetTowerSlotInfo(TowerTowerSlot::TOWER_01);
    const auto& slot2 = t.game->ConfigTextFiles().GetTowerSlotInfo(TowerTowerSlot::TOWER_02);
    ASSERT_TRUE(slot1 && slot1->nextTowerSlot == TowerTowerSlot::TOWER_02);
    ASSERT_TRUE(slot2 && slot2->nextTowerSlot == TowerTowerSlot::TOWER_03);
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01, 101);
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_02, 102);
    // Unlocking compares the highest unlocked index, the first field, with the slot's threshold;
    // the floor count stays at 5 throughout. Slot 1 begins one below its threshold and slot 2
    // exactly on it, so slot 2 is ready to unlock its successor from the start.
    t.saves.towers[101] = TowerShortTowerInfo{slot1->floorIndexToUnlockNextTower - 1, 5, 20};
    t.saves.towers[102] = TowerShortTowerInfo{slot2->floorIndexToUnlockNextTower, 5, 20};

    t.game->CheckTowersUnlocked();
    EXPECT_FALSE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_02)) << "one floor short";
    // A check lowers the flag even when it unlocked nothing.
    EXPECT_FALSE(t.game->isPendingCheckTowerUnlocks);

    t.saves.towers[101].unlockedFloorIndexMax = slot1->floorIndexToUnlockNextTower;
    // The scene decides how an unlock is made known: in the city the tower slots are marked for a
    // refresh and no toast appears, while on the match screen further down a toast names the new
    // tower.
    t.game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
    t.game->CheckTowersUnlocked();
    EXPECT_TRUE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_02));
    EXPECT_FALSE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_03)) << "at most one slot per check";
    EXPECT_TRUE(t.log.Contains("Tower unlocked! TOWER_01"));
    EXPECT_TRUE(t.game->isPendingRefreshCityTowerSlots);

    t.game->InitializeOnScreenStart(TowerGameManager::SCENE_MATCH);
    t.game->CheckTowersUnlocked();
    EXPECT_TRUE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_03));
    ASSERT_EQ(t.recording.toasts.toasts.size(), 1u);
    EXPECT_EQ(t.recording.toasts.toasts[0].text, "TOWER_03");
}

// A match id without a readable save yields no floor data, and both the unlock and the restart
// question are then answered with no instead of an error.
TEST(TowerGameManager, TowersWithoutReadableSavesNeverUnlockOrRestart) {
    TowerTestGame t;
    TowerPrefsManager& prefs = t.game->PrefsManager();
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01, 101);  // no files behind it
    t.game->CheckTowersUnlocked();
    EXPECT_FALSE(prefs.IsTowerUnlocked(TowerTowerSlot::TOWER_02));
    EXPECT_FALSE(t.game->IsRestartTowerAvailableForSlot(TowerTowerSlot::TOWER_01));
    EXPECT_FALSE(t.game->IsRestartTowerAvailableForSlot(TowerTowerSlot::TOWER_05)) << "locked slot";
}

TEST(TowerGameManager, RestartNeedsEveryFloorBuilt) {
    TowerTestGame t;
    TowerPrefsManager& prefs = t.game->PrefsManager();
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01, 101);
    // The floor count decides, not the top index: 19 of 20 floors are refused and 20 are accepted,
    // while the index stays at 12.
    t.saves.towers[101] = TowerShortTowerInfo{12, 19, 20};
    EXPECT_FALSE(t.game->IsRestartTowerAvailableForSlot(TowerTowerSlot::TOWER_01));
    EXPECT_THROW(t.game->ExecuteTowerRestartOfSlot(TowerTowerSlot::TOWER_01), TowerError);
    EXPECT_EQ(prefs.GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 0) << "a refused restart changes nothing";

    t.saves.towers[101].totalUnlockedFloors = 20;
    ASSERT_TRUE(t.game->IsRestartTowerAvailableForSlot(TowerTowerSlot::TOWER_01));
    const int greatestBefore = prefs.GetGreatestMatchId();
    t.game->ExecuteTowerRestartOfSlot(TowerTowerSlot::TOWER_01);
    EXPECT_EQ(prefs.GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 1);
    ASSERT_NE(t.game->CurrentMatch(), nullptr);
    EXPECT_EQ(t.game->CurrentMatch()->numRestarts, 1);
    EXPECT_EQ(t.game->CurrentMatch()->matchId, greatestBefore + 1);
    // The new tower is started and saved before the slot names it, together with the raised count.
    EXPECT_TRUE(t.game->CurrentMatch()->isMatchLive);
    EXPECT_EQ(t.saves.filesSaved, 1);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), greatestBefore + 1);
    EXPECT_TRUE(t.game->isPendingStartMatch);
    EXPECT_EQ(t.game->pendingSceneToLoad, "SceneMatch");
}

TEST(TowerGameManager, ARestartWhoseNewTowerCannotBeSavedChangesNothing) {
    TowerTestGame t;
    TowerPrefsManager& prefs = t.game->PrefsManager();
    prefs.SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01, 101);
    t.saves.towers[101] = TowerShortTowerInfo{12, 20, 20};
    t.saves.isFailingSaves = true;
    // A failed save ends in an error toast, not an exception. If the slot were linked or the
    // restart counted before saving, the player would lose the full tower to one that is not on
    // disk.
    t.game->ExecuteTowerRestartOfSlot(TowerTowerSlot::TOWER_01);
    EXPECT_EQ(prefs.GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 0);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), 101)
        << "the full tower is still the slot's";
    EXPECT_EQ(t.game->CurrentMatch(), nullptr);
    ASSERT_FALSE(t.recording.toasts.toasts.empty());
    EXPECT_EQ(t.recording.toasts.toasts.back().kind, "error");
}

TEST(TowerGameManager, NewMatchesTakeTheNextMatchIdentifier) {
    TowerTestGame t;
    const int greatest = t.game->PrefsManager().GetGreatestMatchId();
    TowerCurrentMatch& first = t.StartNewMatch(TowerTowerSlot::TOWER_01);
    EXPECT_EQ(first.matchId, greatest + 1);
    EXPECT_EQ(first.numRestarts, 0);
    // The first match was not saved, yet its id is not reused. Ids are spent when a match is
    // created, so two matches do not end up sharing one.
    TowerCurrentMatch& second = t.StartNewMatch(TowerTowerSlot::TOWER_01);
    EXPECT_EQ(second.matchId, greatest + 2);
    EXPECT_LE(t.game->PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), 0)
        << "the slot names a match only once it has been saved";
}

TEST(TowerGameManager, SavedTowerThatCannotBeReadIsNeverReplaced) {
    TowerTestGame t;
    // The slot names match 140, but no save stands behind it. Opening it must return null and
    // report the error; starting a new tower instead would relink the slot and cut the player off
    // from the old one.
    t.game->PrefsManager().SetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01, 140);
    const int greatest = t.game->PrefsManager().GetGreatestMatchId();
    t.game->selectedTowerSlot = TowerTowerSlot::TOWER_01;
    t.game->isPendingStartMatch = true;
    EXPECT_EQ(t.game->OpenSelectedTowerOnMatchScreen(), nullptr);
    EXPECT_EQ(t.game->CurrentMatch(), nullptr);
    EXPECT_TRUE(t.log.Contains("ReportError: FATERR_FAILED_LOADING_MATCH"));
    ASSERT_EQ(t.recording.toasts.toasts.size(), 1u);
    EXPECT_EQ(t.recording.toasts.toasts[0].kind, "error");
    EXPECT_EQ(t.recording.toasts.toasts[0].text, "Error loading match!");
    EXPECT_EQ(t.game->PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), 140);
    EXPECT_EQ(t.game->PrefsManager().GetGreatestMatchId(), greatest) << "no new id spent";
}

TEST(TowerGameManager, OnlyOneProgramInstance) {
    TowerTestGame t;
    // The fixture's own game is built directly, so it does not count as the program's instance.
    ASSERT_FALSE(TowerGameManager::HasInstance());
    EXPECT_THROW(TowerGameManager::INSTANCE(), TowerError);
    TowerGameManager& first = TowerGameManager::CreateInstance(t.platform, t.ports);
    // The second call logs the mistake and returns the existing object, so references from the
    // first call stay valid.
    TowerGameManager& second = TowerGameManager::CreateInstance(t.platform, t.ports);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&TowerGameManager::INSTANCE(), &first);
    EXPECT_TRUE(t.log.Contains("double GM initialization?"));
    // The instance is process-wide and was built on this fixture's platform, so it has to go
    // before the fixture does.
    TowerGameManager::DestroyInstance();
    EXPECT_FALSE(TowerGameManager::HasInstance());
}

TEST(TowerGameManager, ReplacedPreferencesStoreIsReportedAndKeepsSavedTowersSafe) {
    TowerTestGame t;
    // A saved tower with a high id, and a preferences store that had to be replaced by an empty one.
    t.dataFolder.WriteAllText("saves/save_header_250.txt", "header");
    // The platform holds a pointer to this report, so it is declared before the game that reads it
    // and outlives that game.
    const TowerStoreOpenReport report{true, true, "preferences.sqlite3", "file is not a database"};
    t.platform.keyValueStoreOpenReport = &report;
    TowerGameManager game(t.platform, t.ports);
    game.InitializeManagers();
    EXPECT_TRUE(t.log.Contains("ReportError: PREFS_STORE_REPLACED"));
    // The header's text holds no id, so 250 has to come from the file name. Raising the greatest
    // id to it makes the next tower 251 and leaves file 250 alone.
    EXPECT_GE(game.PrefsManager().GetGreatestMatchId(), 250);
    game.selectedTowerSlot = TowerTowerSlot::TOWER_01;
    game.isPendingStartMatch = true;
    ASSERT_NE(game.OpenSelectedTowerOnMatchScreen(), nullptr);
    EXPECT_EQ(game.CurrentMatch()->matchId, 251) << "a new tower never takes a saved tower's id";
}

TEST(TowerGameManager, EveryStartReconcilesTheStoreWithTheSavesEvenWhenItOpenedCleanly) {
    TowerTestGame t;
    // A kill between a new tower's first save files and its slot's link: the store never heard of 250.
    t.dataFolder.WriteAllText("saves_temp/save_header_250.txt", "staged, never committed");
    // No open report is set here, so the comparison with the saves cannot depend on one. A staged
    // file in saves_temp counts like a committed one.
    TowerGameManager game(t.platform, t.ports);
    game.InitializeManagers();
    EXPECT_TRUE(t.log.Contains("ReportError: PREFS_RECONCILED_WITH_SAVES"));
    EXPECT_EQ(game.PrefsManager().GetGreatestMatchId(), 250);
    game.selectedTowerSlot = TowerTowerSlot::TOWER_01;
    game.isPendingStartMatch = true;
    ASSERT_NE(game.OpenSelectedTowerOnMatchScreen(), nullptr);
    EXPECT_EQ(game.CurrentMatch()->matchId, 251);
}

TEST(TowerGameManager, PreferencesThatCannotBeWrittenAreReportedAndShownOnceUntilWrittenAgain) {
    TowerTestGame t;
    TowerPrefsManager& prefs = t.game->PrefsManager();
    // Counts over the whole recorded list, so the results add up: 1 after the first failures, 2
    // after the later one.
    const auto errorToasts = [&t] {
        return std::count_if(t.recording.toasts.toasts.begin(), t.recording.toasts.toasts.end(),
                             [](const auto& toast) { return toast.kind == "error"; });
    };
    t.keyValueStore.isFailingFlushes = true;
    // False means not written, not refused: both gains of 5 count and the balance is 10. A caller
    // that granted them again on false would double them.
    EXPECT_FALSE(prefs.IncreasePremiumCurrency(5, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT));
    EXPECT_FALSE(prefs.IncreasePremiumCurrency(5, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT));
    EXPECT_EQ(prefs.GetPremiumCurrency(), 10) << "kept in memory";
    EXPECT_TRUE(t.log.Contains("ReportError: PREFS_NOT_WRITTEN"));
    EXPECT_TRUE(t.log.Contains("Preferences not written (gems gained): the store refuses writes"));
    EXPECT_EQ(errorToasts(), 1) << "the player is told once, not at every retry";
    t.keyValueStore.isFailingFlushes = false;
    // A write that works ends the failure state, which is why the next failure is shown to the
    // player again.
    EXPECT_TRUE(prefs.SetTowerUnlocked(TowerTowerSlot::TOWER_02));
    EXPECT_TRUE(t.log.Contains("Preferences written again"));
    t.keyValueStore.isFailingFlushes = true;
    EXPECT_FALSE(prefs.SetTowerUnlocked(TowerTowerSlot::TOWER_03));
    EXPECT_EQ(errorToasts(), 2) << "a new failure after a write that worked is shown again";
}
