// The world's answers to taps, double taps and the new-floor buttons.

#include <gtest/gtest.h>

#include "TowerWorldRig.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPlaceBuildingAction.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "support/TowerTestGame.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuildingInfoOverlay.h"
#include "view/TowerWorldConstructionCranes.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldNewFloorButtons.h"

namespace {
// The first tower with two more floors, an office behind its stairs on the floor over the lobby,
// an office on the next floor and an elevator at tile 5 of the lobby, on the world.
struct TappedTower {
    // Members are built in the order they are declared. The match is a reference obtained from the
    // game and the rig is made from the game, so the game has to stay first.
    TowerTestGame game{TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder()};
    TowerCurrentMatch& match;
    int g = 0;
    int officeBehindStairs = 0;
    int office = 0;
    int stairs = 0;
    int block = 0;
    TowerWorldRig rig{game};
    TowerMatchControllerWorld* world = nullptr;

    // Two finished floors are added above and no basement below, which makes g + 2 a floor that
    // can be built on.
    TappedTower() : match(game.StartMatchWithFreeFloors(2, 0)) {
        // One tick more than the opening animation takes, so that the taps meet a match already
        // past its start.
        game.AdvanceSeconds(TowerConstants::MATCH_START_ANIM_TICKS + 1);
        // Enough money that no placement or new floor in these tests is refused for its price.
        match.currentMoney = 1e9;
        g = match.GroundFloorIndex();
        match.AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, g + 1, 10);
        // Each added building overwrites this id, so it must be copied before the next one is
        // added.
        officeBehindStairs = match.lastUsedBuildingId;
        match.AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, g + 2, 2);
        office = match.lastUsedBuildingId;
        // The stairs came with the tower. They are found on their own layer, through one of the
        // lobby tiles they cover; the same stairs also reach tile 10 of the floor above, in front
        // of the office there.
        stairs = match.GetBuildingByCoords({g, 10}, true, TowerBuildingLayerType::LAYER_1_STAIRS, false)
                     ->buildingId;
        match.AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, 5);
        block = match.GetExistingElevatorBlockOnTile({g, 5})->elevatorBlockId;
        // Attached last, once the buildings and the elevator are in place, so the world starts
        // from the finished set-up. The two seconds after it let the views settle before the first
        // tap.
        world = &rig.AttachToCurrentMatch();
        rig.AdvanceSeconds(2);
    }
    // Zero means that nothing is selected.
    int Selected() const { return match.Presentation().selectedBuildingShowInfoId; }
};
}  // namespace

TEST(TowerMatchControllerWorldTaps, ATapSelectsTheBuildingAndRepeatedTapsTakeTurnsWithTheStairsInFront) {
    TappedTower t;
    // The office and the stairs both cover this tile, so a tap here has two possible answers.
    const TowerCoordsFloorTile shared{t.g + 1, 10};
    struct Step {
        TowerCoordsFloorTile tile;
        int selected;
        TowerBottomBarType bar;
    };
    // The rows form one sequence, not separate cases. The first tap on the shared tile picks the
    // office, the second the stairs and the third the office again, so moving a row changes what
    // is expected of the rows after it.
    const Step steps[] = {
        {shared, t.officeBehindStairs, TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO},
        {shared, t.stairs, TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS},
        {shared, t.officeBehindStairs, TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO},
        {{t.g + 2, 2}, t.office, TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO},
        // The stairs alone, on the lobby where nothing else may be tapped.
        {{t.g, 11}, t.stairs, TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS},
    };
    for (const Step& s : steps) {
        t.world->HandleSingleClickOnWorld(s.tile);
        EXPECT_EQ(t.Selected(), s.selected) << s.tile.ToString();
        // The port records each bar it is asked to show, and the newest is last. Calling back() on
        // an empty list is undefined, hence the check before it.
        ASSERT_FALSE(t.rig.screenPort.bars.empty());
        EXPECT_EQ(t.rig.screenPort.bars.back(), s.bar);
        // The outline is compared after a frame, in which the world brings it in line with the new
        // selection.
        t.rig.Frame();
        EXPECT_TRUE(t.world->SelectionOverlay().IsShown());
        EXPECT_EQ(t.world->SelectionOverlay().HighlightedBuildingId(), s.selected) << "the outline follows";
    }
    // A tap on nothing to select clears the selection, and its outline goes.
    const int hidden = t.rig.screenPort.barsHidden;
    t.world->HandleSingleClickOnWorld({t.g + 2, 7});
    EXPECT_EQ(t.Selected(), 0);
    EXPECT_EQ(t.rig.screenPort.barsHidden, hidden + 1);
    t.rig.Frame();
    EXPECT_FALSE(t.world->SelectionOverlay().IsShown());
    // The overlay's own flag is not enough: its object in the scene must be hidden as well.
    EXPECT_FALSE(t.rig.Engine().Scene().IsVisibleInHierarchy(t.world->SelectionOverlay().Handle()));
}

