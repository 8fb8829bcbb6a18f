/*
 * Plays the tutorial through a test tower that advances time, reports screen events and builds
 * what is asked, then checks where the tutorial stands. WalkTo brings it to a given step, after
 * which a test disturbs the tower or the screen and lets further seconds pass so the tutorial can
 * react. The checks read the current step, the build request and the guide, which says what the
 * hand points at and what the screen is asked to do. They also cover when the tutorial starts,
 * when it ends unfinished, and how it holds back saving.
 */
#include <gtest/gtest.h>

#include "base/TowerConstants.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "support/TowerTutorialTestTower.h"

namespace {

using S = TowerTutorialStepType;
using E = TowerTutorialScreenEvent;
using Pointer = TowerTutorialPointerKind;
using C = TowerConstants;

// Returns the whole result instead of asserting, because one caller expects a skipped save and the
// others a completed one.
TowerSaveResult ForceSave(TowerTutorialTestTower& tower, TowerCurrentMatch& match) {
    return tower.t.fileSaves.OfferForcedSavePoint(match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
}

}  // namespace

TEST(TowerTutorialRules,
     LeavingTheFirstTowerMidwayEndsItSoOtherTowersSaveAndAreLeftAloneAndReopeningStartsAgain) {
    TowerTutorialTestTower tower;
    TowerTutorialManager& tutorial = tower.Tutorial();
    ASSERT_TRUE(tower.WalkTo(S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B));
    // Kept as a number, since the match itself is dropped before the comparison further down.
    const int firstMatchId = tower.Match().matchId;
    EXPECT_EQ(ForceSave(tower, tower.Match()).outcome, TowerSaveOutcome::SAVE_SKIPPED_TUTORIAL)
        << "nothing is saved while the tutorial runs";

    // The player leaves for the city: the tutorial ends with its tower, unfinished.
    tower.t.game->DropCurrentMatch();
    EXPECT_FALSE(tutorial.IsTutorialEnabled());
    TowerPrefsManager& prefs = tower.t.game->PrefsManager();
    EXPECT_FALSE(prefs.HasFinishedTutorial());
    EXPECT_TRUE(tower.t.log.Contains("tutorial ended unfinished with its tower left"));

    // Another tower: nothing of the tutorial touches it, and it saves.
    TowerCurrentMatch& other = tower.t.StartNewMatch(TowerTowerSlot::TOWER_02);
    tower.Seconds(3);
    // One floor above ground at tile 4 is where the tutorial wants its first office. A shop there
    // would be cleared if the tutorial were still acting, so its survival shows that this tower is
    // left alone.
    const TowerCoordsFloorTile target{other.GroundFloorIndex() + 1, 4};
    ASSERT_TRUE(other.TryPlaceBuilding(C::BUILD_SHOP_TINY, target)) << "placement follows no instruction";
    const int shop = other.lastUsedBuildingId;
    // Far longer than the second or so in which a running tutorial clears its target.
    tower.Seconds(10);
    ASSERT_NE(other.GetBuildingById(shop), nullptr);
    EXPECT_FALSE(other.GetBuildingById(shop)->Deleted()) << "its tiles are not cleared";
    EXPECT_TRUE(ForceSave(tower, other).IsDone());
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_02), other.matchId);
    EXPECT_TRUE(tower.t.ads.IsBannerVisibleNow());

    // The first slot was never saved: reopened, it is a new tower and the tutorial starts over.
    TowerCurrentMatch& again = tower.t.StartNewMatch(TowerTowerSlot::TOWER_01);
    EXPECT_NE(again.matchId, firstMatchId);
    EXPECT_TRUE(tutorial.IsTutorialEnabled());
    EXPECT_EQ(tutorial.TutorialMatchId(), again.matchId);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_0_NOT_INITIALIZED);
    // The fixture has to be pointed at the reopened tower before WalkTo can drive it.
    tower.match = &again;
    EXPECT_TRUE(tower.WalkTo(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A));
}

