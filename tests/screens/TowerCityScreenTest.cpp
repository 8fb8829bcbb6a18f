// The city screen on the engine's test doubles: cities, slots, the tower's summary, the locked panel
// with its unlock for gems, the template panel, restarts and the back key.

#include <gtest/gtest.h>

#include "TowerScreenTestBed.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerCityTowerInfoData.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveSetFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "saves/TowerSaveLoadManager.h"
#include "screens/TowerModalPanelContainer.h"
#include "services/TowerSoundManager.h"
#include "support/TowerSaveDamage.h"

namespace {

// Drives the city screen as a player would: a test prepares gems, saves or pending requests on its
// own test bed, opens the city, taps elements by their path and reads back texts, sprites, sounds
// and stored preferences. The preparation comes before OpenCity where the screen has to start from
// it. SaveTowerOfSlot leaves a real save behind, which decides whether a tap on an open slot shows
// the summary or starts the tower at once. Tests run a frame or two after a tap that changes the
// screen, while panels are checked right after the tap. Slots 0 to 3 are reused by each city, so
// slot 0 is tower 1, 5 or 9.
constexpr const char* LOCKED = "ModalPanels/PanelTowerLocked";
constexpr const char* INFO = "ModalPanels/PanelTowerInfo";
constexpr const char* TEMPLATE = "ModalPanels/PanelTowerTemplate";
constexpr const char* SHOP = "ModalPanels/PanelShopGems";

// Plays the slot's tower once (every floor built when asked) and saves it, as leaving it would.
int SaveTowerOfSlot(TowerScreenTestBed& bed, TowerTowerSlot slot, bool isEveryFloorBuilt) {
    TowerGameManager& game = *bed.game;
    // The slot and the pending start are set before the call below, which opens the selected
    // tower.
    game.selectedTowerSlot = slot;
    game.isPendingStartMatch = true;
    TowerCurrentMatch* match = game.OpenSelectedTowerOnMatchScreen();
    if (match == nullptr) {
        // Failures are thrown because the ASSERT macros need a function that returns void, and
        // this one returns the match id.
        throw TowerError("the tower could not be opened");
    }
    if (isEveryFloorBuilt) {
        const int towerId = match->GetTowerDef().towerId;
        std::string refusal;
        // The layout is just the header line, without any building, read for this tower's id;
        // building it is what gives the tower all its floors.
        const auto layout = TowerFullTowerLayout::Parse(std::string(TowerFullTowerLayout::HEADER) + "\n",
                                                        towerId, "no buildings");
        if (!match->BuildFullTowerLayout(layout, refusal)) {
            throw TowerError(refusal);
        }
    }
    // The save point comes before the match is dropped, as the save is made from the running
    // match.
    if (!bed.t.fileSaves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).IsDone()) {
        throw TowerError("the tower could not be saved");
    }
    // The id is copied first, since the match pointer must not be used after DropCurrentMatch.
    const int matchId = match->matchId;
    game.DropCurrentMatch();
    return matchId;
}

}  // namespace

TEST(TowerCityScreen, AFreshGameShowsTheFirstCityWithOnlyItsFirstTowerOpen) {
    TowerScreenTestBed bed;
    bed.OpenCity();
    EXPECT_EQ(bed.City().ShownCity(), 1);
    EXPECT_EQ(bed.Text("TopBar/CityName"), "SUNNY CITY");
    EXPECT_EQ(bed.Text("TopBar/Gems/Count"), "x 0");
    // An open slot shows its state and a locked one its price; the loop below checks the opposite
    // pair.
    EXPECT_TRUE(bed.IsShown("Slots/Slot0/Label/State"));
    EXPECT_FALSE(bed.IsShown("Slots/Slot0/Label/Price"));
    EXPECT_EQ(bed.Find("Slots/Slot0/Picture")->image->spriteName, "city_tower_slot_01_unlocked");
    // The prices belong to slots 1 to 3, hence the index i - 1 below: slot 1 costs 15 gems.
    const char* prices[] = {"x 15", "x 30", "x 45"};
    for (int i = 1; i < 4; ++i) {
        const std::string slot = "Slots/Slot" + std::to_string(i);
        EXPECT_FALSE(bed.IsShown(slot + "/Label/State")) << slot;
        EXPECT_EQ(bed.Text(slot + "/Label/Price/Count"), prices[i - 1]);
        // Sprite numbers start at 1, so slot 1 has the picture 02.
        EXPECT_EQ(bed.Find(slot + "/Picture")->image->spriteName,
                  "city_tower_slot_0" + std::to_string(i + 1) + "_locked");
    }
    EXPECT_FALSE(bed.City().Panels().IsShowing());
}