TEST(TowerMatchControllerWorldTaps, ABuildingSiteShowsItsConstructionBarAndTheOutlineGoesWithASoldBuilding) {
    TappedTower t;
    // Placed through the action, not added free of charge, so the office is still a building site
    // when it is tapped.
    ASSERT_TRUE(
        TowerRunAction(
            TowerPlaceBuildingAction{std::string(TowerConstants::BUILD_OFFICE_SMALL), {t.g + 2, 4}}, t.match)
            .IsDone());
    const int site = t.match.lastUsedBuildingId;
    t.rig.Frame();
    t.world->HandleSingleClickOnWorld({t.g + 2, 4});
    EXPECT_EQ(t.Selected(), site);
    EXPECT_EQ(t.rig.screenPort.bars.back(), TowerBottomBarType::BOTTOMBAR_UNDER_CONSTRUCTION);
    t.rig.Frame();
    EXPECT_TRUE(t.world->SelectionOverlay().IsShown());
    // The cancellation goes to the match directly and the world is not called. One frame must be
    // enough for the outline to notice that its building has gone.
    ASSERT_TRUE(t.match.CancelBuildingConstructionAndRevertMoney(*t.match.GetBuildingById(site)));
    t.rig.Frame();
    EXPECT_FALSE(t.world->SelectionOverlay().IsShown())
        << "the match dropped the selection with the building";
}

TEST(TowerMatchControllerWorldTaps, ATapOnAnElevatorFloorCallsTheCarThereWhenTheElevatorStopsThere) {
    TappedTower t;
    TowerBuildingElevatorBlockRaw& block = *t.match.GetElevatorBlockById(t.block);
    // The shaft starts in the lobby and serves two floors above it, so g + 2 is the highest floor
    // that can call the car.
    t.world->HandleSingleClickOnWorld({t.g + 2, 5});
    EXPECT_EQ(block.lastClickedToCallFloorIndex, t.g + 2);
    EXPECT_EQ(t.rig.screenPort.elevatorCallSounds, 1);
    EXPECT_EQ(t.Selected(), 0) << "calling selects nothing";
    // Above the elevator's floors there is no shaft: the tap finds nothing to call.
    t.world->HandleSingleClickOnWorld({t.g + 3, 5});
    // Neither the called floor nor the number of sounds changes, so the second tap was dropped
    // entirely.
    EXPECT_EQ(block.lastClickedToCallFloorIndex, t.g + 2);
    EXPECT_EQ(t.rig.screenPort.elevatorCallSounds, 1);
}

TEST(TowerMatchControllerWorldTaps, AnOpenMenuTakesTheTapAndClosesInstead) {
    TappedTower t;
    t.rig.screenPort.isHudMenuOpen = true;
    t.world->HandleSingleClickOnWorld({t.g + 2, 2});
    EXPECT_FALSE(t.rig.screenPort.isHudMenuOpen);
    EXPECT_EQ(t.Selected(), 0);
    // The first tap closed the menu, so it is opened again for the double tap. The tile holds an
    // office whose panel would open otherwise.
    t.rig.screenPort.isHudMenuOpen = true;
    t.world->HandleDoubleClickOnWorld({t.g + 2, 2});
    EXPECT_TRUE(t.rig.screenPort.panels.empty());
}

