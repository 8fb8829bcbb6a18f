/*
 * Checks that the text of a full-tower layout becomes a list of building pieces, that bad text is
 * refused with an exact message, and that the shipped layouts fill their towers. The short tests
 * call Parse on literal texts and Load on an in-memory store. The long one starts a match per
 * tower definition, loads the layout by tower id, builds it and then inspects the match. Money and
 * the last building id are read before a build, because they are compared after it.
 */
#include "data/TowerFullTowerLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerResourceStore.h"
#include "support/TowerTestGame.h"

namespace {

using L = TowerBuildingLayerType;

// Turns the outcome of Parse into a string, so a text accepted by mistake shows as "(parsed)" in
// the comparison. The name passed here is the one the expected messages must contain.
std::string ParseError(const std::string& text) {
    try {
        TowerFullTowerLayout::Parse(text, 7, "full_tower_7");
    } catch (const TowerError& e) {
        return e.what();
    }
    return "(parsed)";
}

// A game on the shipped content that also reads the shipped layouts.
std::vector<std::string> ShippedFolders() {
    return {TowerTestGame::ShippedConfigFolder(), TowerTestGame::ShippedLayoutsFolder()};
}

// Can the type stand anywhere in this tower at all (height against the floors its restriction
// allows, width against the row)?
bool CanStandInTower(const TowerBuildingTemplate& b, const TowerTowerDefsRaw& def) {
    const int basements = def.numUndergroundFloors;
    // One floor is neither underground nor overground, hence the - 1: 10 floors with 3 underground
    // leave 6 overground.
    const int overground = def.totalFloors - basements - 1;
    if (b.tilesWidth > def.numTilesPerFloor) {
        return false;
    }
    switch (b.locationRestrictionType) {
        case TowerBuildingLocationRestrictionType::ONLY_UNDERGROUND:
            return b.tilesHeight <= basements;
        case TowerBuildingLocationRestrictionType::ONLY_OVERGROUND:
        case TowerBuildingLocationRestrictionType::ONLY_TOPMOST_FLOOR:
            return b.tilesHeight <= overground;
        // Types with any other restriction are held to the total height alone, so they may span
        // basements and upper floors.
        default:
            return b.tilesHeight <= def.totalFloors;
    }
}

}  // namespace

TEST(TowerFullTowerLayout, ReadsPiecesWithTheirLinesSkippingCommentsAndBlanks) {
    const TowerFullTowerLayout layout = TowerFullTowerLayout::Parse(
        "buildingCode;floorIndex;tileIndex\r\n# a comment\r\n\r\nBUILD_STAIRS;3;10\r\nBUILD_OFFICE_SMALL;0;0",
        4, "full_tower_4");
    EXPECT_EQ(layout.towerId, 4);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[0].buildingCode, "BUILD_STAIRS");
    EXPECT_EQ(layout.pieces[0].floorIndex, 3);
    EXPECT_EQ(layout.pieces[0].tileIndex, 10);
    EXPECT_EQ(layout.pieces[0].lineNumber, 4);
    EXPECT_EQ(layout.pieces[1].buildingCode, "BUILD_OFFICE_SMALL");
    EXPECT_EQ(layout.pieces[1].lineNumber, 5);
    EXPECT_TRUE(TowerFullTowerLayout::Parse("buildingCode;floorIndex;tileIndex\n", 1, "x").pieces.empty());
}

TEST(TowerFullTowerLayout, MalformedTextNamesTheResourceAndTheLine) {
    const std::string header = "buildingCode;floorIndex;tileIndex\n";
    const std::string at = "full-tower layout full_tower_7, line ";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", at + "1: the first line must be the header 'buildingCode;floorIndex;tileIndex'"},
        {"BUILD_STAIRS;3;10\n",
         at + "1: the first line must be the header 'buildingCode;floorIndex;tileIndex'"},
        {header + "BUILD_STAIRS;3\n",
         at + "2: expected 3 fields (buildingCode;floorIndex;tileIndex), found 2"},
        {header + "# fine\nBUILD_STAIRS;3;10;\n",
         at + "3: expected 3 fields (buildingCode;floorIndex;tileIndex), found 4"},
        {header + ";3;10\n", at + "2: the building code is empty"},
        {header + "BUILD_STAIRS;x;10\n", at + "2: floorIndex must be a whole number of 0 or more, got 'x'"},
        {header + "BUILD_STAIRS;3a;10\n", at + "2: floorIndex must be a whole number of 0 or more, got '3a'"},
        {header + "BUILD_STAIRS; 3;10\n", at + "2: floorIndex must be a whole number of 0 or more, got ' 3'"},
        {header + "BUILD_STAIRS;-1;10\n", at + "2: floorIndex must be a whole number of 0 or more, got '-1'"},
        {header + "BUILD_STAIRS;3;1.5\n", at + "2: tileIndex must be a whole number of 0 or more, got '1.5'"},
        {header + "BUILD_STAIRS;3;99999999999\n",
         at + "2: tileIndex must be a whole number of 0 or more, got '99999999999'"},
        {header + "BUILD_STAIRS;3;\n", at + "2: tileIndex must be a whole number of 0 or more, got ''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseError(c.text), c.message) << c.text;
    }
}