TEST(TowerTutorialRules, ATowerLoadedFromItsSaveOrInAnotherSlotNeverStartsTheTutorial) {
    TowerTutorialTestTower tower;
    // Set before the tower is started, so that the start itself finds the tutorial already
    // finished.
    tower.t.game->PrefsManager().SetHasFinishedTutorial();
    TowerTutorialManager& tutorial = tower.Tutorial();
    // This player finished it in an earlier tower; the first tower saves as any.
    TowerCurrentMatch& first = tower.t.StartNewMatch(TowerTowerSlot::TOWER_01);
    EXPECT_FALSE(tutorial.IsTutorialEnabled());
    tower.Seconds(2);
    ASSERT_TRUE(ForceSave(tower, first).IsDone());
    const int firstMatchId = first.matchId;
    // Even with the flag cleared again, the saved tower is loaded live and runs no tutorial.
    tower.t.keyValueStore.SetInt("PREF_HAS_FINISHED_TUTORIAL", 0);
    tower.t.game->DropCurrentMatch();
    TowerCurrentMatch& loaded = tower.t.StartNewMatch(TowerTowerSlot::TOWER_01);
    EXPECT_EQ(loaded.matchId, firstMatchId);
    EXPECT_FALSE(tutorial.IsTutorialEnabled());
    tower.t.StartNewMatch(TowerTowerSlot::TOWER_02);
    EXPECT_FALSE(tutorial.IsTutorialEnabled()) << "only the first slot has it";
}

TEST(TowerTutorialRules, WithoutAFinishedOfficeTheOfficeStepsWaitOrAskForOneAgainAndComeBack) {
    // Each of these steps needs a finished office to point at. A fresh tower is used for each, so
    // one detour cannot affect the next.
    const S officeSteps[] = {S::STEP_20_HUD_POINT_CLICK_SHOW_BOTTOM_INFO_BAR,
                             S::STEP_26_HUD_POINT_CLICK_SHOW_BUILDING_INFO_PANEL,
                             S::STEP_28_HUD_POINT_CLICK_UPGRADE_MODULE};
    for (const S step : officeSteps) {
        const std::string name = TowerTutorialStepTypeMethods::GetStringOfType(step);
        TowerTutorialTestTower tower;
        TowerTutorialManager& tutorial = tower.Tutorial();
        TowerCurrentMatch& m = tower.Match();
        ASSERT_TRUE(tower.WalkTo(step)) << name;
        tower.Report(E::CLOSE_PANELS);
        tower.Report(E::DESELECT);
        // The player sells every office.
        std::vector<int> offices;
        // The ids are collected first, so that selling does not change the cache's list while it
        // is being walked.
        for (const TowerBuildingBaseRaw* office :
             m.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
            offices.push_back(office->buildingId);
        }
        ASSERT_EQ(offices.size(), 4u);
        for (const int id : offices) {
            ASSERT_TRUE(m.SellBuilding(*m.GetBuildingById(id))) << name;
        }
        // Time for the tutorial to notice that no office is left. It then goes back to the step of
        // the first office slot and remembers the interrupted step as the one to return to.
        tower.Seconds(2);
        ASSERT_EQ(tutorial.CurrentStep(), S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A) << name;
        EXPECT_EQ(tutorial.DetourReturnStep(), step) << name;
        const std::optional<TowerTutorialBuildRequest> request = tutorial.GetCurrentBuildRequest();
        ASSERT_TRUE(request) << name;
        EXPECT_EQ(request->buildingCode, C::BUILD_OFFICE_SMALL);
        EXPECT_EQ(request->position, (TowerCoordsFloorTile{m.GroundFloorIndex() + 1, 4})) << name;
        ASSERT_TRUE(tower.BuildRequested().IsDone()) << name;
        tower.Seconds(2);
        // Back at the step, which waits while the new office is built, then points at it.
        EXPECT_EQ(tutorial.CurrentStep(), step) << "no panel is shown again: " << name;
        // The detour is over once its return step is reached, so a later loss of the offices can
        // start a new one.
        EXPECT_FALSE(tutorial.DetourReturnStep());
        EXPECT_EQ(tutorial.Guide().pointer, Pointer::NONE) << name;
        EXPECT_EQ(tutorial.Guide().waitsFor, "an office to finish its construction") << name;
        // Enough for the new office to finish. Until then the step stays current with no pointer,
        // and the guide names what it waits for.
        tower.Seconds(5);
        ASSERT_TRUE(TowerTutorialManager::FindOfficeForTutorial(m)) << name;
        EXPECT_TRUE(tower.WalkTo(S::STEP_30_SHOWPANEL_BUILD_CAFE)) << "and the tutorial goes on: " << name;
    }
}