TEST(TowerCityScreen, PreviousAndNextWrapAroundTheThreeCitiesAndTheChoiceIsKept) {
    struct Case {
        const char* button;
        int from;
        int to;
        const char* name;
    };
    // The second and third cases go over the ends of the list, from 3 to 1 and from 1 to 3; the
    // others are plain steps.
    const Case cases[] = {
        {"TopBar/NextCity", 1, 2, "PURPLEVILLE"},
        {"TopBar/NextCity", 3, 1, "SUNNY CITY"},
        {"TopBar/PreviousCity", 1, 3, "GREEN OASIS"},
        {"TopBar/PreviousCity", 2, 1, "SUNNY CITY"},
    };
    for (const Case& c : cases) {
        TowerScreenTestBed bed;
        // The stored city is set before the screen opens, because the screen starts on the city it
        // finds there.
        bed.game->PrefsManager().SetSelectedCity(c.from);
        bed.OpenCity();
        ASSERT_EQ(bed.City().ShownCity(), c.from);
        bed.Tap(c.button);
        EXPECT_EQ(bed.City().ShownCity(), c.to) << c.button << " from " << c.from;
        EXPECT_EQ(bed.Text("TopBar/CityName"), c.name);
        EXPECT_EQ(bed.game->PrefsManager().GetSelectedCityNum(), c.to);
        EXPECT_EQ(bed.Find("Background")->image->spriteName, "city_sky_" + std::to_string(c.to));
        // The first 18 characters are the name up to the two-digit number, so this does not depend
        // on whether the slot is locked. With four slots to a city, the first slot of city 2 is 05
        // and that of city 3 is 09.
        EXPECT_EQ(bed.Find("Slots/Slot0/Picture")->image->spriteName.substr(0, 18),
                  "city_tower_slot_" + std::string(c.to == 1   ? "01"
                                                   : c.to == 2 ? "05"
                                                               : "09"));
    }
}

TEST(TowerCityScreen, ATowerNeverPlayedStartsAtOnceAndIsRememberedAsPlayed) {
    TowerScreenTestBed bed;
    bed.OpenCity();
    bed.Tap("Slots/Slot0");
    // The change to the match screen happens in the frames after the tap, so the test lets two
    // pass before it looks.
    bed.Frames(2);
    EXPECT_TRUE(bed.IsOnMatchScreen()) << "no summary for a tower without a save";
    ASSERT_NE(bed.game->CurrentMatch(), nullptr);
    // Reads the key store directly, so the key names and the stored word TOWER_01 are checked as
    // well; other names would not find the choice of an existing player.
    EXPECT_EQ(bed.t.keyValueStore.GetString("PREF_LAST_PLAYED_TOWER_SLOT", ""), "TOWER_01");
    EXPECT_EQ(bed.t.keyValueStore.GetString("PREF_LAST_SELECTED_TOWER_SLOT", ""), "TOWER_01");
}

