// Checks the configuration shipped in assets/config: it must load, and it must hold what the game's
// rules take for granted (every named building, a tower per slot, starting pieces that fit).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerConfigTextFiles.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {

// tests/data/<this file> -> repository root.
std::filesystem::path ShippedConfigFolder() {
    // __FILE__ is the path the compiler was given. The three parent_path calls drop the file name,
    // then data, then tests. If that path is relative, it resolves against the directory the test
    // runs in.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "config";
}

// Loads the configuration once and shares it between the tests of this suite, which read it
// through the const Config(). No test may depend on another having changed it.
class TowerShippedContentTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once, before the first test of the suite. The log comes first because
    // the configuration is constructed with a reference to it.
    static void SetUpTestSuite() {
        log = new TowerMemoryLog();
        config = new TowerConfigTextFiles(*log);
        TowerFolderResourceStore store({ShippedConfigFolder()});
        // A load error is kept as text instead of leaving this function, so that SetUp can report
        // the reason for each test that needs the configuration.
        try {
            config->LoadAllTextConfigFiles(store);
        } catch (const std::exception& error) {
            loadError = error.what();
        }
    }
    // Reverse order of creation: the configuration was given a reference to the log, so it goes
    // first.
    static void TearDownTestSuite() {
        delete config;
        delete log;
        config = nullptr;
        log = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use Config()
    // without asking whether loading worked.
    void SetUp() override {
        ASSERT_TRUE(config->IsInitialized()) << "shipped config failed to load: " << loadError;
    }

    static const TowerConfigTextFiles& Config() { return *config; }

    static TowerMemoryLog* log;
    static TowerConfigTextFiles* config;
    static std::string loadError;
};

// The class only declares its static members; these are their definitions. The pointers stay null
// until SetUpTestSuite runs.
TowerMemoryLog* TowerShippedContentTest::log = nullptr;
TowerConfigTextFiles* TowerShippedContentTest::config = nullptr;
std::string TowerShippedContentTest::loadError;

// Elevators and their shafts share INNER_ELEVATOR, so both count. A car ramp has a mechanics type
// of its own and does not count, which keeps it off the ground floor in the script test below.
bool IsVerticalTransport(const TowerBuildingTemplate& building) {
    return building.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_STAIRS ||
           building.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
}

// Stairs stand in front of rooms, but not of rooms that block them, nor of a taller room that starts
// on or below the stairs' bottom floor.
bool StairsConflict(const TowerBuildingTemplate& placed, int placedBottom,
                    const TowerBuildingTemplate& existing, int existingBottom) {
    // Expects one building from the room layer and one from the stairs layer, in either order; the
    // caller ensures this by looking up the opposite layer. From here on it no longer matters
    // which of them was placed later.
    const bool placedIsRoom = placed.buildingLayer == TowerBuildingLayerType::LAYER_0_BUILDINGS;
    const TowerBuildingTemplate& room = placedIsRoom ? placed : existing;
    const int roomBottom = placedIsRoom ? placedBottom : existingBottom;
    const int stairsBottom = placedIsRoom ? existingBottom : placedBottom;
    // Example: a room two floors high with its bottom on floor 5 conflicts with stairs starting on
    // floor 5 or 6. Stairs starting on floor 4 reach floor 5 too, but 4 >= 5 is false, so they may
    // overlap it unless the room blocks stairs. For a room one floor high, blockStairs alone
    // decides.
    return room.blockStairs || (room.tilesHeight > 1 && stairsBottom >= roomBottom);
}

}  // namespace

