/*
 * Puts the chosen language's texts into building and module templates that are already loaded.
 * LoadBuildingTemplateStrings walks the building list, looks each text up by a key made of a
 * prefix and a code, and passes descriptions through FillDescription to put the numbers in. The
 * templates are changed in place inside the configuration, so that must be loaded before the call.
 * A missing key ends the walk with an exception, and the templates handled before it keep their
 * new texts.
 */
#include "data/TowerBuildingTemplateStrings.h"

#include "base/TowerConstants.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTextFiles.h"
#include "text/TowerLanguageTexts.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"

namespace {

// Builds the key as prefix, underscore and code, so "MODNAME" with code "X1" looks up
// "MODNAME_X1". The reference returned points at the string Find located, so it is no longer lived
// than that string.
const std::string& Required(const TowerLanguageTexts& texts, std::string_view prefix, std::string_view code,
                            std::string_view resourceName) {
    const std::string key = std::string(prefix) + "_" + std::string(code);
    const std::string* text = texts.Find(key);
    if (text == nullptr) {
        throw TowerConfigError(std::string(prefix) + " Key not found: " + key, std::string(resourceName));
    }
    return *text;
}

}  // namespace

void TowerBuildingTemplateStrings::LoadBuildingTemplateStrings(TowerConfigTextFiles& config,
                                                               const TowerLanguageTexts& texts,
                                                               std::string_view resourceName) {
    // Worked out once before the loop, since it depends on the express elevator's template and not
    // on the building being described.
    const int expressCapacity = GetExpressElevatorCarCapacity(config);
    for (TowerBuildingTemplate& building : config.GetBuildingTemplatesListForTextUpdate()) {
        building.buildingDescription = FillDescription(
            Required(texts, "BUILDDESC", building.buildingType, resourceName), building, expressCapacity);
        building.buildingName = Required(texts, "BUILDNAME", building.buildingType, resourceName);
        for (const TowerModuleTemplate* module : building.moduleTemplates) {
            // Buildings hold their modules through const pointers, so the writable template is
            // fetched by its code. A module used by several buildings is written once for each of
            // them, with the same text.
            config.GetModuleTemplateForTextUpdate(module->moduleCode).moduleName =
                Required(texts, "MODNAME", module->moduleCode, resourceName);
        }
    }
}

std::string TowerBuildingTemplateStrings::FillDescription(std::string_view rawDescription,
                                                          const TowerBuildingTemplate& building,
                                                          int expressElevatorCarCapacity) {
    const auto number = [](long long value) { return TowerNumberText::IntegerText(value); };
    std::string text(rawDescription);
    // Each pass works on the result of the one before. The inserted texts are plain numbers, so
    // they cannot bring in another placeholder.
    text = TowerTextTemplate::ReplaceAll(text, "NUM_PEOPLE", number(building.maxPeopleInsideBuildingBase));
    text =
        TowerTextTemplate::ReplaceAll(text, "RPPPGH_VALUE", number(building.baseRevenuePerPersonPerSimHour));
    text = TowerTextTemplate::ReplaceAll(text, "EXPRESS_FLOORS",
                                         number(TowerConstants::EXPRESS_ELEVATOR_REACHABLE_FLOOR_STEP));
    text = TowerTextTemplate::ReplaceAll(text, "ELEV_REG_PAX",
                                         number(TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_SMALL));
    text = TowerTextTemplate::ReplaceAll(text, "ELEV_LARGE_PAX",
                                         number(TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_LARGE));
    return TowerTextTemplate::ReplaceAll(text, "ELEV_EXPRESS_PAX", number(expressElevatorCarCapacity));
}

int TowerBuildingTemplateStrings::GetExpressElevatorCarCapacity(const TowerConfigTextFiles& config) {
    // The presence test must come first, because GetBuildingTemplate throws for an unknown code. A
    // configuration without an express elevator gets the small capacity.
    const bool isLarge = config.HasBuildingTemplate(TowerConstants::BUILD_ELEVATOR_EXPRESS) &&
                         config.GetBuildingTemplate(TowerConstants::BUILD_ELEVATOR_EXPRESS).tilesWidth == 2;
    return isLarge ? TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_LARGE
                   : TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_SMALL;
}