TEST(TowerCityScreen, TheSummaryShowsTheNumbersOfTheSavedTower) {
    TowerScreenTestBed bed;
    const int matchId = SaveTowerOfSlot(bed, TowerTowerSlot::TOWER_01, false);
    // Twenty hours away: the days to catch up stop at the sixteen hours the game simulates.
    bed.t.clock.Advance(20 * 3600.0);
    bed.OpenCity();
    bed.Tap("Slots/Slot0");
    ASSERT_TRUE(bed.IsShown(INFO));
    // The expected numbers are read from the same save that the panel shows, so most of them need
    // no change when the starting tower does. The money, the income and the rating are written
    // out.
    const std::optional<TowerCityTowerInfoData> info =
        bed.t.fileSaves.Manager().GetTowerInfoForMatchId(matchId);
    ASSERT_TRUE(info);
    const std::string stats = std::string(INFO) + "/Stats/";
    EXPECT_EQ(bed.Text(std::string(INFO) + "/Title"), "TOWER #1");
    EXPECT_EQ(bed.Text(stats + "Floors/Value"),
              std::to_string(info->totalUnlockedFloors) + " / " + std::to_string(info->maxFloors));
    // The added days follow from one tower day for each hour simulated: 20 hours away are cut to
    // 16, which gives +16.
    EXPECT_EQ(bed.Text(stats + "Days/Value"), std::to_string(info->daysPlayed) + " +16");
    EXPECT_EQ(bed.Text(stats + "Visitors/Value"), std::to_string(info->numChars));
    EXPECT_EQ(bed.Text(stats + "Buildings/Value"), std::to_string(info->numBuildings));
    EXPECT_EQ(bed.Text(stats + "Money/Value"), "$2.5M");
    EXPECT_EQ(bed.Text(stats + "Income/Value"), "$0");
    EXPECT_EQ(bed.Text(stats + "Rating/Value"), "-") << "no day has ended yet";
    EXPECT_EQ(bed.Text(stats + "Restarts/Value"), "0");
    EXPECT_FALSE(bed.IsShown(std::string(INFO) + "/RestartBonus"));
    // The restart button and the text that explains its absence take turns; here the text shows.
    EXPECT_FALSE(bed.IsShown(std::string(INFO) + "/RestartBlock/ButtonRestart"))
        << "the tower is not complete";
    EXPECT_TRUE(bed.IsShown(std::string(INFO) + "/RestartBlock/TextRestartNotAvailable"));

    bed.Tap(std::string(INFO) + "/ButtonPlay");
    // Playing a saved tower also changes the screen in the following frames.
    bed.Frames(2);
    EXPECT_TRUE(bed.IsOnMatchScreen());
    ASSERT_NE(bed.game->CurrentMatch(), nullptr);
    EXPECT_EQ(bed.game->CurrentMatch()->matchId, matchId) << "the saved tower opens, not a new one";
}

TEST(TowerCityScreen, ATowerWhoseSaveCannotBeReadKeepsThePlayerOnTheCityAndSaysSo) {
    TowerScreenTestBed bed;
    const int matchId = SaveTowerOfSlot(bed, TowerTowerSlot::TOWER_01, false);
    // The file and the copy its commit marker keeps are both damaged, and no earlier save stands in.
    const std::string buildings = "save_buildings_" + std::to_string(matchId) + ".txt";
    // A failed write would leave the save readable and the test without its subject, so it stops
    // here.
    ASSERT_TRUE(bed.t.dataFolder.WriteAllText("saves/" + buildings, "broken;line;here"));
    ASSERT_TRUE(TowerDamageCopyInMarker(bed.t.dataFolder, TowerSaveSetFiles::FinalCommitMarkerPath(matchId),
                                        buildings));
    bed.OpenCity();
    bed.Tap("Slots/Slot0");
    bed.Frames(2);
    EXPECT_FALSE(bed.IsOnMatchScreen());
    // The failed load is told by the toast alone; no panel may be left open on top of the city.
    EXPECT_FALSE(bed.City().Panels().IsShowing());
    EXPECT_TRUE(bed.IsShown("ToastStrip"));
    EXPECT_EQ(bed.Text("ToastStrip/Text"), "Error reading match!");
    EXPECT_TRUE(bed.HasPlayed(TowerSoundManager::SOUND_CLICK_ERROR));
}