TEST(TowerMatchControllerWorldTaps,
     InPlacementATapOnAnUnlockedFloorCentresTheCameraElsewhereItLeavesPlacement) {
    TappedTower t;
    t.rig.screenPort.mode = TowerUIMatchScreenMode::CREATE_BUILDING;
    t.world->HandleSingleClickOnWorld({t.g + 1, 3});
    // The recording camera keeps its targets and speeds in two lists that run in step, so entry 0
    // of both belongs to the same move.
    ASSERT_EQ(t.rig.cameraPort.targets.size(), 1u);
    EXPECT_EQ(t.rig.cameraPort.targets[0], TowerWorldCoords::GetCenterOfCoords({t.g + 1, 3}));
    EXPECT_EQ(t.rig.cameraPort.speeds[0], TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
    EXPECT_EQ(t.Selected(), 0) << "placement selects nothing";
    // Just above the build bar, a tap off the tower keeps placement; anywhere else off it, it ends.
    t.world->HandleSingleClickOnWorld({t.g + 9, 3}, true);
    EXPECT_EQ(t.rig.screenPort.mode, TowerUIMatchScreenMode::CREATE_BUILDING);
    // Tile -1 lies just left of the tower, whose tiles start at 0.
    t.world->HandleSingleClickOnWorld({t.g + 1, -1}, false);
    EXPECT_EQ(t.rig.screenPort.mode, TowerUIMatchScreenMode::REGULAR_MATCH);
    // Neither tap off the tower moved the camera: the one target is still that of the first tap.
    EXPECT_EQ(t.rig.cameraPort.targets.size(), 1u);
}

TEST(TowerMatchControllerWorldTaps, ADoubleTapOpensTheBuildingsPanelAnElevatorsOwnForItsFloors) {
    TappedTower t;
    TowerPrefsManager& prefs = t.game.game->PrefsManager();
    // Selected first, so that the double tap has a selection to clear.
    t.world->HandleSingleClickOnWorld({t.g + 2, 2});
    EXPECT_EQ(t.Selected(), t.office);
    t.world->HandleDoubleClickOnWorld({t.g + 2, 2});
    ASSERT_EQ(t.rig.screenPort.panels.size(), 1u);
    EXPECT_EQ(t.rig.screenPort.panels[0], t.office);
    EXPECT_EQ(t.Selected(), 0) << "the panel takes the place of the bar";
    t.world->HandleDoubleClickOnWorld({t.g + 1, 5});
    ASSERT_EQ(t.rig.screenPort.panels.size(), 2u);
    // An elevator's panel is opened with the id of its base building, not with the id of its
    // block, although the tap landed a floor above the base.
    EXPECT_EQ(t.rig.screenPort.panels[1], t.match.GetElevatorBlockById(t.block)->baseBuildingId);
    t.world->HandleDoubleClickOnWorld({t.g + 2, 8});
    EXPECT_EQ(t.rig.screenPort.panels.size(), 2u) << "nothing there to open";
    // Double taps count towards the hint that teaches them.
    for (int i = 0; i < 10; ++i) {
        t.world->HandleDoubleClickOnWorld({t.g + 2, 2});
    }
    // Ten more double taps are shown to be enough; the exact number needed is not fixed here.
    EXPECT_TRUE(prefs.HasDoubleClickedForBuildingInfo());
}

TEST(TowerMatchControllerWorldTaps, TheNewFloorButtonsShowOnlyWhenAddingFloorsAndStartTheFloor) {
    TappedTower t;
    const TowerScene& scene = t.rig.Engine().Scene();
    const TowerSceneHandle top = t.world->NewFloorButtons().TopButton();
    const TowerSceneHandle bottom = t.world->NewFloorButtons().BottomButton();
    t.rig.Frame();
    EXPECT_FALSE(scene.IsVisibleInHierarchy(top));
    t.rig.screenPort.mode = TowerUIMatchScreenMode::EXPAND_FLOORS;
    // Tile 40 is far to the right of a tower 16 tiles wide. A button that simply followed the
    // camera would stand outside it, so the position checked below must come from the limit.
    t.rig.CentreCameraOn(TowerWorldCoords::GetCenterOfCoords({t.g + 2, 40}));
    t.rig.Frame();
    ASSERT_TRUE(scene.IsVisibleInHierarchy(top));
    EXPECT_TRUE(scene.IsVisibleInHierarchy(bottom));
    const TowerVec2 at = scene.WorldPosition(top);
    EXPECT_FLOAT_EQ(
        at.y,
        TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(t.match.unlockedFloorIndexMax)) + 2.0f);
    // Half of the 16 tiles leads from the centre to the right edge, and the button stops two units
    // inside it.
    EXPECT_FLOAT_EQ(at.x, TowerWorldCoords::GetTowerCenterX(16) + 8.0f - 2.0f) << "kept within the tower";
    ASSERT_NE(scene.Find(top)->children.size(), 0u);
    const int floorsBefore = t.match.unlockedFloorIndexMax;
    // False asks for the top floor here, whereas the construction query below takes true for the
    // top. The highest unlocked floor rises at once, while the new floor is still being built.
    t.world->HandleClickedButtonExpandFloor(false);
    EXPECT_EQ(t.match.unlockedFloorIndexMax, floorsBefore + 1);
    EXPECT_TRUE(t.match.IsTopOrBottomFloorUnderConstruction(true));
    EXPECT_EQ(t.rig.screenPort.mode, TowerUIMatchScreenMode::REGULAR_MATCH);
    t.rig.Frame();
    EXPECT_FALSE(scene.IsVisibleInHierarchy(top));
    EXPECT_TRUE(t.world->Cranes().IsShown()) << "the cranes go up with the floor";
}

