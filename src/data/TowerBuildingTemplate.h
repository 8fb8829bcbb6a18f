#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnums.h"
#include "data/TowerBuildingDrawModuleType.h"
#include "data/TowerModuleTemplate.h"

// One building type. Module templates are owned by the configuration loader, which outlives every template.
class TowerBuildingTemplate {
  public:
    std::string buildingType;  // code, e.g. "BUILD_OFFICE_SMALL"
    // Numeric key of the code for fast membership tests: the template's position in file order.
    int buildingTypeInt = 0;
    int tilesWidth = 1;
    int tilesHeight = 1;
    double constructionPrice = 0.0;
    float constructionTimeSeconds = 0.0f;
    std::string buildingName;         // filled by the translation manager
    std::string buildingDescription;  // filled by the translation manager
    bool isBuildableByPlayer = false;
    std::vector<const TowerModuleTemplate*> moduleTemplates;  // slots 1, 2, 3 in order, empty slots skipped
    int spriteWidth = 0;
    std::string spriteCodeBase;
    TowerBuildingLocationRestrictionType locationRestrictionType =
        TowerBuildingLocationRestrictionType::ANYWHERE;
    int maxBuildingCount = 0;
    TowerBuildingInnerMechanicsType innerMechanicsType = TowerBuildingInnerMechanicsType::INNER_NONE;
    TowerBuildingLayerType buildingLayer = TowerBuildingLayerType::LAYER_0_BUILDINGS;
    TowerBuildingDrawModuleType drawModuleType = TowerBuildingDrawModuleType::DRAW_STATIC;
    int maxModuleLevelSum = 0;  // level templates over all modules
    int maxPeopleInsideBuildingBase = 0;
    int baseMaxCharsOnQueue = TowerConstants::BUILDING_BASE_MAX_CHARS_ON_QUEUE;
    std::optional<TowerVerticalTransportationType> verticalType;
    TowerBuildingClickMode clickMode = TowerBuildingClickMode::CLICK_NONE;
    TowerBuildingGroupType buildingGroup = TowerBuildingGroupType::BGROUP_NONE;
    TowerBuildingNoiseLevel noiseLevel = TowerBuildingNoiseLevel::NOISE_NONE;
    bool blockStairs = false;
    int baseRevenuePerPersonPerSimHour = 0;
    int buildingFullFillIndex = 0;
    bool hasReporting = false;                                      // whether the building gets report data
    std::optional<TowerCharacterObjectiveType> associatedGoalType;  // the visitor objective it serves

    bool IsElevatorShaft() const;
    // The elevator types the player picks (their floors are shafts).
    bool IsElevatorBase() const;
    // An elevator or one of its shafts: sold floor by floor or whole, never as a building.
    bool IsElevatorPart() const;
    // The pieces the tower lays by itself on empty tiles (placeholders, lobby, floors being built): the
    // player neither builds, cancels, sells nor saves them.
    bool IsTilePiece() const { return IsTilePieceCode(buildingType); }
    static bool IsTilePieceCode(std::string_view code);
    // An empty tile piece, which a new building takes the place of.
    bool IsFreeTilePiece() const { return IsFreeTilePieceCode(buildingType); }
    static bool IsFreeTilePieceCode(std::string_view code);
    int GetMaxModuleLevelSum() const { return maxModuleLevelSum; }
    double GetTemplateBaseRevenuePerPersonPerMinute() const;

    // Sets the values that follow from the others: maxModuleLevelSum and hasReporting.
    void ComputeDerivedValues();
};