TEST(TowerCityScreen, UnlockingWithExactlyThePriceLeavesNoGemsAndOpensTheSlotAtOnce) {
    TowerScreenTestBed bed;
    // Exactly the price of slot 1, the lowest amount that can pay for it.
    bed.GiveGems(15);
    bed.OpenCity();
    bed.Tap("Slots/Slot1");
    ASSERT_TRUE(bed.IsShown(LOCKED));
    EXPECT_EQ(bed.Text(std::string(LOCKED) + "/Title"), "TOWER #2 LOCKED");
    EXPECT_EQ(bed.Text(std::string(LOCKED) + "/HowToUnlock"),
              "To unlock it build up to floor 10 on Tower #1");
    EXPECT_EQ(bed.Text(std::string(LOCKED) + "/ButtonUnlock/Text"), "x 15");

    bed.Tap(std::string(LOCKED) + "/ButtonUnlock");
    // No frame runs between the press and these checks: the payment, the closed panel and the
    // redrawn slot must all be done when the tap returns.
    EXPECT_EQ(bed.Gems(), 0);
    EXPECT_TRUE(bed.game->PrefsManager().IsTowerUnlocked(TowerTowerSlot::TOWER_02));
    EXPECT_FALSE(bed.City().Panels().IsShowing());
    EXPECT_EQ(bed.Text("TopBar/Gems/Count"), "x 0");
    EXPECT_TRUE(bed.IsShown("Slots/Slot1/Label/State"));
    EXPECT_EQ(bed.Find("Slots/Slot1/Picture")->image->spriteName, "city_tower_slot_02_unlocked");
    EXPECT_TRUE(bed.HasPlayed(TowerSoundManager::SOUND_TOAST_BEEP)) << "the elevator call of an unlock";
    // The spending is also added to a running total in the key store.
    EXPECT_EQ(bed.t.keyValueStore.GetInt("PREF_STATS_TOTAL_GEMS_SPENT", 0), 15);
}

// The gems are counted when the button is pressed: what the panel showed when it opened is not trusted.
TEST(TowerCityScreen, TooFewGemsAtThePressSpendNothingAndTellWhatIsMissing) {
    struct Case {
        const char* name;
        int gemsWhenOpened;
        int gemsSpentElsewhereBeforeThePress;
        const char* missingText;
    };
    // The missing gems are the price of 15 less those held at the press. In the second case 20 -
    // 10 = 10 are left, so 5 are missing although the panel opened with enough.
    const Case cases[] = {
        {"short from the start", 10, 0, "You need 5 more gems."},
        {"enough when opened, spent before the press", 20, 10, "You need 5 more gems."},
        {"none at all", 0, 0, "You need 15 more gems."},
    };
    for (const Case& c : cases) {
        TowerScreenTestBed bed;
        bed.GiveGems(c.gemsWhenOpened);
        bed.OpenCity();
        bed.Tap("Slots/Slot1");
        if (c.gemsSpentElsewhereBeforeThePress > 0) {
            // Spends the gems behind the open panel, without a tap, as another part of the game
            // could.
            bed.game->PrefsManager().SpendPremiumCurrency(c.gemsSpentElsewhereBeforeThePress,
                                                          TowerPurchasableItemWithGems::UNLOCK_BUILDING);
        }
        // Counted after the other spending, so the comparison below covers the press alone.
        const int gemsAtThePress = bed.Gems();
        bed.Tap(std::string(LOCKED) + "/ButtonUnlock");
        EXPECT_EQ(bed.Gems(), gemsAtThePress) << c.name;
        EXPECT_FALSE(bed.game->PrefsManager().IsTowerUnlocked(TowerTowerSlot::TOWER_02)) << c.name;
        // The remaining checks read elements of the shop panel, so the test stops if it did not
        // open.
        ASSERT_TRUE(bed.IsShown(SHOP)) << c.name;
        EXPECT_EQ(bed.Text(std::string(SHOP) + "/MissingGems/Title"), "Not enough Gems");
        EXPECT_EQ(bed.Text(std::string(SHOP) + "/MissingGems/Missing"), c.missingText) << c.name;
        EXPECT_TRUE(bed.IsShown(std::string(SHOP) + "/MissingGems/TextShopGemsHowToEarn"));
        EXPECT_TRUE(bed.Find(std::string(SHOP) + "/Offers")->Children().empty())
            << "no tower is open: nothing to buy with and nowhere to watch";
        EXPECT_TRUE(bed.HasPlayed(TowerSoundManager::SOUND_CLICK_ERROR));
        const auto events = bed.t.analytics.AppEventNames();
        // One press reports the shop once; a second event would count the same visit twice.
        EXPECT_EQ(std::count(events.begin(), events.end(), "SHOW_PREMIUM_CURRENCY_SHOP"), 1) << c.name;
        // The button closes the panels altogether and does not go back to the locked tower.
        bed.Tap(std::string(SHOP) + "/MissingGems/ButtonOk");
        EXPECT_FALSE(bed.City().Panels().IsShowing());
    }
}