// Does not use the fixture, so it still runs when the configuration fails to load and can name the
// resource that is absent.
TEST(TowerShippedContentFilesTest, EverySevenResourcesExistAsTextFiles) {
    TowerFolderResourceStore store({ShippedConfigFolder()});
    for (const std::string_view name :
         {TowerConfigTextFiles::RESOURCE_TOWER_DEFS, TowerConfigTextFiles::RESOURCE_TOWER_INIT_SCRIPT,
          TowerConfigTextFiles::RESOURCE_BUILDING_UNLOCKS, TowerConfigTextFiles::RESOURCE_CITY_TOWER_SLOTS,
          TowerConfigTextFiles::RESOURCE_MODULE_TEMPLATES, TowerConfigTextFiles::RESOURCE_BUILDING_TEMPLATES,
          TowerConfigTextFiles::RESOURCE_SILLHOUETTE_TEMPLATES}) {
        EXPECT_TRUE(store.LoadText(name).has_value()) << name;
    }
}

TEST_F(TowerShippedContentTest, LoadsAndPassesLinkValidation) {
    // SetUp has already required an initialized configuration; an empty text here adds that
    // loading threw no standard exception.
    EXPECT_EQ(loadError, "");
    EXPECT_FALSE(Config().GetModuleTemplatesList().empty());
    EXPECT_FALSE(Config().GetSillhouetteTemplatesList().empty());
    for (const TowerModuleTemplate& module : Config().GetModuleTemplatesList()) {
        // Upgrades stop at the highest level index, so further levels could never be bought.
        EXPECT_LE(static_cast<int>(module.moduleLevels.size()), TowerConstants::MAX_MODULE_LEVEL_INDEX + 1)
            << module.moduleCode;
    }
}

TEST_F(TowerShippedContentTest, EveryBuildingCodeTheLogicNamesHasATemplate) {
    for (const std::string_view code : TowerConstants::ALL_NAMED_BUILDING_CODES) {
        // Lookup and comparison share one block, so a lookup that throws counts as a failure for
        // this code and the loop goes on with the next one.
        EXPECT_NO_THROW({
            const TowerBuildingTemplate& building = Config().GetBuildingTemplate(code);
            EXPECT_EQ(building.buildingType, code);
        }) << code;
    }
}

