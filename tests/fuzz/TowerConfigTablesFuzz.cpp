// Feeds arbitrary text to the configuration tables' loader. A set of tables must load or be refused
// with a TowerError naming what is wrong; nothing else may happen, however broken the text.
//
// Input: the seven table texts in the order of TABLES, separated by '\x1e'; a table left out is a
// missing resource.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/TowerError.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerSaveDataFields.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {

constexpr char TABLE_SEPARATOR = '\x1e';
constexpr std::array<std::string_view, 7> TABLES = {
    TowerConfigTextFiles::RESOURCE_TOWER_DEFS,
    TowerConfigTextFiles::RESOURCE_TOWER_INIT_SCRIPT,
    TowerConfigTextFiles::RESOURCE_BUILDING_UNLOCKS,
    TowerConfigTextFiles::RESOURCE_CITY_TOWER_SLOTS,
    TowerConfigTextFiles::RESOURCE_MODULE_TEMPLATES,
    TowerConfigTextFiles::RESOURCE_BUILDING_TEMPLATES,
    TowerConfigTextFiles::RESOURCE_SILLHOUETTE_TEMPLATES,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TowerMemoryResourceStore resources;
    const auto parts = TowerSaveDataFields::Split(input, TABLE_SEPARATOR);
    for (std::size_t i = 0; i < TABLES.size() && i < parts.size(); ++i) {
        resources.Set(std::string(TABLES[i]), std::string(parts[i]));
    }
    TowerMemoryLog log;
    TowerConfigTextFiles config(log);
    try {
        config.LoadAllTextConfigFiles(resources);
    } catch (const TowerError&) {
        return 0;  // refused, as a broken table must be
    }
    // Loaded: every template it holds answers by its code.
    for (const TowerBuildingTemplate& t : config.GetBuildingTemplatesList()) {
        (void)config.GetBuildingTemplate(t.buildingType);
    }
    return 0;
}