TEST(TowerMatchControllerWorldTaps, CentringOnABuildingOpensItsPanelOnceTheCameraIsThere) {
    TappedTower t;
    t.world->AnimateCenterOnMentionedBuilding(t.office, 2);
    ASSERT_EQ(t.rig.cameraPort.targets.size(), 1u);
    const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords({t.g + 2, 2});
    EXPECT_EQ(t.rig.cameraPort.targets[0], centre);
    EXPECT_EQ(t.rig.cameraPort.speeds[0], TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
    // The recording camera takes a second to arrive; the panel waits a quarter of a second more.
    for (int frame = 0; frame < 36; ++frame) {
        t.rig.EngineFrame();
    }
    // The panel must still be closed after 36 frames and open after 40, which brackets the second
    // and a quarter from both sides.
    EXPECT_TRUE(t.rig.screenPort.panels.empty());
    for (int frame = 0; frame < 4; ++frame) {
        t.rig.EngineFrame();
    }
    ASSERT_EQ(t.rig.screenPort.panels.size(), 1u);
    EXPECT_EQ(t.rig.screenPort.panels[0], t.office);
    // A building that went meanwhile opens nothing.
    t.world->AnimateCenterOnMentionedBuilding(t.officeBehindStairs, 0);
    // Sold while the camera is still on its way, so the id no longer leads to a building when the
    // panel falls due. The 45 frames that follow are more than the 40 that were enough above, so a
    // late panel would be caught.
    ASSERT_TRUE(t.match.SellBuilding(*t.match.GetBuildingById(t.officeBehindStairs)));
    for (int frame = 0; frame < 45; ++frame) {
        t.rig.EngineFrame();
    }
    EXPECT_EQ(t.rig.screenPort.panels.size(), 1u);
}