// The rules read these shapes from the templates without checking them.
TEST_F(TowerShippedContentTest, TemplatesHaveTheShapesTheRulesRelyOn) {
    for (const std::string_view marker :
         {TowerConstants::BUILD_PLACEHOLDER_TILE, TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION,
          TowerConstants::BUILD_GROUND_LOBBY}) {
        const TowerBuildingTemplate& piece = Config().GetBuildingTemplate(marker);
        // Elevator adjacency looks at touchable buildings only, so tile pieces must not react to touches.
        EXPECT_EQ(piece.clickMode, TowerBuildingClickMode::CLICK_NONE) << marker;
        EXPECT_EQ(piece.tilesWidth, 1) << marker;
        EXPECT_EQ(piece.tilesHeight, 1) << marker;
        EXPECT_EQ(piece.buildingLayer, TowerBuildingLayerType::LAYER_0_BUILDINGS) << marker;
        EXPECT_FALSE(piece.isBuildableByPlayer) << marker;
    }
    for (const std::string_view stairs : {TowerConstants::BUILD_STAIRS, TowerConstants::BUILD_ESCALATOR}) {
        const TowerBuildingTemplate& building = Config().GetBuildingTemplate(stairs);
        // Entered on the bottom floor and left one tile further right on the floor above.
        EXPECT_EQ(building.tilesWidth, 2) << stairs;
        EXPECT_EQ(building.tilesHeight, 2) << stairs;
        EXPECT_EQ(building.buildingLayer, TowerBuildingLayerType::LAYER_1_STAIRS) << stairs;
        EXPECT_EQ(building.innerMechanicsType, TowerBuildingInnerMechanicsType::INNER_STAIRS) << stairs;
    }
    // Pairs an elevator type with the shaft piece it is made of. The loop below checks both sides
    // together, since their widths have to agree.
    const std::map<std::string_view, std::string_view> shaftOfElevator = {
        {TowerConstants::BUILD_ELEVATOR_REGULAR, TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL},
        {TowerConstants::BUILD_ELEVATOR_EXPRESS, TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE},
    };
    for (const auto& [elevatorCode, shaftCode] : shaftOfElevator) {
        const TowerBuildingTemplate& elevator = Config().GetBuildingTemplate(elevatorCode);
        const TowerBuildingTemplate& shaft = Config().GetBuildingTemplate(shaftCode);
        // A new elevator always builds three floors of shafts, as wide as the elevator.
        EXPECT_EQ(elevator.tilesHeight, 3) << elevatorCode;
        EXPECT_EQ(elevator.innerMechanicsType, TowerBuildingInnerMechanicsType::INNER_ELEVATOR)
            << elevatorCode;
        EXPECT_EQ(shaft.tilesHeight, 1) << shaftCode;
        EXPECT_EQ(shaft.tilesWidth, elevator.tilesWidth) << shaftCode;
        // Compares two yes/no answers, so it fails both for a large shaft that is not two tiles
        // wide and for a small shaft that is. The script test below relies on this when it picks
        // the shaft code from the elevator's width.
        EXPECT_EQ(shaft.tilesWidth == 2, shaftCode == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE)
            << shaftCode;
        EXPECT_EQ(shaft.innerMechanicsType, TowerBuildingInnerMechanicsType::INNER_ELEVATOR) << shaftCode;
        EXPECT_EQ(shaft.verticalType, TowerVerticalTransportationType::VERT_ELEV_SHAFT) << shaftCode;
        EXPECT_EQ(shaft.maxPeopleInsideBuildingBase, 0) << shaftCode;
        // The reverse of the rule for tile pieces above: a shaft must react to touches, or
        // elevator adjacency would not find it.
        EXPECT_NE(shaft.clickMode, TowerBuildingClickMode::CLICK_NONE) << shaftCode;
    }
    EXPECT_EQ(Config().GetBuildingTemplate(TowerConstants::BUILD_ELEVATOR_EXPRESS).verticalType,
              TowerVerticalTransportationType::VERT_EXPRESS_ELEVATOR);
    // A ramp joins its floor with the one above; one floor high it would reach nothing.
    const TowerBuildingTemplate& ramp = Config().GetBuildingTemplate(TowerConstants::BUILD_CAR_RAMP);
    EXPECT_EQ(ramp.tilesHeight, 2);
    EXPECT_EQ(ramp.innerMechanicsType, TowerBuildingInnerMechanicsType::INNER_CAR_RAMP);
    EXPECT_EQ(ramp.locationRestrictionType, TowerBuildingLocationRestrictionType::ONLY_UNDERGROUND);
    for (const TowerBuildingTemplate& building : Config().GetBuildingTemplatesList()) {
        // A count of 0 would forbid the building altogether.
        EXPECT_NE(building.maxBuildingCount, 0) << building.buildingType;
    }
}

