/*
 * Saves towers into an in-memory data folder and reads them back through the game's slots. A
 * forced save point writes the match, and the preferences then link the slot to its match id.
 * Opening a slot, unlocking the next tower and offering a restart work from those saved files. The
 * tests change a live match or the files themselves, save where needed, and check what the slot
 * then reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "saves/TowerMatchSaves.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerTestGame.h"

namespace {

// The game with its own saves, written to the memory data folder.
class MatchSavesTest : public ::testing::Test {
  protected:
    TowerTestGame t{TowerTestGame::DefaultStart(), TowerTestGame::FixtureFoldersWithoutStartingPieces(),
                    true};

    TowerPrefsManager& Prefs() { return t.game->PrefsManager(); }

    // A tower of the first slot with `above` floors over the ground, saved.
    TowerCurrentMatch& SavedTower(int above) {
        TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above);
        m.VisitorFlow().isVisitorArrivalEnabled = false;
        m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(
            t.fileSaves.OfferForcedSavePoint(m, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).IsDone());
        return m;
    }
};

TEST_F(MatchSavesTest, TheFirstSaveNamesTheTowerInItsSlotAndTheSlotOpensItAgain) {
    TowerCurrentMatch& m = SavedTower(3);
    m.AddInitialFreeBuilding("BUILD_OFFICE_SMALL", m.GroundFloorIndex() + 1, 4);
    // Set after the fixture's first save, like the office, so both can come back only if the
    // second save wrote them. The decimals show that money is not rounded.
    m.currentMoney = 123'456.789;
    ASSERT_TRUE(t.fileSaves.OfferForcedSavePoint(m, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).IsDone());
    // The id is copied because dropping the match ends the life of what m refers to.
    const int matchId = m.matchId;
    EXPECT_EQ(Prefs().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), matchId);

    t.game->DropCurrentMatch();
    t.game->selectedTowerSlot = TowerTowerSlot::TOWER_01;
    TowerCurrentMatch* opened = t.game->OpenSelectedTowerOnMatchScreen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->matchId, matchId);
    // Checked before any second runs, since the tower may earn or spend once it plays on.
    EXPECT_DOUBLE_EQ(opened->currentMoney, 123'456.789);
    EXPECT_NE(opened->GetBuildingByCoords({opened->GroundFloorIndex() + 1, 4}, false,
                                          TowerBuildingLayerType::LAYER_0_BUILDINGS, false),
              nullptr);
    // The first frame after the load initializes it and catches up; it plays on.
    t.AdvanceSeconds(5);
    EXPECT_FALSE(opened->isPendingInitializeLoadedMatch);
}

TEST_F(MatchSavesTest, TheNextTowerUnlocksFromTheSavedSummaryOfTheSlot) {
    // The fixture's first slot unlocks the next one at floor index 8.
    TowerCurrentMatch& small = SavedTower(3);
    // With the ground floor at index 4, three floors above it reach index 7, one short of the 8
    // required.
    EXPECT_FALSE(t.game->UnlockNextTowerIfApplicable(TowerTowerSlot::TOWER_01));
    for (int f = small.unlockedFloorIndexMax + 1; f <= 8; ++f) {
        small.AddInitialFreeFloor(f);
    }
    // The unlock reads the saved summary, so the added floor has to be saved before the slot is
    // asked again.
    ASSERT_TRUE(
        t.fileSaves.OfferForcedSavePoint(small, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).IsDone());
    EXPECT_TRUE(t.game->UnlockNextTowerIfApplicable(TowerTowerSlot::TOWER_01));
    EXPECT_TRUE(Prefs().IsTowerUnlocked(TowerTowerSlot::TOWER_02));
}

TEST_F(MatchSavesTest, ASlotWhoseSavedFilesNameAnUnknownTowerFailsItsReadNotTheGame) {
    TowerCurrentMatch& m = SavedTower(2);
    const int matchId = m.matchId;
    t.game->DropCurrentMatch();
    // The header's first value is the tower id.
    const std::string path = TowerSaveLoadManager::FinalPath("save_header_{0}.txt", matchId);
    std::string header = *t.dataFolder.ReadAllText(path);
    // Replaces the text before the first semicolon and leaves the other header values as they
    // were.
    header.replace(0, header.find(';'), "9999");
    ASSERT_TRUE(t.dataFolder.WriteAllText(path, header));
    // Committed as it is: a whole save that names a tower this game does not have.
    const std::string markerPath = TowerSaveSetFiles::FinalCommitMarkerPath(matchId);
    TowerSaveCommitMarker marker =
        TowerSaveCommitMarker::Parse(t.dataFolder.ReadAllText(markerPath).value_or(""));
    // A missing marker was read as empty text above; stopping here keeps the test from editing a
    // marker that was no good to begin with.
    ASSERT_TRUE(marker.IsVerifiable());
    // The header's old entry no longer fits the changed text, so it is swapped for one made from
    // the new text. Entries carry file names without the saves folder, hence ends_with here and
    // the cut prefix below.
    std::erase_if(marker.entries, [&](const auto& entry) { return path.ends_with(entry.fileName); });
    marker.Add(path.substr(TowerSaveSetFiles::SAVES_FOLDER.size()), header);
    ASSERT_TRUE(t.dataFolder.WriteAllText(markerPath, marker.ToText()));
    // The older markers are removed as well, so that no earlier committed save can stand in for
    // the changed one.
    for (const std::string_view suffix : {".old", ".old2"}) {
        t.dataFolder.Delete(markerPath + std::string(suffix));
    }
    // From here on each call must answer with its ordinary failure value instead of throwing.
    EXPECT_EQ(t.fileSaves.ReadShortTowerInfo(matchId), std::nullopt);
    EXPECT_FALSE(t.game->UnlockNextTowerIfApplicable(TowerTowerSlot::TOWER_01));
    EXPECT_FALSE(t.game->IsRestartTowerAvailableForSlot(TowerTowerSlot::TOWER_01));
    t.game->selectedTowerSlot = TowerTowerSlot::TOWER_01;
    EXPECT_EQ(t.game->OpenSelectedTowerOnMatchScreen(), nullptr) << "an unreadable tower is never replaced";
}

}  // namespace
