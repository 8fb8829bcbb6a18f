/*
 * Plays the whole tutorial on one new tower, the way a player would, and checks at each stop what
 * the tutorial shows, asks for and allows. The test tower supplies the clock, the screen events
 * and the building work; the tutorial manager answers with the current step, its build request,
 * its permissions and its guide. Two helpers cover the recurring stops, one for a build step and
 * one for a panel closed with OK. The stops share one match, so their order is fixed: each call
 * relies on the state that the calls before it left.
 */
#include <gtest/gtest.h>

#include "core/TowerBuildFloorAction.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerUpgradeModuleAction.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTutorialTestTower.h"

namespace {

using S = TowerTutorialStepType;
using E = TowerTutorialScreenEvent;
using G = TowerBuildingGroupType;
using R = TowerGhostBuildInvalidReason;

// A build step: what it asks for, what it allows, that nothing else may stand there, then the building.
void WalkBuildStep(TowerTutorialTestTower& tower, S step, const std::string& code,
                   TowerCoordsFloorTile target) {
    // A failed ASSERT returns from this helper only, not from the test that called it. The walk
    // then goes on to its next line, so the first failure reported is the one to look at.
    ASSERT_TRUE(tower.WaitForStep(step)) << TowerTutorialStepTypeMethods::GetStringOfType(step);
    tower.Seconds(1);
    TowerTutorialManager& tutorial = tower.Tutorial();
    // The request is optional: it is tested before it is read, and a step that asks for no
    // building ends the helper here.
    const std::optional<TowerTutorialBuildRequest> request = tutorial.GetCurrentBuildRequest();
    ASSERT_TRUE(request) << code;
    EXPECT_EQ(request->buildingCode, code);
    EXPECT_EQ(request->position, target) << code;
    const TowerTutorialPermissions allowed = tutorial.GetPermissions();
    EXPECT_EQ(allowed.onlyBuildGroup, tutorial.GetStepBuildGroup());
    EXPECT_EQ(allowed.placementBuildingType, code);
    EXPECT_TRUE(allowed.isGhostTypeLocked && !allowed.isBannerAllowed && !allowed.isQuestIconShown);
    EXPECT_FALSE(allowed.isTopFloorButtonAllowed || allowed.isBottomFloorButtonAllowed);
    TowerCurrentMatch& m = tower.Match();
    // The elevator steps are judged by column. For a target of floor 2, tile 1, the spot at tile 2
    // on the same floor is invalid, while tile 1 two floors higher is still accepted.
    if (tutorial.GetStepBuildGroup() == G::BGROUP_ELEVATOR) {
        EXPECT_EQ(allowed.elevatorTileIndex, target.tileIndex);
        EXPECT_TRUE(
            tutorial.IsCurrentStepBuildElevatorAndPositionInvalid({target.floorIndex, target.tileIndex + 1}));
        EXPECT_FALSE(
            tutorial.IsCurrentStepBuildElevatorAndPositionInvalid({target.floorIndex + 2, target.tileIndex}));
    } else {
        // Six tiles along the same floor, so a target at tile 4 is tried at tile 10. The refusal
        // must name the tutorial as its reason, not some other rule about the place.
        const TowerCoordsFloorTile aside{target.floorIndex, target.tileIndex + 6};
        EXPECT_EQ(m.CheckIfCanBuildBuilding(code, aside).GetGhostBuildInvalidReason(),
                  R::LOCATION_INVALID_FOLLOW_TUTORIAL)
            << code << " one step aside";
        // The wrong building has to differ from the one asked for. The shop is tried at each step
        // but its own, where the cafe takes its place.
        const std::string other = code == "BUILD_SHOP_TINY" ? "BUILD_CAFE_SMALL" : "BUILD_SHOP_TINY";
        EXPECT_EQ(m.CheckIfCanBuildBuilding(other, target).GetGhostBuildInvalidReason(),
                  R::LOCATION_INVALID_FOLLOW_TUTORIAL)
            << other << " where " << code << " is asked for";
    }
    // This leaves the building in the match, and the later steps count on it. The refusal in the
    // message below is read only when the assertion fails, which is when there is one.
    const TowerActionOutcome built = tower.BuildRequested();
    ASSERT_TRUE(built.IsDone()) << code << ": " << built.refusal->textKey;
    // The small shaft is the one building exempt from the five-second limit.
    if (code != "BUILD_ELEVATOR_SHAFT_SMALL") {
        EXPECT_LE(built.result.seconds, 5.0f) << "the tutorial's buildings go up within 5 s: " << code;
    }
}

// Waits for the panel's step, proves that Next is turned down there, then presses OK. It returns
// without waiting for the following step, because some panels move on at once and others only at
// the next second; the caller checks which.
void PressOk(TowerTutorialTestTower& tower, S panelStep) {
    ASSERT_TRUE(tower.WaitForStep(panelStep)) << TowerTutorialStepTypeMethods::GetStringOfType(panelStep);
    tower.Seconds(1);
    EXPECT_EQ(tower.Tutorial().Guide().panel, TowerTutorialShownPanel::TUTORIAL_PANEL);
    // A refused event comes back as the text of its reason, while an accepted one tests false.
    // ASSERT_FALSE around a report therefore means that the tutorial took the event.
    EXPECT_EQ(tower.Report(E::NEXT), "no tutorial panel with a Next button shows") << "the wrong button";
    ASSERT_FALSE(tower.Report(E::OK));
}

}  // namespace

