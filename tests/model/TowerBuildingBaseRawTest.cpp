/*
 * Checks what a building derives from its template and module levels, then follows a staircase
 * through a match. The first three tests fill a template by hand, run ComputeDerivedValues on it
 * and construct a building over it directly. They write its fields and call
 * RecalculateAllCachedVars before reading the new results, because the building answers from
 * cached values. The last test leaves the work to the match: its factory places the stairs, its
 * clock finishes them and a frame carries out the delayed deletion.
 */
#include "model/TowerBuildingBaseRaw.h"

#include <gtest/gtest.h>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerModuleTemplate.h"
#include "support/TowerTestGame.h"

namespace {

using L = TowerBuildingLayerType;

// The bonuses are totals up to a level, not steps between levels. With 25 percent per level, the
// entry at index 1 holds 50 percent and a factor of 1.5.
TowerModuleTemplate ModuleWithLevels(TowerModuleBonusType bonus, int levels, int percentPerLevel) {
    TowerModuleTemplate module;
    module.moduleCode = "MOD_TEST";
    module.moduleBonusType = bonus;
    for (int i = 0; i < levels; ++i) {
        TowerModuleLevelTemplate level;
        // Sequence numbers start at 1, while a building's moduleLevelIndexArray holds positions
        // from 0, with -1 for a module not bought.
        level.moduleLevelSeqNum = i + 1;
        level.totalAccumulatedBonusPercent = percentPerLevel * (i + 1);
        level.totalAccumulatedBonusFactor =
            1.0f + static_cast<float>(level.totalAccumulatedBonusPercent) / 100.0f;
        module.moduleLevels.push_back(level);
    }
    return module;
}

}  // namespace

TEST(TowerBuildingBaseRaw, StarLevelsFollowTheModuleLevelsBought) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    struct Case {
        std::vector<int> levelsPerModule;
        std::vector<int> indexes;
        int expectedStars;
    };
    // An index i counts as i + 1 levels and -1 as none, so {2, 2, 2} is 9 levels and {9, 9, 0} is
    // 21. Stars are not a plain share of the total: 3 levels of 4 still give one star, while 21 of
    // 30 give two.
    const Case cases[] = {
        {{}, {}, 0},
        {{2, 2}, {-1, -1}, 0},
        {{2, 2}, {0, -1}, 0},
        {{2, 2}, {0, 0}, 1},
        {{2, 2}, {1, 0}, 1},
        {{2, 2}, {1, 1}, 3},
        {{10, 10, 10}, {2, 2, 2}, 0},  // 9 of 30
        {{10, 10, 10}, {3, 2, 2}, 1},  // 10 of 30
        {{10, 10, 10}, {9, 9, 0}, 2},  // 21 of 30
        {{10, 10, 10}, {9, 9, 9}, 3},
    };
    for (const auto& c : cases) {
        std::vector<TowerModuleTemplate> modules;
        for (const int levels : c.levelsPerModule) {
            modules.push_back(ModuleWithLevels(TowerModuleBonusType::MODBONUS_INCOME, levels, 10));
        }
        TowerBuildingTemplate tmpl;
        tmpl.buildingType = "BUILD_TEST";
        // The template keeps pointers into this vector, so they are taken only after the last
        // push_back; growing the vector could move its elements.
        for (const auto& module : modules) {
            tmpl.moduleTemplates.push_back(&module);
        }
        tmpl.ComputeDerivedValues();
        TowerBuildingBaseRaw b(m, 500, tmpl, {0, 0}, 0.0f, 0);
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            b.moduleLevelIndexArray[i] = c.indexes[i];
        }
        b.RecalculateAllCachedVars();
        EXPECT_EQ(b.currentBuildingStarLevel, c.expectedStars)
            << "case with " << tmpl.maxModuleLevelSum << " levels";
    }
}

TEST(TowerBuildingBaseRaw, ExtraSpaceModuleAddsPeopleAndBonusesReadTheCurrentLevel) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    const TowerModuleTemplate income = ModuleWithLevels(TowerModuleBonusType::MODBONUS_INCOME, 5, 25);
    const TowerModuleTemplate space = ModuleWithLevels(TowerModuleBonusType::MODBONUS_EXTRASPACE, 5, 2);
    TowerBuildingTemplate tmpl;
    tmpl.buildingType = "BUILD_TEST";
    tmpl.maxPeopleInsideBuildingBase = 6;
    tmpl.moduleTemplates = {&income, &space};
    tmpl.ComputeDerivedValues();
    TowerBuildingBaseRaw b(m, 501, tmpl, {0, 0}, 12.5f, 3);
    EXPECT_EQ(b.currentMaxPeopleInsideBuilding, 6);
    EXPECT_EQ(b.GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType::MODBONUS_INCOME), 1.0f);
    EXPECT_EQ(b.GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_DESIRE), 0);
    EXPECT_EQ(b.totalConstructionTimeSecs, 12.5f);
    EXPECT_TRUE(b.IsBuildingOrUpgradingModule());
    // Index 1 is two levels and index 2 is three, which makes the sum of 5 below; the -1 adds
    // nothing. The income total becomes 2 * 25 = 50 percent, a factor of 1.5.
    b.moduleLevelIndexArray = {1, 2, -1};
    b.RecalculateAllCachedVars();
    // The extra-space total is added as a head count, not as a percentage: 2 * 3 = 6 people on top
    // of the base 6.
    EXPECT_EQ(b.currentMaxPeopleInsideBuilding, 6 + 6);
    EXPECT_FLOAT_EQ(b.GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType::MODBONUS_INCOME),
                    1.5f);
    EXPECT_EQ(b.currentModuleLevelsSum, 5);
    EXPECT_EQ(b.ToString(), "TYPE[BUILD_TEST]_ID[501]_POS[[0/0]]");
    EXPECT_FLOAT_EQ(b.GetCachedLastDayRating(), 0.7f) << "no completed report hour yet";
}