TEST(TowerFullTowerLayout, LoadsFromTheStoreByTowerAndReportsAMissingLayout) {
    TowerMemoryResourceStore store;
    // The resource name is "full_tower_" plus the tower id, so this entry serves tower 3 and
    // leaves tower 4 without a layout.
    store.Set("full_tower_3", "buildingCode;floorIndex;tileIndex\nBUILD_STAIRS;3;10\n");
    const TowerFullTowerLayout layout = TowerFullTowerLayout::Load(store, 3);
    EXPECT_EQ(layout.towerId, 3);
    EXPECT_EQ(layout.pieces.size(), 1u);
    try {
        TowerFullTowerLayout::Load(store, 4);
        ADD_FAILURE() << "a missing layout must not load";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "full-tower layout full_tower_4 not found");
    }
}

// Every shipped tower, built from its layout on top of its starting pieces: all floors, every type
// the tower can hold, and a way from every floor to the one above.
TEST(TowerFullTowerLayout, EveryShippedTowerBuildsToItsTopWithEveryTypeAndEveryFloorLinked) {
    // Supplies the tower definitions only. Each tower is built in a fresh game, so nothing placed
    // for one can count for the next.
    TowerTestGame probe(TowerTestGame::DefaultStart(), ShippedFolders());
    const auto& defs = probe.game->ConfigTextFiles().GetTowerDefs();
    ASSERT_EQ(defs.size(), 12u);
    for (const auto& [towerId, def] : defs) {
        SCOPED_TRACE(TowerTowerSlotMethods::GetStringOfType(def.towerSlot));
        TowerTestGame t(TowerTestGame::DefaultStart(), ShippedFolders());
        TowerCurrentMatch& m = t.StartNewMatch(def.towerSlot);
        const TowerFullTowerLayout layout = TowerFullTowerLayout::Load(t.resources, towerId);
        ASSERT_EQ(layout.towerId, towerId);
        const double money = m.currentMoney;
        std::string refusal;
        ASSERT_TRUE(m.BuildFullTowerLayout(layout, refusal)) << refusal;
        EXPECT_TRUE(refusal.empty());
        EXPECT_EQ(m.currentMoney, money) << "a layout is built free";

        EXPECT_EQ(m.unlockedFloorIndexMin, 0);
        EXPECT_EQ(m.unlockedFloorIndexMax, def.totalFloors - 1);
        for (int f = 0; f < def.totalFloors; ++f) {
            EXPECT_TRUE(m.DoesFloorExistAndIsFullyConstructed(f)) << "floor " << f;
        }
        EXPECT_TRUE(m.BuildingsCache().AllBuildingsUnderConstruction().empty()) << "all finished at once";

        // Absent types are gathered into one string, so a single run lists them all instead of
        // stopping at the first.
        std::string missing;
        for (const TowerBuildingTemplate& b : t.game->ConfigTextFiles().GetBuildingTemplatesList()) {
            if (b.isBuildableByPlayer && CanStandInTower(b, def) &&
                m.GetBuildingCount(b.buildingType, true) == 0) {
                missing += " " + b.buildingType;
            }
        }
        EXPECT_EQ(missing, "") << "types the tower could hold but the layout lacks";

        // Stops one short of the top floor, which has no floor above it to be linked to.
        for (int f = 0; f + 1 < def.totalFloors; ++f) {
            bool isLinked = false;
            for (const TowerPathfindingVerticalTransportation& v : *m.GetAllFloorTransportations(f)) {
                // Stairs and escalators count for floor f only when they start there. Any other
                // transport needs just to have both f and f + 1 among its reachable floors,
                // wherever its base is.
                const bool isFlight = v.verticalType == TowerVerticalTransportationType::VERT_STAIRS ||
                                      v.verticalType == TowerVerticalTransportationType::VERT_ESCALATOR;
                const auto& reach = v.reachableFloorIndexes;
                const bool reachesBoth = std::find(reach.begin(), reach.end(), f) != reach.end() &&
                                         std::find(reach.begin(), reach.end(), f + 1) != reach.end();
                isLinked = isLinked || (reachesBoth && (!isFlight || v.baseFloorIndex == f));
            }
            EXPECT_TRUE(isLinked) << "floor " << f << " has no way to floor " << f + 1;
        }

        // Built again, every piece is already there.
        const int lastId = m.lastUsedBuildingId;
        // The second build must still succeed, and an unchanged last id shows that it created no
        // building.
        ASSERT_TRUE(m.BuildFullTowerLayout(layout, refusal)) << refusal;
        EXPECT_EQ(m.lastUsedBuildingId, lastId);
    }
}