TEST(TowerTutorialWalk, FromItsFirstStepToItsLastOnANewFirstTower) {
    TowerTutorialTestTower tower;
    TowerTutorialManager& tutorial = tower.Tutorial();
    TowerCurrentMatch& m = tower.Match();
    TowerPrefsManager& prefs = tower.t.game->PrefsManager();
    ASSERT_TRUE(tutorial.IsTutorialEnabled()) << "a new player's first tower";
    // The build targets below are written relative to the ground floor. With the ground at index
    // 2, g + 1 is floor 3 and g - 1 is the basement at index 1.
    const int g = m.GroundFloorIndex();
    ASSERT_EQ(g, 2);

    // The start waits two seconds, the opening panel stays four, then the welcome panel and its Next.
    tower.Seconds(2);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_1A_SHOWPANEL_BIG_CHAR_WELCOME_BOSS);
    EXPECT_EQ(tutorial.Guide().panel, TowerTutorialShownPanel::TUTORIAL_OPENING_PANEL);
    EXPECT_EQ(tutorial.Guide().panelTitle, "Welcome, boss! Construction complete");
    // Three seconds leave the opening panel up and the fourth takes it down, which pins its stay
    // to exactly four.
    tower.Seconds(3);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_1A_SHOWPANEL_BIG_CHAR_WELCOME_BOSS);
    tower.Seconds(1);
    ASSERT_EQ(tutorial.CurrentStep(), S::STEP_1B_SHOWPANEL_WELCOME);
    EXPECT_EQ(tutorial.Guide().panelTitle, "WELCOME, BOSS!") << "in the player's language, in upper case";
    // A search held to position 0 tests how the text begins, so the rest of the body may change
    // freely.
    EXPECT_EQ(tutorial.Guide().panelBody.rfind("The constructors have just finished", 0), 0u);
    EXPECT_EQ(tutorial.Guide().panelButton, TowerTutorialPanelButton::NEXT);
    ASSERT_FALSE(tower.Report(E::NEXT));
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_2_SHOWPANEL_TASK_BUILD_OFFICES) << "Next moves on at once";
    PressOk(tower, S::STEP_2_SHOWPANEL_TASK_BUILD_OFFICES);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A)
        << "a task panel moves on at once";

    // The offices form a block two wide and two high on tiles 3 and 4 of floors 3 and 4, and the
    // hotels follow on tiles 5 and 6 of the same floors. Each call must match the step then
    // current, so neither the order nor the tiles can be swapped.
    WalkBuildStep(tower, S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A, "BUILD_OFFICE_SMALL", {g + 1, 4});
    WalkBuildStep(tower, S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B, "BUILD_OFFICE_SMALL", {g + 1, 3});
    WalkBuildStep(tower, S::STEP_5_HUD_POINT_WORLD_OFFICE_SLOT_C, "BUILD_OFFICE_SMALL", {g + 2, 4});
    WalkBuildStep(tower, S::STEP_6_HUD_POINT_WORLD_OFFICE_SLOT_D, "BUILD_OFFICE_SMALL", {g + 2, 3});
    PressOk(tower, S::STEP_7_SHOWPANEL_TASK_BUILD_HOTELS);
    WalkBuildStep(tower, S::STEP_8_HUD_POINT_WORLD_HOTEL_SLOT_A, "BUILD_HOTEL_SMALL", {g + 1, 5});
    WalkBuildStep(tower, S::STEP_9_HUD_POINT_WORLD_HOTEL_SLOT_B, "BUILD_HOTEL_SMALL", {g + 1, 6});
    WalkBuildStep(tower, S::STEP_10_HUD_POINT_WORLD_HOTEL_SLOT_C, "BUILD_HOTEL_SMALL", {g + 2, 5});
    WalkBuildStep(tower, S::STEP_11_HUD_POINT_WORLD_HOTEL_SLOT_D, "BUILD_HOTEL_SMALL", {g + 2, 6});
    PressOk(tower, S::STEP_12_SHOWPANEL_TASK_BUILD_ELEVATOR);
    WalkBuildStep(tower, S::STEP_13_HUD_POINT_WORLD_ELEVATOR_SLOT_A, "BUILD_ELEVATOR_REGULAR", {g, 1});
    PressOk(tower, S::STEP_14_SHOWPANEL_TASK_BUILD_SHAFT);
    WalkBuildStep(tower, S::STEP_15_HUD_POINT_WORLD_SHAFT_SLOT_A, "BUILD_ELEVATOR_SHAFT_SMALL", {g - 1, 1});
    // The new elevator already reaches two floors up: that step is done within a second.
    ASSERT_TRUE(tower.WaitForStep(S::STEP_16_HUD_POINT_WORLD_SHAFT_SLOT_B));
    tower.Seconds(1);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_17_SHOWPANEL_TASK_EXPAND_FLOOR);

    PressOk(tower, S::STEP_17_SHOWPANEL_TASK_EXPAND_FLOOR);
    tower.Seconds(1);
    ASSERT_EQ(tutorial.CurrentStep(), S::STEP_18_HUD_POINT_WORLD_EXPAND_BUTTON);
    EXPECT_TRUE(tutorial.GetPermissions().isTopFloorButtonAllowed);
    // Check only asks whether the action would be allowed and leaves the tower as it is. The floor
    // is really started by the run below, which the next panel waits for.
    EXPECT_EQ(TowerBuildFloorAction{false}.Check(m)->reason, TowerActionRefusalReason::FOLLOW_TUTORIAL)
        << "only the top floor";
    ASSERT_TRUE(TowerRunAction(TowerBuildFloorAction{true}, m).IsDone());

    PressOk(tower, S::STEP_19_SHOWPANEL_TASK_CLICK_OFFICE_BOTTOM_INFO_BAR);
    tower.Seconds(1);
    ASSERT_EQ(tutorial.CurrentStep(), S::STEP_20_HUD_POINT_CLICK_SHOW_BOTTOM_INFO_BAR);
    // The office comes from the tutorial's own search, so the test follows its choice instead of
    // assuming a slot. Its id is needed again for the panel and the upgrade.
    const TowerBuildingBaseRaw* office = TowerTutorialManager::FindOfficeForTutorial(m);
    ASSERT_TRUE(office);
    EXPECT_EQ(tutorial.Guide().blinkTile, office->positionCoords) << "the first office blinks";
    ASSERT_FALSE(tower.Report(E::SELECT_OFFICE));
    // Selecting the office leads from step 20 straight to step 25.
    PressOk(tower, S::STEP_25_SHOWPANEL_OPEN_DETAILED_BUILDING_INFO);
    // An OK that is not a task's moves on at the next second.
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_25_SHOWPANEL_OPEN_DETAILED_BUILDING_INFO);
    tower.Seconds(1);
    EXPECT_EQ(tutorial.CurrentStep(), S::STEP_26_HUD_POINT_CLICK_SHOW_BUILDING_INFO_PANEL);
    EXPECT_EQ(tutorial.Guide().pointedElement, "BottomBar/InfoBar/ButtonInfo");
    ASSERT_FALSE(tower.Report(E::OPEN_BUILDING_PANEL));
    PressOk(tower, S::STEP_27_SHOWPANEL_UPGRADE_MODULE_INCOME);
    ASSERT_TRUE(tower.WaitForStep(S::STEP_28_HUD_POINT_CLICK_UPGRADE_MODULE));
    tower.Seconds(1);
    // The OK closed the panels: the tutorial has the office's panel opened again.
    EXPECT_EQ(tutorial.ScreenState().shownPanel, TowerTutorialShownPanel::BUILDING_PANEL);
    EXPECT_EQ(tutorial.ScreenState().buildingPanelBuildingId, office->buildingId);
    // The guide follows the panel one second at a time: first the panel is open, then its module
    // tab is pointed at, and after the tab is reported, the upgrade button of module 0.
    tower.Seconds(1);
    EXPECT_EQ(tutorial.Guide().pointedElement, "ModalPanels/PanelBuilding/TabHeaderModule");
    ASSERT_FALSE(tower.Report(E::MODULES_TAB));
    tower.Seconds(1);
    EXPECT_EQ(tutorial.Guide().pointedElement,
              "ModalPanels/PanelBuilding/TabModule/Rows/Module0/Next/ButtonBuild");
    // The same event is reported on both sides of the upgrade: refused while nothing is being
    // upgraded, accepted once the action has started module 0.
    EXPECT_TRUE(tower.Report(E::UNDER_CONSTRUCTION_TAB)) << "no upgrade runs yet";
    ASSERT_TRUE(TowerRunAction(TowerUpgradeModuleAction{office->buildingId, 0}, m).IsDone());
    ASSERT_FALSE(tower.Report(E::UNDER_CONSTRUCTION_TAB));
    ASSERT_TRUE(tower.WaitForStep(S::STEP_29_HUD_POINT_CLICK_CLOSE_UPGRADING_PROGESS));
    tower.Seconds(1);
    EXPECT_EQ(tutorial.Guide().pointedElement, "ModalPanels/PanelBuilding/ButtonClose");
    ASSERT_FALSE(tower.Report(E::CLOSE_PANELS));

    PressOk(tower, S::STEP_30_SHOWPANEL_BUILD_CAFE);
    WalkBuildStep(tower, S::STEP_31_HUD_POINT_WORLD_CAFE_SLOT, "BUILD_CAFE_SMALL", {g + 1, 7});
    PressOk(tower, S::STEP_32_SHOWPANEL_BUILD_SHOP_AND_RESTAURANT);
    WalkBuildStep(tower, S::STEP_33_HUD_POINT_WORLD_SHOP_SLOT, "BUILD_SHOP_TINY", {g + 1, 8});
    WalkBuildStep(tower, S::STEP_34_HUD_POINT_WORLD_RESTAURANT_SLOT, "BUILD_RESTAURANT_SIMPLE", {g + 2, 7});
    // A slot with no saved match reads -1. The same slot must hold this match's id one second
    // after the tutorial ends.
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), -1) << "nothing saved so far";
    PressOk(tower, S::STEP_98_SHOWPANEL_CONGRATS_GOOD_LUCK);
    ASSERT_TRUE(tower.WaitForStep(S::STEP_99_TUTORIAL_FINISHED));

    // The end: finished for good, the first quest at once, the banner and saves back.
    EXPECT_FALSE(tutorial.IsTutorialEnabled());
    EXPECT_TRUE(prefs.HasFinishedTutorial());
    EXPECT_TRUE(m.Quests().HasUnfinishedQuest());
    EXPECT_FALSE(tutorial.GetPermissions().isTutorialRunning);
    tower.Seconds(1);
    EXPECT_EQ(prefs.GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), m.matchId) << "the tower is saved";
    tower.Seconds(3);
    EXPECT_TRUE(tower.t.ads.IsBannerVisibleNow()) << "built, loaded and shown within three seconds";
    // Only names that begin with the tutorial's prefix are kept, so other events cannot disturb
    // the list. Comparing whole lists checks the order too, and that no event was sent twice.
    std::vector<std::string> tutorialEvents;
    for (const std::string& name : tower.t.analytics.AppEventNames()) {
        if (name.rfind("TUTORIAL_", 0) == 0) {
            tutorialEvents.push_back(name);
        }
    }
    EXPECT_EQ(tutorialEvents, (std::vector<std::string>{"TUTORIAL_STARTED", "TUTORIAL_STEP_SECOND_OFFICE",
                                                        "TUTORIAL_STEP_ELEVATOR", "TUTORIAL_FINISHED"}));
}
