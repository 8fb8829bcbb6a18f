#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "base/TowerConstants.h"
#include "data/TowerConfigTextFiles.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {

std::filesystem::path FixtureConfigFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "config";
}

}  // namespace

// The small tower set the headless simulator runs on must stay loadable and coherent.
TEST(TowerConfigFixtureFiles, LoadFromTheFolderStore) {
    TowerFolderResourceStore store({FixtureConfigFolder()});
    TowerMemoryLog log;
    TowerConfigTextFiles config(log);
    ASSERT_NO_THROW(config.LoadAllTextConfigFiles(store));
    EXPECT_TRUE(log.lines.empty());

    ASSERT_EQ(config.GetTowerDefs().size(), 2u);
    const TowerTowerDefsRaw& first = config.GetTowerDef(1);
    EXPECT_EQ(first.towerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_FALSE(first.initilizationLines.empty());
    EXPECT_EQ(first.initilizationLines.front().floorIndex, first.indexOfGroundFloor);

    // Each slot opens its own tower, and the slot of a tower matches its definition.
    for (const TowerTowerSlot slot : {TowerTowerSlot::TOWER_01, TowerTowerSlot::TOWER_02}) {
        const auto& info = config.GetTowerSlotInfo(slot);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(config.GetTowerDef(info->towerTemplateId).towerSlot, slot);
    }

    // Every building is one the game knows by name, and the markers the match creates itself exist.
    for (const TowerBuildingTemplate& building : config.GetBuildingTemplatesList()) {
        SCOPED_TRACE(building.buildingType);
        EXPECT_NE(std::find(std::begin(TowerConstants::ALL_NAMED_BUILDING_CODES),
                            std::end(TowerConstants::ALL_NAMED_BUILDING_CODES), building.buildingType),
                  std::end(TowerConstants::ALL_NAMED_BUILDING_CODES));
        EXPECT_LE(building.moduleTemplates.size(), 3u);
    }
    for (const std::string_view code :
         {TowerConstants::BUILD_PLACEHOLDER_TILE, TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION,
          TowerConstants::BUILD_GROUND_LOBBY, TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL}) {
        EXPECT_NO_THROW(config.GetBuildingTemplate(code)) << code;
    }
    EXPECT_EQ(&config.GetBuildingTemplate("BUILD_CAFE"), &config.GetBuildingTemplate("BUILD_CAFE_MEDIUM"));
    EXPECT_FALSE(config.GetAllSillhouetteTemplatesForKey("BUILD_OFFICE_SMALL", 1).empty());
    // Module upgrades stay within the levels a building can reach.
    for (const TowerModuleTemplate& module : config.GetModuleTemplatesList()) {
        EXPECT_LE(module.moduleLevels.size(),
                  static_cast<std::size_t>(TowerConstants::MAX_MODULE_LEVEL_INDEX))
            << module.moduleCode;
    }
}