TEST(TowerCityScreen, TheTemplatePanelReturnsToThePanelItWasOpenedFrom) {
    TowerScreenTestBed bed;
    // With a save, tapping slot 0 further down opens the summary; without one it would start the
    // tower and there would be no panel to return to.
    SaveTowerOfSlot(bed, TowerTowerSlot::TOWER_01, false);
    bed.OpenCity();
    bed.Tap("Slots/Slot1");
    bed.Tap(std::string(LOCKED) + "/ButtonTemplate");
    ASSERT_TRUE(bed.IsShown(TEMPLATE));
    EXPECT_EQ(bed.Text(std::string(TEMPLATE) + "/Title"), "TOWER #2");
    EXPECT_EQ(bed.Text(std::string(TEMPLATE) + "/Rows/Restarts/Value"), "0");
    EXPECT_EQ(bed.Text(std::string(TEMPLATE) + "/BonusTitle"), "TOWER BONUS");
    // The back key and both buttons of the template panel must lead to the same place, so the test
    // opens the panel again for the next way out.
    bed.Back();
    EXPECT_TRUE(bed.IsShown(LOCKED)) << "back from a template opened on a locked tower";
    bed.Tap(std::string(LOCKED) + "/ButtonTemplate");
    bed.Tap(std::string(TEMPLATE) + "/ButtonOk");
    EXPECT_TRUE(bed.IsShown(LOCKED));
    bed.Tap(std::string(LOCKED) + "/ButtonClose");
    EXPECT_FALSE(bed.City().Panels().IsShowing());

    // The same template panel is now opened from the summary, so it must remember where it came
    // from and not return to the locked panel of the first part.
    bed.Tap("Slots/Slot0");
    bed.Tap(std::string(INFO) + "/ButtonTemplate");
    EXPECT_EQ(bed.Text(std::string(TEMPLATE) + "/Title"), "TOWER #1");
    bed.Tap(std::string(TEMPLATE) + "/ButtonClose");
    EXPECT_TRUE(bed.IsShown(INFO)) << "and back to the summary it was opened from";
    // The back key closes an open panel before it does anything else, and leaves the game at the
    // next press.
    bed.Back();
    EXPECT_FALSE(bed.City().Panels().IsShowing());
    bed.Back();
    EXPECT_TRUE(bed.engine.IsQuitting()) << "with no panel open the back key leaves the game";
}

