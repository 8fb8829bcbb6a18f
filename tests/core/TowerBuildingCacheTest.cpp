/*
 * Checks how a match's building cache keeps up with buildings as they are created, finished,
 * deleted and refused. The tests set up a tower, change it through the match and its building
 * factory, then compare the cache's lists, counts and id lookups with what the floors hold on
 * their tiles. The last test also sets the idle and busy marks itself and walks them. The order of
 * steps matters: a building counts as finished only after enough seconds are advanced, and a
 * delayed deletion takes effect on the next frame.
 */
#include "model/TowerBuildingCacheManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTallTower.h"
#include "support/TowerTestGame.h"

namespace {

using L = TowerBuildingLayerType;
using I = TowerBuildingInnerMechanicsType;
using G = TowerCharacterObjectiveType;

// A tower with the ground floor and `above` floors over it, all finished and filled.
TowerCurrentMatch& TowerWithFloors(TowerTestGame& t, int above) {
    return t.StartMatchWithFreeFloors(above);
}

// Places a layer-0 building the way construction does: the placeholders under it go first.
TowerBuildingBaseRaw& Place(TowerCurrentMatch& m, std::string_view code, int floor, int tile, float seconds) {
    const auto& t = m.GetGame().ConfigTextFiles();
    (void)t;
    TowerFloorRaw* f = m.GetFloor(floor);
    // Looks at up to four tiles and stops at the floor's right edge. A small office takes three,
    // so the placeholder to its right goes as well. A tile held by anything but a placeholder is
    // left alone, and the factory then refuses a building that needs it.
    for (int x = tile; x < tile + 4 && x < f->NumTiles(); ++x) {
        TowerBuildingBaseRaw* piece = f->GetBuildingOnTile(L::LAYER_0_BUILDINGS, x);
        if (piece != nullptr && piece->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE)) {
            m.DeleteConstructionImmediatelly(*piece);
        }
    }
    return m.BuildingFactory().CreateBaseBuilding(code, {floor, tile}, seconds);
}

bool Contains(const TowerBuildingCacheManager::BuildingList& list, const TowerBuildingBaseRaw* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// An entry matches only if both its pointer and its stored id agree with the building, so an entry
// with a stale id does not pass. Unlike the overload above, this one reads the building, which
// must still exist.
bool Contains(const std::vector<TowerBuildingCacheManager::InnerTickEntry>& list,
              const TowerBuildingBaseRaw* b) {
    return std::any_of(list.begin(), list.end(),
                       [b](const auto& e) { return e.building == b && e.buildingId == b->buildingId; });
}

}  // namespace

TEST(TowerBuildingCache, IndexesABuildingEveryWay) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 4);
    TowerBuildingCacheManager& cache = m.BuildingsCache();
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& office = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 3, 0, 60.0f);
    // Ids come from a running counter in the match, so right after a creation the counter holds
    // the id of the new building.
    EXPECT_EQ(office.buildingId, m.lastUsedBuildingId);
    EXPECT_EQ(cache.GetBuildingById(office.buildingId), &office);
    EXPECT_EQ(m.GetBuildingById(office.buildingId), &office);
    EXPECT_TRUE(Contains(cache.GetAllBuildingsOfCode(TowerConstants::BUILD_OFFICE_SMALL), &office));
    EXPECT_TRUE(Contains(cache.GetAllBuildingsOfInner(I::INNER_OFFICE), &office));
    EXPECT_TRUE(Contains(cache.GetAllBuildingsOfGoal(G::WORK_TWO_HOURS), &office));
    EXPECT_TRUE(Contains(cache.AllBuildingsUnderConstruction(), &office));
    EXPECT_TRUE(Contains(cache.AllBuildingsWithInner(), &office));
    EXPECT_TRUE(Contains(cache.AllBuildingsWithModules(), &office));
    EXPECT_TRUE(Contains(cache.AllBuildingsWithReporting(), &office));
    EXPECT_EQ(cache.GetFirstOfficeBuildingForTutorial(), &office);
    for (int tile = 0; tile < 3; ++tile) {
        EXPECT_EQ(m.GetFloor(g + 3)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, tile), &office);
    }
    // Only rules out the office itself, which is three tiles wide. Place cleared tile 3 too, so
    // nothing is claimed about what is there now.
    EXPECT_NE(m.GetFloor(g + 3)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, 3), &office);

    // Counted in "all" at once, in "finished" once its construction ends.
    EXPECT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, false), 1);
    EXPECT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, true), 0);
    EXPECT_EQ(cache.GetBuildingCountByInner(I::INNER_OFFICE, false), 1);
    // A code that no building has counts as zero and raises no error.
    EXPECT_EQ(cache.GetBuildingCount("BUILD_NO_SUCH_THING", false), 0);
    // Exactly the 60 s given to Place, so the last of these seconds ends the construction and
    // takes the office off the construction list.
    t.AdvanceSeconds(60);
    EXPECT_FALSE(office.IsUnderBaseConstruction());
    EXPECT_FALSE(Contains(cache.AllBuildingsUnderConstruction(), &office));
    EXPECT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, true), 1);
    EXPECT_EQ(cache.GetBuildingCountByInner(I::INNER_OFFICE, true), 1);
}