TEST(TowerTutorialRules, ATargetTakenByAnotherBuildingIsClearedAndABuiltOneIsTakenAsDone) {
    TowerTutorialTestTower tower;
    TowerCurrentMatch& m = tower.Match();
    const int g = m.GroundFloorIndex();
    // Built before the tutorial asks: a shop on office slot A, an elevator through slot C's column,
    // and the office of slot B already standing.
    m.CreateBuildingOnTile(C::BUILD_SHOP_TINY, {g + 1, 4}, true);
    // Read at once, because the id refers to the building used last and more are created below.
    const int shop = m.lastUsedBuildingId;
    m.CreateBuildingOnTile(C::BUILD_OFFICE_SMALL, {g + 1, 3}, true);
    m.CreateBuildingOnTile(C::BUILD_ELEVATOR_REGULAR, {g, 11}, true);
    // Column 11 is clear of tiles 3 and 4, which the office slots use, so this block must survive
    // the clearing.
    TowerBuildingElevatorBlockRaw* block = m.GetExistingElevatorBlockOnTile({g, 11});
    ASSERT_TRUE(block);
    // The shop above was placed at tile 4 by number. This check stops the test if the step's own
    // tile ever moves, since the shop would then be in nobody's way.
    const TowerTutorialStep& slotA = TowerTutorialStep::Of(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A);
    ASSERT_EQ(slotA.tileIndex, 4);

    ASSERT_TRUE(tower.WalkTo(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A));
    tower.Seconds(1);
    // Either answer means the shop is gone: a removed building is first marked as deleted and
    // freed only on a later frame.
    EXPECT_TRUE(m.GetBuildingById(shop) == nullptr || m.GetBuildingById(shop)->Deleted()) << "the shop goes";
    EXPECT_TRUE(tower.t.log.Contains("tutorial clears its target"));
    // The next frame frees the shop and lays an empty tile where it stood.
    tower.Seconds(1);
    const TowerActionOutcome office = tower.BuildRequested();
    // The refusal is read only when the assertion fails, which is the only case where one is
    // expected to exist.
    ASSERT_TRUE(office.IsDone()) << office.refusal->textKey;
    tower.Seconds(1);
    ASSERT_EQ(tower.Tutorial().CurrentStep(), S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B);
    tower.Seconds(1);
    EXPECT_EQ(tower.Tutorial().CurrentStep(), S::STEP_5_HUD_POINT_WORLD_OFFICE_SLOT_C)
        << "slot B's office stands: done within a second";
    EXPECT_FALSE(block->isDeleted) << "the elevator stands in no target";

    // An elevator in a target column is sold whole.
    TowerTutorialTestTower second;
    TowerCurrentMatch& n = second.Match();
    // The floor index g was read from the first tower, so this part relies on both towers having
    // the same ground floor.
    n.CreateBuildingOnTile(C::BUILD_ELEVATOR_REGULAR, {g, 4}, true);
    // Placed on the ground floor but looked up one floor higher: the block spans both, and the
    // upper tile is the first office slot.
    TowerBuildingElevatorBlockRaw* inTheWay = n.GetExistingElevatorBlockOnTile({g + 1, 4});
    ASSERT_TRUE(inTheWay);
    // Looked up again by id afterwards, because the block may have been freed by then and the
    // pointer would dangle.
    const int blockId = inTheWay->elevatorBlockId;
    ASSERT_TRUE(second.WalkTo(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A));
    second.Seconds(2);
    const TowerBuildingElevatorBlockRaw* after = n.GetElevatorBlockById(blockId);
    EXPECT_TRUE(after == nullptr || after->isDeleted);
}

