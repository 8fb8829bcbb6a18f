/*
 * Builds the layout path of a building group's button from the bar's path and a button name;
 * groups without their own case, BGROUP_NONE included, share the name ButtonOther.
 */
#include "tutorial/TowerTutorialPointTargets.h"

#include <string>

std::string TowerTutorialPointTargets::GroupButton(TowerBuildingGroupType group) {
    using G = TowerBuildingGroupType;
    const char* button = "ButtonOther";
    switch (group) {
        case G::BGROUP_HOTELOFFICE:
            button = "ButtonHotelOffice";
            break;
        case G::BGROUP_RESTAURANTSHOP:
            button = "ButtonRestaurantShop";
            break;
        case G::BGROUP_ELEVATOR:
            button = "ButtonElevator";
            break;
        default:
            break;
    }
    return std::string(BUILDING_GROUP_BAR) + "/" + button;
}
