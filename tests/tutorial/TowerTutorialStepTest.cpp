/*
 * Checks the fixed data behind the tutorial: the row of each step, and the names by which scripts
 * refer to screen events. The first test ties every step's number to its place in the list, and
 * the second relies on that when it looks up build steps by plain number. The last test turns each
 * event into its script name and back.
 */
#include <gtest/gtest.h>

#include <set>

#include "tutorial/TowerTutorialScreenEvent.h"
#include "tutorial/TowerTutorialStep.h"

using S = TowerTutorialStepType;
using K = TowerTutorialStepKind;
using G = TowerBuildingGroupType;

TEST(TowerTutorialStep, EveryStepHasItsRowInOrderAndTheTaskPanelsMoveOnAtOnce) {
    const auto& steps = TowerTutorialStepTypeMethods::enumTypesArray();
    ASSERT_EQ(steps.size(), 34u);
    std::set<int> taskPanels;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TowerTutorialStep& step = TowerTutorialStep::Of(steps[i]);
        // The numeric value must equal the position, so the values run from 0 to 33 without gaps.
        // The number in a step's name is not that value: the one named STEP_98 also lies below 34.
        EXPECT_EQ(static_cast<int>(step.type), static_cast<int>(i));
        if (step.kind == K::PANEL) {
            EXPECT_TRUE(step.title != nullptr && step.body != nullptr) << i;
        }
        if (step.IsTaskPanel()) {
            taskPanels.insert(static_cast<int>(i));
        }
    }
    EXPECT_EQ(taskPanels, (std::set<int>{3, 8, 13, 15, 18, 20}));
    EXPECT_EQ(TowerTutorialStep::Of(S::STEP_1B_SHOWPANEL_WELCOME).button, TowerTutorialPanelButton::NEXT);
    EXPECT_EQ(TowerTutorialStep::Of(S::STEP_98_SHOWPANEL_CONGRATS_GOOD_LUCK).button,
              TowerTutorialPanelButton::OK);
}

TEST(TowerTutorialStep, TheBuildStepsAskForTheirBuildingsAroundTheGroundFloor) {
    struct Case {
        int step;
        const char* code;
        G group;
        int floorAboveGround;
        int tile;
    };
    // The first column is the step's numeric value, not the number in its name: STEP_3, the first
    // office slot, is row 4. Floors are relative to the ground floor, so -1 is the basement and 0
    // the ground floor itself.
    const Case cases[] = {
        {4, "BUILD_OFFICE_SMALL", G::BGROUP_HOTELOFFICE, 1, 4},
        {5, "BUILD_OFFICE_SMALL", G::BGROUP_HOTELOFFICE, 1, 3},
        {6, "BUILD_OFFICE_SMALL", G::BGROUP_HOTELOFFICE, 2, 4},
        {7, "BUILD_OFFICE_SMALL", G::BGROUP_HOTELOFFICE, 2, 3},
        {9, "BUILD_HOTEL_SMALL", G::BGROUP_HOTELOFFICE, 1, 5},
        {10, "BUILD_HOTEL_SMALL", G::BGROUP_HOTELOFFICE, 1, 6},
        {11, "BUILD_HOTEL_SMALL", G::BGROUP_HOTELOFFICE, 2, 5},
        {12, "BUILD_HOTEL_SMALL", G::BGROUP_HOTELOFFICE, 2, 6},
        {14, "BUILD_ELEVATOR_REGULAR", G::BGROUP_ELEVATOR, 0, 1},
        {16, "BUILD_ELEVATOR_SHAFT_SMALL", G::BGROUP_ELEVATOR, -1, 1},
        {17, "BUILD_ELEVATOR_SHAFT_SMALL", G::BGROUP_ELEVATOR, 2, 1},
        {28, "BUILD_CAFE_SMALL", G::BGROUP_RESTAURANTSHOP, 1, 7},
        {30, "BUILD_SHOP_TINY", G::BGROUP_RESTAURANTSHOP, 1, 8},
        {31, "BUILD_RESTAURANT_SIMPLE", G::BGROUP_RESTAURANTSHOP, 2, 7},
    };
    int builds = 0;
    for (const S type : TowerTutorialStepTypeMethods::enumTypesArray()) {
        builds += TowerTutorialStep::Of(type).kind == K::BUILD ? 1 : 0;
    }
    // Equal counts mean that a build step added without a row here fails the test, since the loop
    // below visits only the listed ones.
    EXPECT_EQ(builds, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        const TowerTutorialStep& step = TowerTutorialStep::Of(static_cast<S>(c.step));
        EXPECT_EQ(step.kind, K::BUILD) << c.step;
        EXPECT_EQ(step.buildingCode, c.code) << c.step;
        EXPECT_EQ(step.buildGroup, c.group) << c.step;
        EXPECT_EQ(step.floorAboveGround, c.floorAboveGround) << c.step;
        EXPECT_EQ(step.tileIndex, c.tile) << c.step;
    }
}

TEST(TowerTutorialScreenEvent, ScriptNamesAreLowerCaseWithDashesAndReadBack) {
    EXPECT_EQ(TowerTutorialScreenEventMethods::ScriptName(TowerTutorialScreenEvent::UNDER_CONSTRUCTION_TAB),
              "under-construction-tab");
    // The round trip also proves the names distinct: if two events shared one, it could be read
    // back as only one of them.
    for (const TowerTutorialScreenEvent event : TowerTutorialScreenEventMethods::enumTypesArray()) {
        EXPECT_EQ(TowerTutorialScreenEventMethods::FromScriptName(
                      TowerTutorialScreenEventMethods::ScriptName(event)),
                  event);
    }
    // Reading is strict: the enum's own spelling, with capitals and underscores, is not accepted
    // as a script name.
    EXPECT_FALSE(TowerTutorialScreenEventMethods::FromScriptName("UNDER_CONSTRUCTION_TAB"));
}