TEST(TowerBuildingCache, ObjectiveListsStayInFloorOrder) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 7);
    const int g = m.GroundFloorIndex();
    // The floors are used out of order, g + 7, g + 3, g + 5 and g + 3 again, so a list kept in
    // order of creation would begin with high and fail.
    TowerBuildingBaseRaw& high = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 7, 0, 1.0f);
    TowerBuildingBaseRaw& low = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 3, 0, 1.0f);
    TowerBuildingBaseRaw& middle = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 5, 4, 1.0f);
    TowerBuildingBaseRaw& lowToo = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 3, 8, 1.0f);
    // Compares order as well as contents. The two offices on floor g + 3 were created at tile 0
    // and then at tile 8, so creation order and tile order agree there, and the test does not
    // settle which of them decides a tie.
    EXPECT_EQ(m.BuildingsCache().GetAllBuildingsOfGoal(G::WORK_TWO_HOURS),
              (TowerBuildingCacheManager::BuildingList{&low, &lowToo, &middle, &high}));
}

TEST(TowerBuildingCache, DeletedBuildingsStayUntilThePurgeThenLeaveEverywhere) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerBuildingCacheManager& cache = m.BuildingsCache();
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& office = Place(m, TowerConstants::BUILD_OFFICE_SMALL, g + 2, 5, 1.0f);
    // Copied while the office is certain to exist; after the purge only this number is used to ask
    // for it.
    const int id = office.buildingId;
    t.AdvanceSeconds(1);
    ASSERT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, true), 1);

    // Only marks the office. Until the purge, code that walks these lists or looks up the id still
    // meets the marked building.
    m.DeleteConstructionDelayed(office);
    EXPECT_TRUE(m.Presentation().hasBuildingDeleted);
    EXPECT_EQ(cache.GetBuildingById(id), &office) << "marked only";
    EXPECT_TRUE(Contains(cache.GetAllBuildingsOfGoal(G::WORK_TWO_HOURS), &office));
    EXPECT_FALSE(cache.IsPendingRebuildBuildingCountCache())
        << "marking alone leaves the counts as they were";
    EXPECT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, true), 1);

    t.Frame();  // the next frame purges, then fills the freed tiles
    EXPECT_EQ(cache.GetBuildingById(id), nullptr);
    EXPECT_TRUE(cache.GetAllBuildingsOfCode(TowerConstants::BUILD_OFFICE_SMALL).empty());
    EXPECT_TRUE(cache.GetAllBuildingsOfInner(I::INNER_OFFICE).empty());
    EXPECT_TRUE(cache.GetAllBuildingsOfGoal(G::WORK_TWO_HOURS).empty());
    EXPECT_TRUE(cache.AllBuildingsWithReporting().empty());
    EXPECT_EQ(cache.GetBuildingCount(TowerConstants::BUILD_OFFICE_SMALL, false), 0);
    // The office stood on tiles 5 to 7, and each of them must hold a placeholder again.
    for (int tile = 5; tile < 8; ++tile) {
        const TowerBuildingBaseRaw* piece = m.GetFloor(g + 2)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, tile);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE));
    }
}

TEST(TowerBuildingCache, BuildingRefusedOnAnUpperFloorLeavesNoTraceBelow) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int top = m.unlockedFloorIndexMax;
    const std::size_t before = m.BuildingsCache().AllBuildings().size();
    // Stairs cover two floors; the one above the top floor is not built.
    EXPECT_THROW(m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_STAIRS, {top, 2}, 1.0f),
                 TowerError);
    // Checks both records of the lower floor, the tile and the layer's list, because a half-done
    // placement could show in either one.
    EXPECT_EQ(m.GetFloor(top)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, 2), nullptr);
    EXPECT_TRUE(m.GetFloor(top)->GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_1_STAIRS).empty());
    // The upper floor taken by other stairs: refused before the lower floor is written.
    TowerBuildingBaseRaw& upper =
        m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_STAIRS, {top - 1, 6}, 1.0f);
    // These stairs would cover floors top - 2 and top - 1, but tile 6 of top - 1 already belongs
    // to upper, which covers top - 1 and top.
    EXPECT_THROW(m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_STAIRS, {top - 2, 6}, 1.0f),
                 TowerError);
    EXPECT_EQ(m.GetFloor(top - 2)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, 6), nullptr);
    EXPECT_EQ(m.GetFloor(top - 1)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, 6), &upper);
    // Two creations were refused and one succeeded, so the total grows by one.
    EXPECT_EQ(m.BuildingsCache().AllBuildings().size(), before + 1);
}