TEST(TowerTutorialRules, TheHandPointsTheWayToTheBuildingAsTheScreenStands) {
    TowerTutorialTestTower tower;
    TowerTutorialManager& tutorial = tower.Tutorial();
    ASSERT_TRUE(tower.WalkTo(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A));
    const int g = tower.Match().GroundFloorIndex();
    const TowerCoordsFloorTile target{g + 1, 4};
    using Mode = TowerUIMatchScreenMode;
    using G = TowerBuildingGroupType;
    // The fields up to ghostAt describe the screen that is set up. The last three are what the
    // guide must answer: an element to point at, or the target tile in the world, or a build group
    // the screen should switch to.
    struct Case {
        const char* name;
        Mode mode;
        bool isHudOpen;
        bool isGroupBar;
        G group;
        TowerCoordsFloorTile ghostAt;
        std::string pointedElement;
        bool isPointingAtTarget;
        G requestedGroup;
    };
    const TowerCoordsFloorTile aside{g + 2, 9};
    const TowerCoordsFloorTile none = TowerCoordsFloorTile::NULL_COORDS;
    // The rows follow the player's way to the building. With the wrong group selected nothing is
    // pointed at and the right group is requested instead. With the right group the hand points at
    // the target tile until the ghost stands on it, then at the build button.
    const Case cases[] = {
        {"nothing open", Mode::REGULAR_MATCH, false, false, G::BGROUP_NONE, none, "TopBar/ButtonMenu", false,
         G::BGROUP_NONE},
        {"menu open", Mode::REGULAR_MATCH, true, false, G::BGROUP_NONE, none, "HudMenu/ButtonBuild", false,
         G::BGROUP_NONE},
        {"group bar", Mode::REGULAR_MATCH, false, true, G::BGROUP_NONE, none,
         "BottomBar/BuildGroups/ButtonHotelOffice", false, G::BGROUP_NONE},
        {"adding floors", Mode::EXPAND_FLOORS, false, false, G::BGROUP_NONE, none, "TopBar/ButtonMenu", false,
         G::BGROUP_NONE},
        {"the wrong group", Mode::CREATE_BUILDING, false, false, G::BGROUP_ELEVATOR, aside, "", false,
         G::BGROUP_HOTELOFFICE},
        {"the ghost elsewhere", Mode::CREATE_BUILDING, false, false, G::BGROUP_HOTELOFFICE, aside, "", true,
         G::BGROUP_NONE},
        {"the ghost on the target", Mode::CREATE_BUILDING, false, false, G::BGROUP_HOTELOFFICE, target,
         "BottomBar/BuildMode/ContainerMainPanel/ButtonBuild", false, G::BGROUP_NONE},
    };
    for (const Case& c : cases) {
        // This is a reference to the tutorial's own state, so the assignments below are what it
        // reads on the next frame. The reset keeps one row's fields from leaking into the next.
        TowerTutorialScreenState& screen = tutorial.ScreenState();
        screen = TowerTutorialScreenState{};
        screen.screenMode = c.mode;
        screen.isHudMenuOpen = c.isHudOpen;
        screen.isBuildingGroupBarShowing = c.isGroupBar;
        screen.selectedBuildGroup = c.group;
        if (c.ghostAt != none) {
            screen.isGhostVisible = true;
            screen.ghostBuildingType = std::string(C::BUILD_OFFICE_SMALL);
            screen.ghostBottomLeft = c.ghostAt;
        }
        // A tutorial second, without the screen carrying out what it asks.
        tower.t.clock.Advance(1.0);
        tower.t.Frame();
        const TowerTutorialGuide& guide = tutorial.Guide();
        EXPECT_EQ(guide.pointedElement, c.pointedElement) << c.name;
        EXPECT_EQ(guide.pointer == Pointer::WORLD_TILE, c.isPointingAtTarget) << c.name;
        if (c.isPointingAtTarget) {
            EXPECT_EQ(guide.pointedTile, target) << "a one-tile office is pointed at its tile";
            // The world position is the tile or floor index plus 10.5, so tile 4 gives 14.5.
            EXPECT_FLOAT_EQ(guide.pointedWorldX, 4 + 10.5f);
            EXPECT_FLOAT_EQ(guide.pointedWorldY, static_cast<float>(g + 1) + 10.5f);
            EXPECT_EQ(guide.blinkTile, target);
        }
        EXPECT_EQ(guide.requestedBuildGroup, c.requestedGroup) << c.name;
        // A ghost type is requested only in build mode with another group selected, which here is
        // the row "the wrong group". In the other rows it must be empty.
        EXPECT_EQ(guide.requestedGhostType.empty(),
                  c.mode != Mode::CREATE_BUILDING || c.group == G::BGROUP_HOTELOFFICE)
            << c.name;
    }
    tutorial.HideTutorialHand();
    EXPECT_EQ(tutorial.Guide().pointer, Pointer::NONE) << "hidden on a camera move, until the next second";
}