TEST(TowerBuildingBaseRaw, QueueAdmissionClosedWhileBuildingOrDeleted) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    TowerBuildingTemplate tmpl;
    tmpl.buildingType = "BUILD_TEST";
    tmpl.innerMechanicsType = TowerBuildingInnerMechanicsType::INNER_OFFICE;
    tmpl.maxPeopleInsideBuildingBase = 4;
    tmpl.ComputeDerivedValues();
    TowerBuildingBaseRaw b(m, 502, tmpl, {0, 0}, 5.0f, 0);
    EXPECT_FALSE(b.CanCharacterJoinQueue()) << "under construction";
    // Writing the field directly does not touch the cached answer, so the building stays closed
    // until RecalculateAllCachedVars runs.
    b.baseConstructionTimeLeftSecs = 0.0f;
    EXPECT_FALSE(b.CanCharacterJoinQueue()) << "the cached answer holds until it is cleared";
    b.RecalculateAllCachedVars();
    EXPECT_TRUE(b.CanCharacterJoinQueue());
    b.SetDeleted(true);
    b.InvalidateCanCharacterJoinQueue();
    EXPECT_FALSE(b.CanCharacterJoinQueue());
}

TEST(TowerBuildingBaseRaw, StairsLifeFromPlacementToDeletion) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    m.StartFloorConstruction(m.GroundFloorIndex(), true);
    t.AdvanceSeconds(2);
    m.StartFloorConstruction(m.GroundFloorIndex() + 1, true);
    t.AdvanceSeconds(3);
    const int g = m.GroundFloorIndex();

    TowerBuildingBaseRaw& stairs =
        m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_STAIRS, {g, 10}, 30.0f);
    // The id is copied now so that the lookup after the deletion needs nothing from the stairs
    // reference.
    const int id = stairs.buildingId;
    for (int floor : {g, g + 1}) {
        EXPECT_EQ(m.GetFloor(floor)->GetBuildingOnTile(L::LAYER_1_STAIRS, 10), &stairs);
        EXPECT_EQ(m.GetFloor(floor)->GetBuildingOnTile(L::LAYER_1_STAIRS, 11), &stairs);
        EXPECT_TRUE(m.GetFloor(floor)->GetVerticalTransportations().empty())
            << "not while under construction";
    }
    // Stops one second short of the 30 second construction time, so the next second tests the
    // exact moment of finishing.
    t.AdvanceSeconds(29);
    EXPECT_TRUE(stairs.IsUnderBaseConstruction());
    t.AdvanceSeconds(1);
    EXPECT_FALSE(stairs.IsUnderBaseConstruction());
    for (int floor : {g, g + 1}) {
        const auto* transports = m.GetAllFloorTransportations(floor);
        ASSERT_NE(transports, nullptr);
        ASSERT_EQ(transports->size(), 1u) << "floor " << floor;
        // Both floors carry the same record: its base is the lower floor, people enter there on
        // tile 10 and arrive above on tile 11.
        const auto& v = transports->front();
        EXPECT_EQ(v.refBuildingRaw, &stairs);
        EXPECT_EQ(v.baseFloorIndex, g);
        EXPECT_EQ(v.reachableFloorIndexes, (std::vector<int>{g, g + 1}));
        EXPECT_EQ(v.lowerFloorEntranceTilePos, 10);
        EXPECT_EQ(v.upperFloorEntranceTilePos, 11);
        EXPECT_EQ(v.verticalType, TowerVerticalTransportationType::VERT_STAIRS);
    }
    EXPECT_EQ(m.GetAllFloorTransportations(g + 2), nullptr) << "a floor not built has none";

    // This call only requests the deletion. The following frame removes the building, its tiles on
    // both floors and its transport records.
    m.DeleteConstructionDelayed(stairs);
    t.Frame();
    EXPECT_EQ(m.GetBuildingById(id), nullptr);
    for (int floor : {g, g + 1}) {
        EXPECT_EQ(m.GetFloor(floor)->GetBuildingOnTile(L::LAYER_1_STAIRS, 10), nullptr);
        EXPECT_EQ(m.GetFloor(floor)->GetBuildingOnTile(L::LAYER_1_STAIRS, 11), nullptr);
        EXPECT_TRUE(m.GetFloor(floor)->GetVerticalTransportations().empty());
    }
}
