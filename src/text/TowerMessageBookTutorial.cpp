/*
 * Gives the tutorial texts, a title and a body for each step, as further functions of
 * TowerMessageBook. Each one looks up the row whose id equals its own name, in the current
 * language, and copies it out unfilled. The steps are neither ordered nor tracked here; the caller
 * picks the function for the step it shows.
 */
#include "text/TowerMessageBook.h"

// No values are filled in: a "{0}" written into a tutorial row would reach the caller as it
// stands.
std::string TowerMessageBook::GetTutorialWelcomeTitle() const {
    return std::string(Text("GetTutorialWelcomeTitle"));
}
// Title and body are separate lookups, so a language change between the two calls would give them
// in different languages.
std::string TowerMessageBook::GetTutorialWelcomeBody() const {
    return std::string(Text("GetTutorialWelcomeBody"));
}
std::string TowerMessageBook::GetTutorialBuildOfficesTitle() const {
    return std::string(Text("GetTutorialBuildOfficesTitle"));
}
std::string TowerMessageBook::GetTutorialBuildOfficesBody() const {
    return std::string(Text("GetTutorialBuildOfficesBody"));
}
std::string TowerMessageBook::GetTutorialBuildHotelsTitle() const {
    return std::string(Text("GetTutorialBuildHotelsTitle"));
}
std::string TowerMessageBook::GetTutorialBuildHotelsBody() const {
    return std::string(Text("GetTutorialBuildHotelsBody"));
}
std::string TowerMessageBook::GetTutorialBuildElevatorTitle() const {
    return std::string(Text("GetTutorialBuildElevatorTitle"));
}
std::string TowerMessageBook::GetTutorialBuildElevatorBody() const {
    return std::string(Text("GetTutorialBuildElevatorBody"));
}
// The id keeps the short form "ElevShaft"; ids are compared letter by letter, so the spelling must
// match the row exactly.
std::string TowerMessageBook::GetTutorialBuildElevShaftTitle() const {
    return std::string(Text("GetTutorialBuildElevShaftTitle"));
}
std::string TowerMessageBook::GetTutorialBuildElevShaftBody() const {
    return std::string(Text("GetTutorialBuildElevShaftBody"));
}
std::string TowerMessageBook::GetTutorialExpandFloorTitle() const {
    return std::string(Text("GetTutorialExpandFloorTitle"));
}
std::string TowerMessageBook::GetTutorialExpandFloorBody() const {
    return std::string(Text("GetTutorialExpandFloorBody"));
}
std::string TowerMessageBook::GetTutorialShowDetailedBuildingInfoPanelTitle() const {
    return std::string(Text("GetTutorialShowDetailedBuildingInfoPanelTitle"));
}
std::string TowerMessageBook::GetTutorialShowDetailedBuildingInfoPanelBody() const {
    return std::string(Text("GetTutorialShowDetailedBuildingInfoPanelBody"));
}
std::string TowerMessageBook::GetTutorialSelectUpgradeModuleTitle() const {
    return std::string(Text("GetTutorialSelectUpgradeModuleTitle"));
}
std::string TowerMessageBook::GetTutorialSelectUpgradeModuleBody() const {
    return std::string(Text("GetTutorialSelectUpgradeModuleBody"));
}
std::string TowerMessageBook::GetTutorialBuildCafeTitle() const {
    return std::string(Text("GetTutorialBuildCafeTitle"));
}
std::string TowerMessageBook::GetTutorialBuildCafeBody() const {
    return std::string(Text("GetTutorialBuildCafeBody"));
}
std::string TowerMessageBook::GetTutorialBuildShopAndRestaurantTitle() const {
    return std::string(Text("GetTutorialBuildShopAndRestaurantTitle"));
}
std::string TowerMessageBook::GetTutorialBuildShopAndRestaurantBody() const {
    return std::string(Text("GetTutorialBuildShopAndRestaurantBody"));
}
std::string TowerMessageBook::GetTutorialClickOfficeShowBottomInfoTitle() const {
    return std::string(Text("GetTutorialClickOfficeShowBottomInfoTitle"));
}
std::string TowerMessageBook::GetTutorialClickOfficeShowBottomInfoBody() const {
    return std::string(Text("GetTutorialClickOfficeShowBottomInfoBody"));
}
// A missing row throws TowerError when the function is called, not at start, so the functions of a
// new step have to be called once to show that their rows exist.
std::string TowerMessageBook::GetTutorialGoodLuckTitle() const {
    return std::string(Text("GetTutorialGoodLuckTitle"));
}
std::string TowerMessageBook::GetTutorialGoodLuckBody() const {
    return std::string(Text("GetTutorialGoodLuckBody"));
}