TEST(TowerBuildingCache, RefusesOverlapsAndBuildingsWithoutAPlace) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 1);
    const int g = m.GroundFloorIndex();
    const std::size_t before = m.BuildingsCache().AllBuildings().size();
    const int lastId = m.lastUsedBuildingId;
    try {
        // Tile 2 of the floor above ground still holds its placeholder.
        m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_OFFICE_SMALL, {g + 1, 2}, 1.0f);
        // Reached only if the creation returned without an error; it ends the test at once.
        FAIL() << "an occupied tile was overwritten";
    } catch (const TowerError& e) {
        // The whole text is compared, with the code being added and the code already on the tile,
        // so a change of wording in the error fails this test.
        EXPECT_STREQ(e.what(),
                     "ERRO - Ao inserir building nao tava null antes. Adding[BUILD_OFFICE_SMALL] "
                     "Existing[BUILD_PLACEHOLDER_TILE]");
    }
    EXPECT_EQ(m.BuildingsCache().AllBuildings().size(), before) << "a refused building leaves no trace";
    EXPECT_TRUE(m.GetFloor(g + 1)
                    ->GetBuildingOnTile(L::LAYER_0_BUILDINGS, 2)
                    ->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE));
    // The counter moves before the tiles are checked and is not set back. Gaps between ids are
    // therefore normal, and after a refusal lastUsedBuildingId names no building.
    EXPECT_EQ(m.lastUsedBuildingId, lastId + 1) << "the identifier is spent all the same";

    try {
        m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_OFFICE_SMALL,
                                               TowerCoordsFloorTile::NULL_COORDS, 1.0f);
        FAIL();
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - new building on invalid pos!!");
    }
    // Tile 29 is the last one of the floor, so the second tile of the stairs would be tile 30.
    EXPECT_THROW(m.BuildingFactory().CreateBaseBuilding(TowerConstants::BUILD_STAIRS, {g + 1, 29}, 1.0f),
                 TowerError)
        << "stairs two tiles wide do not fit on the last tile";
}

// The tick visits only busy buildings, found by their bits 64 at a time: in list order, across word
// boundaries, and still the same buildings after one before them leaves the list.
TEST(TowerBuildingCache, BusyBuildingsAreFoundInListOrderAcrossWordsAndAfterARemoval) {
    TallTower tower;
    TowerCurrentMatch& m = tower.match;
    TowerBuildingCacheManager& cache = m.BuildingsCache();
    // Held by reference, so the size read inside the lambda below follows the list when a building
    // is deleted.
    const auto& entries = cache.AllBuildingsWithInner();
    // The positions used below go up to 191, and the final entry has to lie beyond that in a
    // further word.
    ASSERT_GT(entries.size(), 200u);
    for (const auto& e : entries) {
        cache.SetInnerTickIdle(e.buildingId, true);
    }
    // With nothing busy the search gives the size of the list, which is its sign for "none found"
    // and what ends the walk below.
    EXPECT_EQ(cache.NextBusyInnerTickPosition(0), entries.size());
    // Places on both sides of the word boundaries: 63 ends the first word and 64 starts the
    // second, 127 ends the second, 129 lies inside the third and 191 ends it. The final entry
    // covers the end of the list.
    const std::vector<std::size_t> busyAt = {0, 63, 64, 127, 129, 191, entries.size() - 1};
    std::vector<TowerBuildingBaseRaw*> busy;
    for (const std::size_t position : busyAt) {
        busy.push_back(entries[position].building);
        cache.MarkInnerTickBusy(entries[position].buildingId);
    }
    const auto visited = [&] {
        std::vector<TowerBuildingBaseRaw*> seen;
        // Each search starts one past the last hit; starting at p again would find the same
        // building forever.
        for (std::size_t p = cache.NextBusyInnerTickPosition(0); p < entries.size();
             p = cache.NextBusyInnerTickPosition(p + 1)) {
            seen.push_back(entries[p].building);
        }
        return seen;
    };
    EXPECT_EQ(visited(), busy);
    // Position 130 lies inside the third word, so the bit set for 129, lower in the same word, has
    // to be ignored.
    EXPECT_EQ(cache.NextBusyInnerTickPosition(130), 191u);

    // A building before most of them leaves: every later place moves down by one, the bits with it.
    TowerBuildingBaseRaw* leaving = entries[10].building;
    // The leaving building must be idle, or the expected list would have to lose it too.
    ASSERT_EQ(std::find(busy.begin(), busy.end(), leaving), busy.end());
    m.DeleteConstructionImmediatelly(*leaving);
    // Marks at 63, 64, 127, 129 and 191 now belong at 62, 63, 126, 128 and 190. The one from 64
    // has to cross into the word before it.
    EXPECT_EQ(visited(), busy);
    // This building was marked at position 64 and now sits at 63. Clearing it by id works only if
    // the place kept for the id moved as well; a stale place would leave its mark set.
    cache.SetInnerTickIdle(busy[2]->buildingId, true);
    busy.erase(busy.begin() + 2);
    EXPECT_EQ(visited(), busy);
}