// The confirming press counts only a second or more after the first; then the full tower starts again
// empty, its slot counts the restart, and its summary shows the bonus the restart gives.
TEST(TowerCityScreen, ARestartNeedsASecondPressAtLeastASecondLater) {
    TowerScreenTestBed bed;
    // Builds all the floors, as the restart button is not offered for an unfinished tower.
    const int fullTower = SaveTowerOfSlot(bed, TowerTowerSlot::TOWER_01, true);
    bed.OpenCity();
    bed.Tap("Slots/Slot0");
    const std::string restart = std::string(INFO) + "/RestartBlock/ButtonRestart";
    ASSERT_TRUE(bed.IsShown(restart)) << "every floor is built";
    EXPECT_EQ(bed.Text(restart + "/Text"), "RESTART");

    // The first press just changes the button to CONFIRM and starts the wait.
    bed.Tap(restart);
    EXPECT_EQ(bed.Text(restart + "/Text"), "CONFIRM");
    bed.Seconds(0.5f);
    bed.Tap(restart);
    bed.Frames(2);
    EXPECT_FALSE(bed.IsOnMatchScreen()) << "a second press within a second does not count";
    EXPECT_EQ(bed.Text(restart + "/Text"), "CONFIRM");
    EXPECT_EQ(bed.game->PrefsManager().GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 0);

    // With the half second before, this makes 1.1 s since the first press. The press that came too
    // early must not start the wait anew, or only about 0.6 s would have passed and this one would
    // be refused as well.
    bed.Seconds(0.6f);
    bed.Tap(restart);
    bed.Frames(2);
    ASSERT_TRUE(bed.IsOnMatchScreen());
    EXPECT_EQ(bed.game->PrefsManager().GetTowerSlotRestarts(TowerTowerSlot::TOWER_01), 1);
    const int restarted = bed.game->PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01);
    // The restart makes a new match with a higher id instead of reusing the old one.
    EXPECT_GT(restarted, fullTower);

    // The running match is dropped before the city is opened again, as SaveTowerOfSlot does after
    // its save.
    bed.game->DropCurrentMatch();
    bed.OpenCity();
    // One restart adds the letter b to the tower's number, on the slot and in the title of the
    // summary.
    EXPECT_EQ(bed.Text("Slots/Slot0/Label/Name"), "Tower #1b");
    bed.Tap("Slots/Slot0");
    ASSERT_TRUE(bed.IsShown(INFO));
    EXPECT_EQ(bed.Text(std::string(INFO) + "/Title"), "TOWER #1b");
    // Read by the new id, so the floors compared below are those of the restarted tower and not of
    // the full one.
    const auto info = bed.t.fileSaves.Manager().GetTowerInfoForMatchId(restarted);
    ASSERT_TRUE(info);
    EXPECT_LT(info->totalUnlockedFloors, info->maxFloors) << "the tower starts again empty";
    EXPECT_EQ(bed.Text(std::string(INFO) + "/Stats/Floors/Value"),
              std::to_string(info->totalUnlockedFloors) + " / " + std::to_string(info->maxFloors));
    EXPECT_EQ(bed.Text(std::string(INFO) + "/Stats/Restarts/Value"), "1");
    EXPECT_TRUE(bed.IsShown(std::string(INFO) + "/RestartBonus"));
    EXPECT_EQ(bed.Text(std::string(INFO) + "/RestartBonus"),
              "Increases the revenue of ALL BUILDINGS by 40% due to restarts");
}

TEST(TowerCityScreen, ATowerUnlockedWhileTheCityShowsIsRedrawnAtOnce) {
    TowerScreenTestBed bed;
    bed.OpenCity();
    ASSERT_FALSE(bed.IsShown("Slots/Slot1/Label/State"));
    // Writes the unlock to the preferences without going through the screen, which learns of it
    // from the flag on the next line.
    bed.game->PrefsManager().SetTowerUnlocked(TowerTowerSlot::TOWER_02);
    bed.game->isPendingRefreshCityTowerSlots = true;
    // One frame is enough for the screen to see the flag, redraw the slots and clear the flag, so
    // that it does not redraw again in later frames.
    bed.Frames(1);
    EXPECT_TRUE(bed.IsShown("Slots/Slot1/Label/State"));
    EXPECT_FALSE(bed.game->isPendingRefreshCityTowerSlots);
}