TEST_F(TowerShippedContentTest, EverySlotHasATowerAndTheChainRunsFromTheFirstToTheLastSlot) {
    const auto& slots = TowerTowerSlotMethods::enumTypesArray();
    // Fatal, because the city numbers below are worked out from the position in a list of twelve.
    ASSERT_EQ(slots.size(), 12u);
    std::set<int> usedTowerIds;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TowerTowerSlot slot = slots[i];
        const std::string& name = TowerTowerSlotMethods::GetStringOfType(slot);
        const auto& info = Config().GetTowerSlotInfo(slot);
        ASSERT_TRUE(info.has_value()) << name;
        EXPECT_EQ(info->towerSlot, slot) << name;
        // Four slots in a row share a city: indexes 0 to 3 give city 1, 4 to 7 give city 2 and 8
        // to 11 give city 3.
        EXPECT_EQ(info->cityId, static_cast<int>(i) / 4 + 1) << name;
        // insert reports false in second when the id is already in the set, which means an earlier
        // slot uses the same tower.
        EXPECT_TRUE(usedTowerIds.insert(info->towerTemplateId).second) << name << " shares its tower";
        // A pointer, because a reference could not be bound inside the macro and used after it.
        // The fatal check ensures it is set before the lines below read through it.
        const TowerTowerDefsRaw* tower = nullptr;
        ASSERT_NO_THROW(tower = &Config().GetTowerDef(info->towerTemplateId)) << name;
        EXPECT_EQ(tower->towerSlot, slot) << name;
        if (i + 1 < slots.size()) {
            ASSERT_TRUE(info->nextTowerSlot.has_value()) << name;
            EXPECT_EQ(*info->nextTowerSlot, slots[i + 1]) << name;
            // The next slot opens at a floor above ground that this tower can reach.
            EXPECT_GT(info->floorIndexToUnlockNextTower, tower->indexOfGroundFloor) << name;
            // Floor indexes run from 0 to totalFloors - 1. With the ground floor at index 2 and 10
            // floors in all, 3 to 9 are accepted.
            EXPECT_LT(info->floorIndexToUnlockNextTower, tower->totalFloors) << name;
            const auto& nextInfo = Config().GetTowerSlotInfo(slots[i + 1]);
            // The price is held by the slot being unlocked, not by the one before it. The null
            // test is needed because the next slot's own existence check comes one turn later.
            EXPECT_TRUE(nextInfo && nextInfo->unlockPriceGems > 0)
                << name << ": the next slot has no gem price";
        } else {
            // The last slot must end the chain; a successor here would lead back into slots
            // already passed.
            EXPECT_FALSE(info->nextTowerSlot.has_value()) << name;
        }
    }
    // Follow the chain itself: every slot once, in order.
    std::vector<TowerTowerSlot> visited;
    std::optional<TowerTowerSlot> current = TowerTowerSlot::TOWER_01;
    // The size limit ends the walk if the chain runs in a circle. With 12 slots it stops after 13
    // entries, and the comparison below then fails instead of the loop running forever.
    while (current && visited.size() <= slots.size()) {
        visited.push_back(*current);
        const auto& info = Config().GetTowerSlotInfo(*current);
        current = info ? info->nextTowerSlot : std::nullopt;
    }
    // Equal vectors mean the same length and the same order, so a skipped, repeated or swapped
    // slot fails.
    EXPECT_EQ(visited, slots);
}

TEST_F(TowerShippedContentTest, TowersGrowWithinTheAffordableHeight) {
    // Starting from 0 lets the first tower pass with any positive height. After that the
    // comparison is strict, so two neighbouring slots of equal height fail.
    int previousFloors = 0;
    for (const TowerTowerSlot slot : TowerTowerSlotMethods::enumTypesArray()) {
        const std::string& name = TowerTowerSlotMethods::GetStringOfType(slot);
        const auto& info = Config().GetTowerSlotInfo(slot);
        ASSERT_TRUE(info.has_value()) << name;
        const TowerTowerDefsRaw& tower = Config().GetTowerDef(info->towerTemplateId);
        EXPECT_GT(tower.totalFloors, previousFloors) << name;
        EXPECT_LE(tower.totalFloors, 60) << name;
        EXPECT_GT(tower.numUndergroundFloors, 0) << name;
        // Greater than 3 means at least four overground floors.
        EXPECT_GT(tower.numOvergroundFloors, 3) << name;
        EXPECT_GT(tower.timeInsideTowerPerChar, 0) << name;
        previousFloors = tower.totalFloors;
    }
}

