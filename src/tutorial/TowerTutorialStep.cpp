/*
 * Holds the tutorial's script as one constant table and looks steps up in it. Each row pairs a
 * step type with what the step does and, depending on that, with panel texts and a button or with
 * a building, its build-menu group and its target tile. Of finds the row for a type and the caller
 * reads the rest from it, so a step's texts or target are changed in the table alone. Nothing here
 * changes at run time, and the player's progress is not kept here.
 */
#include "tutorial/TowerTutorialStep.h"

#include <array>

#include "base/TowerError.h"

namespace {

using S = TowerTutorialStepType;
using K = TowerTutorialStepKind;
using G = TowerBuildingGroupType;
using B = TowerTutorialPanelButton;

// Views of string literals, which last for the whole run, so the rows can point at them without
// owning any text.
constexpr std::string_view OFFICE = "BUILD_OFFICE_SMALL";
constexpr std::string_view HOTEL = "BUILD_HOTEL_SMALL";
constexpr std::string_view ELEVATOR = "BUILD_ELEVATOR_REGULAR";
constexpr std::string_view SHAFT = "BUILD_ELEVATOR_SHAFT_SMALL";

using M = TowerMessageBook;

// Stops at the button and leaves the building fields at their defaults, so IsElevatorStep is false
// for a panel even when its text is about elevators.
constexpr TowerTutorialStep Panel(S type, TowerTutorialMessage title, TowerTutorialMessage body,
                                  B button = B::OK) {
    return {type, K::PANEL, title, body, button};
}

// The initializer is positional: the two null texts and the OK button are there only to reach the
// building fields, so reordering the members of TowerTutorialStep would break it. The group also
// decides IsElevatorStep, which is therefore true for the shaft steps as well as the elevator's.
constexpr TowerTutorialStep Build(S type, std::string_view code, G group, int floorAboveGround, int tile) {
    return {type, K::BUILD, nullptr, nullptr, B::OK, code, group, floorAboveGround, tile};
}

// The size has to match the rows: a 35th row does not compile without raising it, and a missing
// row leaves a zeroed entry at the end. Floors may be negative: step 15 asks for a shaft at floor
// -1, tile 1, just below the ground floor.
constexpr std::array<TowerTutorialStep, 34> STEPS = {{
    {S::STEP_0_NOT_INITIALIZED, K::START},
    {S::STEP_1A_SHOWPANEL_BIG_CHAR_WELCOME_BOSS, K::OPENING_PANEL},
    Panel(S::STEP_1B_SHOWPANEL_WELCOME, &M::GetTutorialWelcomeTitle, &M::GetTutorialWelcomeBody, B::NEXT),
    Panel(S::STEP_2_SHOWPANEL_TASK_BUILD_OFFICES, &M::GetTutorialBuildOfficesTitle,
          &M::GetTutorialBuildOfficesBody),
    Build(S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A, OFFICE, G::BGROUP_HOTELOFFICE, 1, 4),
    Build(S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B, OFFICE, G::BGROUP_HOTELOFFICE, 1, 3),
    Build(S::STEP_5_HUD_POINT_WORLD_OFFICE_SLOT_C, OFFICE, G::BGROUP_HOTELOFFICE, 2, 4),
    Build(S::STEP_6_HUD_POINT_WORLD_OFFICE_SLOT_D, OFFICE, G::BGROUP_HOTELOFFICE, 2, 3),
    Panel(S::STEP_7_SHOWPANEL_TASK_BUILD_HOTELS, &M::GetTutorialBuildHotelsTitle,
          &M::GetTutorialBuildHotelsBody),
    Build(S::STEP_8_HUD_POINT_WORLD_HOTEL_SLOT_A, HOTEL, G::BGROUP_HOTELOFFICE, 1, 5),
    Build(S::STEP_9_HUD_POINT_WORLD_HOTEL_SLOT_B, HOTEL, G::BGROUP_HOTELOFFICE, 1, 6),
    Build(S::STEP_10_HUD_POINT_WORLD_HOTEL_SLOT_C, HOTEL, G::BGROUP_HOTELOFFICE, 2, 5),
    Build(S::STEP_11_HUD_POINT_WORLD_HOTEL_SLOT_D, HOTEL, G::BGROUP_HOTELOFFICE, 2, 6),
    Panel(S::STEP_12_SHOWPANEL_TASK_BUILD_ELEVATOR, &M::GetTutorialBuildElevatorTitle,
          &M::GetTutorialBuildElevatorBody),
    Build(S::STEP_13_HUD_POINT_WORLD_ELEVATOR_SLOT_A, ELEVATOR, G::BGROUP_ELEVATOR, 0, 1),
    Panel(S::STEP_14_SHOWPANEL_TASK_BUILD_SHAFT, &M::GetTutorialBuildElevShaftTitle,
          &M::GetTutorialBuildElevShaftBody),
    Build(S::STEP_15_HUD_POINT_WORLD_SHAFT_SLOT_A, SHAFT, G::BGROUP_ELEVATOR, -1, 1),
    Build(S::STEP_16_HUD_POINT_WORLD_SHAFT_SLOT_B, SHAFT, G::BGROUP_ELEVATOR, 2, 1),
    Panel(S::STEP_17_SHOWPANEL_TASK_EXPAND_FLOOR, &M::GetTutorialExpandFloorTitle,
          &M::GetTutorialExpandFloorBody),
    {S::STEP_18_HUD_POINT_WORLD_EXPAND_BUTTON, K::EXPAND_TOP_FLOOR},
    Panel(S::STEP_19_SHOWPANEL_TASK_CLICK_OFFICE_BOTTOM_INFO_BAR,
          &M::GetTutorialClickOfficeShowBottomInfoTitle, &M::GetTutorialClickOfficeShowBottomInfoBody),
    {S::STEP_20_HUD_POINT_CLICK_SHOW_BOTTOM_INFO_BAR, K::TAP_OFFICE},
    Panel(S::STEP_25_SHOWPANEL_OPEN_DETAILED_BUILDING_INFO, &M::GetTutorialShowDetailedBuildingInfoPanelTitle,
          &M::GetTutorialShowDetailedBuildingInfoPanelBody),
    {S::STEP_26_HUD_POINT_CLICK_SHOW_BUILDING_INFO_PANEL, K::OPEN_BUILDING_PANEL},
    Panel(S::STEP_27_SHOWPANEL_UPGRADE_MODULE_INCOME, &M::GetTutorialSelectUpgradeModuleTitle,
          &M::GetTutorialSelectUpgradeModuleBody),
    {S::STEP_28_HUD_POINT_CLICK_UPGRADE_MODULE, K::UPGRADE_MODULE},
    {S::STEP_29_HUD_POINT_CLICK_CLOSE_UPGRADING_PROGESS, K::CLOSE_UPGRADE_PROGRESS},
    Panel(S::STEP_30_SHOWPANEL_BUILD_CAFE, &M::GetTutorialBuildCafeTitle, &M::GetTutorialBuildCafeBody),
    Build(S::STEP_31_HUD_POINT_WORLD_CAFE_SLOT, "BUILD_CAFE_SMALL", G::BGROUP_RESTAURANTSHOP, 1, 7),
    Panel(S::STEP_32_SHOWPANEL_BUILD_SHOP_AND_RESTAURANT, &M::GetTutorialBuildShopAndRestaurantTitle,
          &M::GetTutorialBuildShopAndRestaurantBody),
    Build(S::STEP_33_HUD_POINT_WORLD_SHOP_SLOT, "BUILD_SHOP_TINY", G::BGROUP_RESTAURANTSHOP, 1, 8),
    Build(S::STEP_34_HUD_POINT_WORLD_RESTAURANT_SLOT, "BUILD_RESTAURANT_SIMPLE", G::BGROUP_RESTAURANTSHOP, 2,
          7),
    Panel(S::STEP_98_SHOWPANEL_CONGRATS_GOOD_LUCK, &M::GetTutorialGoodLuckTitle, &M::GetTutorialGoodLuckBody),
    {S::STEP_99_TUTORIAL_FINISHED, K::FINISH},
}};

}  // namespace

// Walks the table from the start and returns a reference into it, valid for the whole run. If two
// rows had the same type, the first would win.
const TowerTutorialStep& TowerTutorialStep::Of(TowerTutorialStepType type) {
    for (const TowerTutorialStep& step : STEPS) {
        if (step.type == type) {
            return step;
        }
    }
    // A step type added to the enum without a row in STEPS ends up here, so the two have to grow
    // together.
    throw TowerError("ERRO - switch nao implementado!! " + std::to_string(static_cast<int>(type)));
}

// Decided by the enumerator's name, so renaming a step can change its behaviour:
// STEP_2_SHOWPANEL_TASK_BUILD_OFFICES is a task panel, STEP_30_SHOWPANEL_BUILD_CAFE is not.
bool TowerTutorialStep::IsTaskPanel() const {
    return kind == TowerTutorialStepKind::PANEL &&
           TowerTutorialStepTypeMethods::GetStringOfType(type).find("_TASK_") != std::string::npos;
}