// The match screen's signs send the player here: to the next tower's locked panel, or to the summary
// of the finished tower with its restart block shaking to point at it.
TEST(TowerCityScreen, OpensOnThePanelTheMatchScreenAskedFor) {
    {
        // The block ends the first test bed before the second one is made.
        TowerScreenTestBed bed;
        bed.game->isPendingShowCityUnlockNextTowerPanel = TowerTowerSlot::TOWER_06;
        bed.OpenCity();
        // No city was chosen here: tower 6 is the second tower of city 2, and the request decides
        // which city shows.
        EXPECT_EQ(bed.City().ShownCity(), 2);
        EXPECT_TRUE(bed.IsShown(LOCKED));
        EXPECT_EQ(bed.Text(std::string(LOCKED) + "/Title"), "TOWER #6 LOCKED");
        // The request is an optional slot and is emptied once used; left in place, it would open
        // the panel again on the next visit.
        EXPECT_FALSE(bed.game->isPendingShowCityUnlockNextTowerPanel);
    }
    TowerScreenTestBed bed;
    // The tower is complete, so its summary has a restart to point at.
    SaveTowerOfSlot(bed, TowerTowerSlot::TOWER_01, true);
    bed.game->isPendingShowCityRestartTowerPanel = TowerTowerSlot::TOWER_01;
    bed.OpenCity();
    ASSERT_TRUE(bed.IsShown(INFO));
    EXPECT_FALSE(bed.game->isPendingShowCityRestartTowerPanel);
    EXPECT_TRUE(bed.HasPlayed(TowerSoundManager::SOUND_CLICK_ERROR));
    TowerUiElement& block = *bed.Find(std::string(INFO) + "/RestartBlock");
    // The offset of the block at rest. It repeats a number of the layout, so moving the block
    // there means changing it here.
    const TowerVec2 home = TowerVec2{0, 508};
    bool hasMoved = false;
    for (int frame = 0; frame < 20; ++frame) {
        bed.Frames(1);
        // The block may pass through its place during the shake, so one frame away from it is
        // enough, while the limit of 12 in both directions holds for all 20 frames.
        hasMoved = hasMoved || !(block.offset == home);
        EXPECT_LE(std::abs(block.offset.x - home.x), 12.0f);
        EXPECT_LE(std::abs(block.offset.y - home.y), 12.0f);
    }
    EXPECT_TRUE(hasMoved) << "the block shakes";
    // The 20 frames before have to cover at least 0.3 s, so that this half second brings the time
    // past the 0.8 s of the shake.
    bed.Seconds(0.5f);
    EXPECT_EQ(block.offset, home) << "and is back in its place after 0.8 s";
}

// A tower unlocked by progress is told by its slot; the strip names the tower in the player's words.
TEST(TowerCityScreen, ToastsShowInTheStripAndATowerUnlockedToastNamesTheTower) {
    TowerScreenTestBed bed;
    bed.OpenCity();
    EXPECT_FALSE(bed.IsShown("ToastStrip"));
    // The toast is given the slot's name, TOWER_02, and the strip turns it into the words shown to
    // the player. It appears with the next frame, not within this call.
    bed.toasts.ShowActionToast("TOWER_UNLOCKED", "TOWER_02");
    bed.Frames(1);
    EXPECT_TRUE(bed.IsShown("ToastStrip"));
    EXPECT_EQ(bed.Text("ToastStrip/Text"), "Tower #2 unlocked!");
    EXPECT_EQ(bed.Find("ToastStrip")->image->spriteName, "ui_toast_info");
    bed.Seconds(4.0f);
    EXPECT_FALSE(bed.IsShown("ToastStrip")) << "gone after its time";
    // Uses the same strip after the first toast is gone; the kind of toast picks the background
    // picture.
    bed.toasts.ShowErrorToast("Error reading match!");
    bed.Frames(1);
    EXPECT_EQ(bed.Find("ToastStrip")->image->spriteName, "ui_toast_error");
}