TEST(TowerTutorialRules, AWideBuildingIsPointedAtItsMiddleAndPanelsClosedByTheScreenComeBack) {
    TowerTutorialTestTower tower;
    TowerTutorialManager& tutorial = tower.Tutorial();
    ASSERT_TRUE(tower.WalkTo(S::STEP_34_HUD_POINT_WORLD_RESTAURANT_SLOT));
    tower.Seconds(1);
    // Report returns something only when the event is refused, so a false result means that it was
    // accepted.
    ASSERT_FALSE(tower.Report(E::PLACEMENT));
    TowerTutorialScreenState& screen = tutorial.ScreenState();
    const TowerCoordsFloorTile target = tutorial.GetCurrentStepBuildPositionCoords();
    // With the ghost five tiles off, the hand must point into the world and not at the build
    // button.
    screen.ghostBottomLeft = {target.floorIndex, target.tileIndex + 5};
    tower.t.clock.Advance(1.0);
    tower.t.Frame();
    const int width = tower.Match().GetBuildingSizeWidth("BUILD_RESTAURANT_SIMPLE");
    ASSERT_GT(width, 1);
    // The middle is found by integer division: from tile 7, a width of 4 or of 5 both give 7 + 2 =
    // 9. The blinking tile stays at the target itself.
    EXPECT_EQ(tutorial.Guide().pointedTile,
              (TowerCoordsFloorTile{target.floorIndex, target.tileIndex + width / 2}));
    EXPECT_EQ(tutorial.Guide().blinkTile, target);

    ASSERT_TRUE(tower.BuildRequested().IsDone());
    ASSERT_TRUE(tower.WaitForStep(S::STEP_98_SHOWPANEL_CONGRATS_GOOD_LUCK));
    tower.Seconds(1);
    ASSERT_EQ(screen.shownPanel, TowerTutorialShownPanel::TUTORIAL_PANEL);
    // Closing is accepted although the step still needs its panel. Until the next tutorial second
    // there is none, so OK is refused. Once the panel is back it blocks selecting an office.
    ASSERT_FALSE(tower.Report(E::CLOSE_PANELS));
    EXPECT_TRUE(tower.Report(E::OK)) << "no panel to press";
    tower.Seconds(1);
    EXPECT_EQ(screen.shownPanel, TowerTutorialShownPanel::TUTORIAL_PANEL) << "shown again the next second";
    EXPECT_TRUE(tower.Report(E::SELECT_OFFICE)) << "the panel covers the screen";
}
