/*
 * Answers what kind of building a template describes and computes the values that follow from its
 * other fields. Shafts are known by their type code, other elevator parts by their inner
 * mechanics, and the tile piece tests work on the code alone, so they need no template.
 */
#include "data/TowerBuildingTemplate.h"

bool TowerBuildingTemplate::IsElevatorShaft() const {
    return buildingType == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
           buildingType == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE;
}

bool TowerBuildingTemplate::IsElevatorBase() const {
    return innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR && !IsElevatorShaft();
}

bool TowerBuildingTemplate::IsElevatorPart() const {
    return innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR || IsElevatorShaft();
}

bool TowerBuildingTemplate::IsTilePieceCode(std::string_view code) {
    return IsFreeTilePieceCode(code) || code == TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION;
}

bool TowerBuildingTemplate::IsFreeTilePieceCode(std::string_view code) {
    return code == TowerConstants::BUILD_PLACEHOLDER_TILE || code == TowerConstants::BUILD_GROUND_LOBBY;
}

double TowerBuildingTemplate::GetTemplateBaseRevenuePerPersonPerMinute() const {
    return baseRevenuePerPersonPerSimHour * TowerConstants::RATIO_REAL_MINUTE_FRACTION_OF_SIM_HOUR;
}

// Has to run after the modules and the inner mechanics are set, and again if they change. The sum
// restarts at zero, so a repeat call does not add up twice: modules with 3 and 2 levels give 5
// each time.
void TowerBuildingTemplate::ComputeDerivedValues() {
    maxModuleLevelSum = 0;
    for (const TowerModuleTemplate* module : moduleTemplates) {
        maxModuleLevelSum += static_cast<int>(module->moduleLevels.size());
    }
    hasReporting = innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_NONE &&
                   innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_STAIRS &&
                   innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_CAR_RAMP;
}
