#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnums.h"
#include "data/TowerBuildingSillhouetteTemplateRaw.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerModuleTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "data/TowerTowerSlotInfoRaw.h"

class ITowerDebugLog;
class ITowerResourceStore;
class TowerConfigTextRecord;

// The static game data of the seven configuration text resources: tower definitions with their
// initialization scripts and unlock rules, the cities' tower slots, module templates with their
// generated levels, building templates and building silhouettes. The game manager owns one, loads it
// first at start-up and hands it out by reference; after loading it is read-only, except for the
// names the translation manager fills in and the silhouette lists built on request.
class TowerConfigTextFiles {
  public:
    // The resource names, in loading order.
    static constexpr std::string_view RESOURCE_TOWER_DEFS = "tower_template_defs";
    static constexpr std::string_view RESOURCE_TOWER_INIT_SCRIPT = "tower_init_script";
    static constexpr std::string_view RESOURCE_BUILDING_UNLOCKS = "building_unlock_per_tower";
    static constexpr std::string_view RESOURCE_CITY_TOWER_SLOTS = "city_tower_slot";
    static constexpr std::string_view RESOURCE_MODULE_TEMPLATES = "modules_templates";
    static constexpr std::string_view RESOURCE_BUILDING_TEMPLATES = "buildings_base";
    static constexpr std::string_view RESOURCE_SILLHOUETTE_TEMPLATES = "sillhouettes_templates";

    // isFastConstructionSwitchOn is the development switch that gives every building a 5 s construction;
    // release builds ignore it.
    explicit TowerConfigTextFiles(ITowerDebugLog& debugLog, bool fastConstructionSwitch = false);
    TowerConfigTextFiles(const TowerConfigTextFiles&) = delete;
    TowerConfigTextFiles& operator=(const TowerConfigTextFiles&) = delete;

    // Reads every resource once; later calls return at once. A missing resource or a bad line raises
    // TowerConfigError (its message, and where) and leaves nothing loaded (a later call may try again).
    void LoadAllTextConfigFiles(ITowerResourceStore& resources);
    bool IsInitialized() const { return isInitialized; }

    // Lookups; an unknown key raises TowerError ("Building not found in TXT: {0}" and the like).
    // "BUILD_CAFE" is the older code of "BUILD_CAFE_MEDIUM" and finds the same template.
    const TowerBuildingTemplate& GetBuildingTemplate(std::string_view code) const;
    bool HasBuildingTemplate(std::string_view code) const;
    // "BUILD_CAFE" for "BUILD_CAFE_MEDIUM"; nothing for every other code.
    static std::optional<std::string_view> GetOldBuildingName(std::string_view code);
    const TowerModuleTemplate& GetModuleTemplate(std::string_view code) const;
    const TowerTowerDefsRaw& GetTowerDef(int towerId) const;
    // Empty when no line defined the slot.
    const std::optional<TowerTowerSlotInfoRaw>& GetTowerSlotInfo(TowerTowerSlot slot) const;

    // Building codes in file order.
    std::vector<std::string> GetAllBuildingTypesWithGoal(TowerCharacterObjectiveType objectiveType) const;
    std::vector<std::string> GetAllBuildingTypesOfGroup(TowerBuildingGroupType group) const;

    // The silhouettes of one building code and star level, by slot index. Built on the first request
    // for the key; every later request returns the same list.
    const std::vector<TowerBuildingSillhouetteTemplateRaw>& GetAllSillhouetteTemplatesForKey(
        std::string_view code, int starLevel) const;

    // Module upgrade sequences, level 1 first; a level outside the table raises TowerError.
    static double GetModuleSeqAPrice(int level);
    static double GetModuleSeqS1Price(int level);
    static float GetModuleSeqATime(int level);
    static float GetModuleSeqS1Time(int level);

    // The loaded tables, for listings and content checks.
    const std::map<int, TowerTowerDefsRaw>& GetTowerDefs() const { return towerDefsCache; }
    const std::deque<TowerModuleTemplate>& GetModuleTemplatesList() const { return moduleTemplatesList; }
    const std::deque<TowerBuildingTemplate>& GetBuildingTemplatesList() const {
        return buildingTemplatesList;
    }
    // Sorted by building code, star level, then slot index.
    const std::vector<TowerBuildingSillhouetteTemplateRaw>& GetSillhouetteTemplatesList() const {
        return sillhouetteTemplatesList;
    }

    // For the translation manager, which writes building names, descriptions and module names once
    // after loading.
    std::deque<TowerBuildingTemplate>& GetBuildingTemplatesListForTextUpdate() {
        return buildingTemplatesList;
    }
    TowerModuleTemplate& GetModuleTemplateForTextUpdate(std::string_view code);

  private:
    using SillhouetteKey = std::pair<std::string, int>;

    // A building code named by a script or unlock line, checked once the buildings are loaded.
    struct BuildingCodeReference {
        std::string_view resourceName;
        int lineIndex = 0;
        std::string_view fieldName;
        std::string_view messageStart;
        std::string code;
    };

    void LoadTowerDefs(std::string_view text);
    void LoadTowerInitScripts(std::string_view text);
    void LoadBuildingUnlocks(std::string_view text);
    void LoadCityTowerSlots(std::string_view text);
    void LoadModuleTemplates(std::string_view text);
    void CalculateModulesAccumulatedBonus();
    void LoadBuildingTemplates(std::string_view text);
    void LoadSillhouetteTemplates(std::string_view text);
    void ValidateDataLoadedLinks() const;
    void ClearTables();
    void ClearLoadingLineIndexes();

    TowerTowerDefsRaw& GetTowerDefForLine(const TowerConfigTextRecord& record, int towerId);

    ITowerDebugLog& log;
    bool isFastConstructionSwitchOn;
    bool isInitialized = false;

    std::map<int, TowerTowerDefsRaw> towerDefsCache;
    std::array<std::optional<TowerTowerSlotInfoRaw>, TowerConstants::CITY_TOWER_SLOT_DATA_SIZE>
        cityTowerSlotData;
    // The lists own the templates (a deque keeps them in place as it grows); the maps point into them.
    std::map<std::string, TowerModuleTemplate*, std::less<>> moduleTemplatesCache;
    std::deque<TowerModuleTemplate> moduleTemplatesList;
    std::map<std::string, TowerBuildingTemplate*, std::less<>> buildingTemplatesCache;
    std::deque<TowerBuildingTemplate> buildingTemplatesList;
    std::vector<TowerBuildingSillhouetteTemplateRaw> sillhouetteTemplatesList;
    // Filled on request by a const lookup; the game reads it from the main thread only.
    mutable std::map<SillhouetteKey, std::vector<TowerBuildingSillhouetteTemplateRaw>>
        sillhouetteTemplatesCache;

    // Kept only while loading, so the checks that run after a file is read can still name the line.
    std::vector<BuildingCodeReference> buildingCodeReferences;
    // The line of each entry of moduleTemplatesList.
    std::vector<int> moduleTemplateLineIndexes;
};
