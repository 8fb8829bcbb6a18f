#pragma once

// Writes the loaded language's names into the configuration: every building template's name and
// description and its modules' names, from the "BUILDNAME_", "BUILDDESC_" and "MODNAME_" entries.
// Descriptions may name a few numbers of the game, replaced as plain text wherever they appear:
// NUM_PEOPLE (the building's people inside), RPPPGH_VALUE (its revenue per person per simulated hour),
// EXPRESS_FLOORS (the express elevator's floor step), ELEV_REG_PAX, ELEV_LARGE_PAX and ELEV_EXPRESS_PAX
// (the people a car of the regular, the large and the express elevator holds).

#include <string>
#include <string_view>

class TowerBuildingTemplate;
class TowerConfigTextFiles;
class TowerLanguageTexts;

class TowerBuildingTemplateStrings {
  public:
    // A missing key raises TowerConfigError "BUILDDESC Key not found: {0}", "BUILDNAME Key not found: {0}"
    // or "MODNAME Key not found: {0}" (the whole key), naming the resource.
    static void LoadBuildingTemplateStrings(TowerConfigTextFiles& config, const TowerLanguageTexts& texts,
                                            std::string_view resourceName);
    static std::string FillDescription(std::string_view rawDescription, const TowerBuildingTemplate& building,
                                       int expressElevatorCarCapacity);
    // What a car of the express elevator holds: the large capacity when its template is two tiles wide,
    // as the elevator itself decides.
    static int GetExpressElevatorCarCapacity(const TowerConfigTextFiles& config);
};