TEST_F(TowerShippedContentTest, UnlockRulesNameKnownBuildingsAndReachableGoals) {
    for (const auto& [towerId, tower] : Config().GetTowerDefs()) {
        for (const TowerBuildingUnlockControlRaw& rule : tower.buildingUnlockControlRaws) {
            const std::string where =
                "tower " + std::to_string(towerId) + " rule " + std::to_string(rule.unlockIndex);
            EXPECT_NO_THROW(Config().GetBuildingTemplate(rule.buildingCode)) << where;
            EXPECT_GT(rule.unlockParamInt, 0) << where;
            if (rule.unlockType == TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS) {
                // Floors above the ground floor: the highest is the tower's top.
                EXPECT_LE(rule.unlockParamInt, tower.totalFloors - 1 - tower.indexOfGroundFloor) << where;
            } else {
                // For the other unlock types the text parameter has to be a building code as well,
                // so it goes through the same lookup.
                EXPECT_NO_THROW(Config().GetBuildingTemplate(rule.unlockParamString)) << where;
                // A building that waits for itself could never be unlocked.
                EXPECT_NE(rule.unlockParamString, rule.buildingCode) << where;
            }
        }
    }
}

// Replays each tower's script against the tiles it fills, as a new match would.
TEST_F(TowerShippedContentTest, InitializationScriptsPlaceKnownBuildingsInsideTheirTower) {
    for (const auto& [towerId, tower] : Config().GetTowerDefs()) {
        const int ground = tower.indexOfGroundFloor;
        // The set is sorted, so begin() is the lowest built floor and rbegin() the highest; the
        // growth check below depends on that.
        std::set<int> builtFloors;
        // Per layer: (floor, tile) -> code and bottom floor of the building there.
        std::map<std::pair<int, int>, std::pair<std::string, int>> occupied[2];
        for (const TowerInitialConstructionDef& line : tower.initilizationLines) {
            const std::string where = "tower " + std::to_string(towerId) + " line (" +
                                      std::to_string(line.floorIndex) + "," + std::to_string(line.tileIndex) +
                                      ") " + line.buildingTypeCode;
            // These bounds are fatal because the rest of the loop counts on valid positions. A
            // failure ends the whole test, so later lines and towers are not looked at in that
            // run.
            ASSERT_GE(line.floorIndex, 0) << where;
            ASSERT_LT(line.floorIndex, tower.totalFloors) << where;
            ASSERT_GE(line.tileIndex, 0) << where;
            ASSERT_LT(line.tileIndex, tower.numTilesPerFloor) << where;
            if (line.initType == TowerInitialConstructionType::TOWERINIT_ADD_FLOOR) {
                if (builtFloors.empty()) {
                    EXPECT_EQ(line.floorIndex, ground) << where << ": the first floor is the ground floor";
                } else {
                    // With floors 2 and 3 built, just 1 and 4 are accepted. Adding floor 3 again
                    // or leaving a gap by adding 5 fails.
                    EXPECT_TRUE(line.floorIndex == *builtFloors.rbegin() + 1 ||
                                line.floorIndex == *builtFloors.begin() - 1)
                        << where << ": floors grow from the built ones";
                }
                // Recorded even if the check above failed, so the following lines are judged
                // against the floors the script asked for. A floor line places no building, hence
                // the continue.
                builtFloors.insert(line.floorIndex);
                continue;
            }
            const TowerBuildingTemplate* building = nullptr;
            ASSERT_NO_THROW(building = &Config().GetBuildingTemplate(line.buildingTypeCode)) << where;
            // A null result means that no unlock rule exists for this building in this tower. A
            // starting piece with such a rule would stand there while the player may not build it
            // yet.
            EXPECT_EQ(tower.GetBuildingUnlockControl(line.buildingTypeCode), nullptr) << where << ": locked";
            // The top floor is included: a building three floors high starting on floor 4 ends on
            // 4 + 3 - 1 = 6.
            const int topFloor = line.floorIndex + building->tilesHeight - 1;
            ASSERT_LT(topFloor, tower.totalFloors) << where;
            // The sum is the first tile after the building, so it may equal the tile count: on a
            // floor of 9 tiles, a building 2 wide fits at tile 7 (7 + 2 = 9) but not at tile 8.
            ASSERT_LE(line.tileIndex + building->tilesWidth, tower.numTilesPerFloor) << where;
            // Underground pieces are judged by their top floor and overground ones by their bottom
            // floor, so the whole building has to lie on the right side. The ground floor itself
            // satisfies neither.
            switch (building->locationRestrictionType) {
                case TowerBuildingLocationRestrictionType::ONLY_UNDERGROUND:
                    EXPECT_LT(topFloor, ground) << where;
                    break;
                case TowerBuildingLocationRestrictionType::ONLY_OVERGROUND:
                    EXPECT_GT(line.floorIndex, ground) << where;
                    break;
                case TowerBuildingLocationRestrictionType::ONLY_TOPMOST_FLOOR:
                    EXPECT_EQ(topFloor, tower.totalFloors - 1) << where;
                    break;
                case TowerBuildingLocationRestrictionType::ANYWHERE:
                    break;
            }
            const bool isShaft = building->IsElevatorShaft();
            if (isShaft) {
                // A shaft extends the elevator directly above or below it.
                const auto& layer0 = occupied[0];
                // Elevators are recorded below under their shaft code, so this finds a complete
                // elevator as well as a single shaft. After an elevator on floors 3 to 5, a shaft
                // at the same tile is accepted on floor 2 or 6. The elevator's line therefore has
                // to come first in the script.
                auto isShaftAt = [&](int floor) {
                    const auto found = layer0.find({floor, line.tileIndex});
                    return found != layer0.end() &&
                           Config().GetBuildingTemplate(found->second.first).IsElevatorShaft();
                };
                EXPECT_TRUE(isShaftAt(line.floorIndex + 1) || isShaftAt(line.floorIndex - 1)) << where;
            }
            // Used as an index into the two maps, with 1 - layer as the opposite one, so the layer
            // value has to be 0 or 1.
            const auto layer = static_cast<std::size_t>(building->buildingLayer);
            // An elevator type stands for the shafts of its first three floors.
            const std::string pieceCode =
                building->innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR && !isShaft
                    ? std::string(building->tilesWidth == 2 ? TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE
                                                            : TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL)
                    : line.buildingTypeCode;
            for (int floor = line.floorIndex; floor <= topFloor; ++floor) {
                // Floors count as built only from their own line onwards, so a script has to add
                // all floors of a building before placing it.
                EXPECT_TRUE(builtFloors.count(floor)) << where << ": floor " << floor << " not built yet";
                if (floor == ground) {
                    EXPECT_TRUE(IsVerticalTransport(*building))
                        << where << ": only transport stands in the lobby";
                }
                for (int tile = line.tileIndex; tile < line.tileIndex + building->tilesWidth; ++tile) {
                    // emplace leaves an existing entry alone, so on an overlap the iterator points
                    // to the earlier building and the message can name it. The bottom floor is
                    // stored with the code because a tile may belong to an upper floor of its
                    // building.
                    const auto [it, isFree] = occupied[layer].emplace(
                        std::make_pair(floor, tile), std::make_pair(pieceCode, line.floorIndex));
                    EXPECT_TRUE(isFree) << where << ": overlaps " << it->second.first;
                    // Sharing a tile across layers is allowed in general, as stairs stand in front
                    // of rooms; StairsConflict decides which pairs are not.
                    const auto other = occupied[1 - layer].find({floor, tile});
                    if (other != occupied[1 - layer].end()) {
                        EXPECT_FALSE(StairsConflict(*building, line.floorIndex,
                                                    Config().GetBuildingTemplate(other->second.first),
                                                    other->second.second))
                            << where << ": conflicts with " << other->second.first;
                    }
                }
            }
        }
        // Also catches a script that is empty or adds no floors, for which the loop above would
        // have checked nothing.
        EXPECT_TRUE(builtFloors.count(ground)) << "tower " << towerId << " starts without a ground floor";
    }
}

// The first tower's tutorial builds on fixed tiles of the floors the tower starts with.
TEST_F(TowerShippedContentTest, FirstTowerStartsWithTheTutorialTilesFree) {
    const auto& firstSlot = Config().GetTowerSlotInfo(TowerTowerSlot::TOWER_01);
    ASSERT_TRUE(firstSlot.has_value());
    const TowerTowerDefsRaw& tower = Config().GetTowerDef(firstSlot->towerTemplateId);
    const int g = tower.indexOfGroundFloor;
    // Pairs of floor and tile, counted from the ground floor g. They cover tile 1 on floors g - 1
    // to g + 2 and tiles 3 to 8 on g + 1 and g + 2, so the script has to build all four of these
    // floors.
    const std::vector<std::pair<int, int>> tutorialTargets = {
        {g + 1, 3}, {g + 1, 4}, {g + 2, 3}, {g + 2, 4}, {g + 1, 5}, {g + 1, 6}, {g + 2, 5}, {g + 2, 6},
        {g, 1},     {g + 1, 1}, {g + 2, 1}, {g - 1, 1}, {g + 1, 7}, {g + 1, 8}, {g + 2, 7}, {g + 2, 8}};
    std::set<int> builtFloors;
    std::set<std::pair<int, int>> layer0Tiles;
    for (const TowerInitialConstructionDef& line : tower.initilizationLines) {
        if (line.initType == TowerInitialConstructionType::TOWERINIT_ADD_FLOOR) {
            builtFloors.insert(line.floorIndex);
            continue;
        }
        const TowerBuildingTemplate& building = Config().GetBuildingTemplate(line.buildingTypeCode);
        // Stairs live on the other layer and do not take a room's tile, so they are left out.
        if (building.buildingLayer != TowerBuildingLayerType::LAYER_0_BUILDINGS) {
            continue;
        }
        // Marks the whole area, not just the corner named by the script: a building one floor high
        // and two tiles wide at (4, 5) takes (4, 5) and (4, 6).
        for (int floor = line.floorIndex; floor < line.floorIndex + building.tilesHeight; ++floor) {
            for (int tile = line.tileIndex; tile < line.tileIndex + building.tilesWidth; ++tile) {
                layer0Tiles.insert({floor, tile});
            }
        }
    }
    for (const auto& [floor, tile] : tutorialTargets) {
        // Needed beside the check below, because a tile on a floor that was never built would also
        // count as free.
        EXPECT_TRUE(builtFloors.count(floor)) << "floor " << floor;
        EXPECT_FALSE(layer0Tiles.count({floor, tile})) << "(" << floor << "," << tile << ")";
    }
    // The tutorial's buildings are buildable from the start.
    for (const std::string_view code :
         {TowerConstants::BUILD_OFFICE_SMALL, TowerConstants::BUILD_HOTEL_SMALL,
          TowerConstants::BUILD_ELEVATOR_REGULAR, TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL,
          TowerConstants::BUILD_CAFE_SMALL, TowerConstants::BUILD_SHOP_TINY,
          TowerConstants::BUILD_RESTAURANT_SIMPLE}) {
        // Null means the tower has no unlock rule for the code, so nothing has to be reached
        // before it can be built.
        EXPECT_EQ(tower.GetBuildingUnlockControl(code), nullptr) << code;
    }
}

TEST_F(TowerShippedContentTest, EveryBuildingThatShowsPeopleHasSilhouettesAtEveryStarLevel) {
    for (const TowerBuildingTemplate& building : Config().GetBuildingTemplatesList()) {
        // Buildings without a goal type or without room for people are skipped, as they have
        // nobody to show.
        if (!building.associatedGoalType || building.maxPeopleInsideBuildingBase <= 0) {
            continue;
        }
        // A building whose modules can reach a level sum of at least 1 is checked for stars 0 to
        // 3; one that has no levels to gain is checked for star 0 alone.
        const int topStar = building.maxModuleLevelSum >= 1 ? 3 : 0;
        for (int star = 0; star <= topStar; ++star) {
            EXPECT_FALSE(Config().GetAllSillhouetteTemplatesForKey(building.buildingType, star).empty())
                << building.buildingType << " star " << star;
        }
    }
}
