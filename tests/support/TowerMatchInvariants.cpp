/*
 * Checks a match for contradictions between the places that store the same fact, and reports each
 * as a line of text. The people rules run first, then ids, elevators and floors, all appending to
 * one list, so one broken rule does not hide the others. Buildings are taken as the reference for
 * floors: their positions are laid out into expected tile maps, which are then compared with what
 * the floors hold. Objects are compared by address, so two different objects with equal contents
 * do not pass as the same one.
 */
#include "support/TowerMatchInvariants.h"

#include <map>
#include <set>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerPeopleInvariants.h"

namespace {

using Layer = TowerBuildingLayerType;
constexpr Layer LAYERS[] = {Layer::LAYER_0_BUILDINGS, Layer::LAYER_1_STAIRS};

std::string Who(const TowerCharacterRaw& c) {
    return "person " + std::to_string(c.characterId);
}

std::string LayerName(Layer layer) {
    return layer == Layer::LAYER_0_BUILDINGS ? "layer 0" : "layer 1";
}

// Null stands for an empty tile in the maps compared below, so it needs a readable name.
std::string NameOf(const TowerBuildingBaseRaw* b) {
    return b != nullptr ? b->ToString() : std::string("nothing");
}

// Checks three things for buildings and elevator blocks: the id is unique, it lies between 1 and
// the match's last used id, and looking it up returns this very object. People get only the first
// two checks.
void CheckIds(TowerCurrentMatch& match, std::vector<std::string>& out) {
    std::set<int> buildingIds;
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        if (!buildingIds.insert(b->buildingId).second) {
            out.push_back("building id " + std::to_string(b->buildingId) + " is used twice");
        }
        if (b->buildingId <= 0 || b->buildingId > match.lastUsedBuildingId) {
            out.push_back(b->ToString() + " has an id outside 1.." +
                          std::to_string(match.lastUsedBuildingId));
        }
        // Comparing addresses also catches a lookup that returns another object carrying the same
        // id.
        if (match.GetBuildingById(b->buildingId) != b) {
            out.push_back(b->ToString() + " is not what its id finds");
        }
    }
    std::set<int> blockIds;
    for (const TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
        const int id = block->elevatorBlockId;
        if (!blockIds.insert(id).second) {
            out.push_back("elevator block id " + std::to_string(id) + " is used twice");
        }
        if (id <= 0 || id > match.lastUsedElevatorBlockId) {
            out.push_back("elevator block " + std::to_string(id) + " has an id outside 1.." +
                          std::to_string(match.lastUsedElevatorBlockId));
        }
        if (match.GetElevatorBlockById(id) != block) {
            out.push_back("elevator block " + std::to_string(id) + " is not what its id finds");
        }
    }
    // People waiting to come in already hold their ids.
    std::set<int> personIds;
    // One set serves the people inside and all three waiting lists, so a person present in two of
    // them is reported as well as two people sharing an id.
    const auto note = [&](const TowerCharacterRaw& c, const char* where) {
        if (!personIds.insert(c.characterId).second) {
            out.push_back(Who(c) + " (" + where + "): id used twice");
        }
        if (c.characterId <= 0 || c.characterId > match.lastUsedCharacterId) {
            out.push_back(Who(c) + " (" + where + ") has an id outside 1.." +
                          std::to_string(match.lastUsedCharacterId));
        }
    };
    for (const auto& c : match.allCharsInsideTowerList) {
        note(*c, "inside the tower");
    }
    for (const auto* list :
         {&match.VisitorFlow().incomingPeopleByFoot, &match.VisitorFlow().incomingPeopleByCar,
          &match.VisitorFlow().incomingPeopleByMetro}) {
        for (const auto& c : *list) {
            note(*c, "waiting to come in");
        }
    }
}

// Compares three views of who rides an elevator: the cars' passenger lists, the base building's
// list of people inside, and each person's own state. Buildings that name an elevator block are
// checked first, against a block that is missing or deleted.
void CheckElevators(TowerCurrentMatch& match, std::vector<std::string>& out) {
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        // An elevator block id of zero or less means the building belongs to no elevator.
        if (b->Deleted() || b->ElevatorBlockId() <= 0) {
            continue;
        }
        const TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(b->ElevatorBlockId());
        if (block == nullptr || block->isDeleted) {
            out.push_back(b->ToString() + " names elevator block " + std::to_string(b->ElevatorBlockId()) +
                          ", which is gone");
        }
    }
    std::set<const TowerCharacterRaw*> alive;
    for (const auto& c : match.allCharsInsideTowerList) {
        if (!c->isCharDeleted) {
            alive.insert(c.get());
        }
    }
    // Counted across all elevators, not per block, so a person in cars of two different elevators
    // is found too.
    std::map<const TowerCharacterRaw*, int> carsHolding;
    for (const TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
        const std::string name = "elevator " + std::to_string(block->elevatorBlockId);
        const TowerBuildingBaseRaw* base = block->BaseBuilding();
        // Without a base there is no list of people inside to compare the cars with, so the rest
        // of this block is skipped.
        if (base == nullptr) {
            out.push_back(name + " has no base building (id " + std::to_string(block->baseBuildingId) + ")");
            continue;
        }
        std::set<const TowerCharacterRaw*> riders;
        for (const auto& car : block->Cars()) {
            // Passengers of a deleted car do not become riders. If the base still counts such a
            // person inside, the check after this loop reports them as being in none of its cars.
            if (car->isDeleted) {
                continue;
            }
            const std::string carName = name + " car " + std::to_string(car->carIndex);
            if (static_cast<int>(car->CharsInsideCar().size()) > block->maxPeopleInsideCar) {
                out.push_back(carName + " carries " + std::to_string(car->CharsInsideCar().size()) +
                              " people, more than " + std::to_string(block->maxPeopleInsideCar));
            }
            for (const TowerCharacterRaw* c : car->CharsInsideCar()) {
                ++carsHolding[c];
                riders.insert(c);
                // Membership is tested by address, without reading the person. The position check
                // below reads the person's fields, so it is skipped for one who is not in the set.
                if (alive.count(c) == 0) {
                    out.push_back(carName + " carries a person who is gone or deleted");
                    continue;
                }
                if (c->moveState != TowerCharacterMoveState::INSIDE_BUILDING ||
                    c->cacheCurrentBuildingInsideId != base->buildingId) {
                    out.push_back(Who(*c) + " rides " + carName + " but does not think it is inside " +
                                  base->ToString());
                }
            }
        }
        // The comparison runs both ways: this loop finds people counted inside but in no car, the
        // next finds riders the base does not count.
        for (const TowerCharacterRaw* c : base->charsInsideNow) {
            if (riders.count(c) == 0) {
                out.push_back(Who(*c) + " is inside " + base->ToString() + " but in none of its cars");
            }
        }
        for (const TowerCharacterRaw* c : riders) {
            bool isCounted = false;
            for (const TowerCharacterRaw* inside : base->charsInsideNow) {
                isCounted = isCounted || inside == c;
            }
            if (!isCounted) {
                out.push_back(Who(*c) + " rides " + name + " but is not counted inside " + base->ToString());
            }
        }
    }
    for (const auto& [c, cars] : carsHolding) {
        if (cars > 1) {
            out.push_back(Who(*c) + " is in " + std::to_string(cars) + " elevator cars");
        }
    }
}

// Two transports match only when every compared field does. The building is compared by address,
// so the same floors served by another building count as a difference.
bool SameTransport(const TowerPathfindingVerticalTransportation& a,
                   const TowerPathfindingVerticalTransportation& b) {
    return a.refBuildingRaw == b.refBuildingRaw && a.baseFloorIndex == b.baseFloorIndex &&
           a.reachableFloorIndexes == b.reachableFloorIndexes &&
           a.lowerFloorEntranceTilePos == b.lowerFloorEntranceTilePos &&
           a.upperFloorEntranceTilePos == b.upperFloorEntranceTilePos && a.verticalType == b.verticalType;
}

// For a transport based on floor 3 that reaches 4 and 5, the text after the building's name is
// "from floor 3 to [4,5]".
std::string Describe(const TowerPathfindingVerticalTransportation& v) {
    std::string floors;
    for (const int f : v.reachableFloorIndexes) {
        floors += (floors.empty() ? "" : ",") + std::to_string(f);
    }
    return NameOf(v.refBuildingRaw) + " from floor " + std::to_string(v.baseFloorIndex) + " to [" + floors +
           "]";
}

// Compares the floor's list of transports with a fresh rebuild, position by position. A different
// order therefore counts as a difference, even with the same entries.
void CheckTransports(TowerFloorRaw& floor, std::vector<std::string>& out) {
    // This has to be a copy: the rebuild works on the same floor, and a reference could end up
    // showing the new list on both sides.
    const std::vector<TowerPathfindingVerticalTransportation> cached = floor.GetVerticalTransportations();
    const bool wasPendingGoals = floor.isPendingRebuildGoalsCache;
    floor.RebuildVerticalTransportationsCache();
    // Restored before any comparison, so the early return below cannot leave the flag changed.
    floor.isPendingRebuildGoalsCache = wasPendingGoals;
    const auto& rebuilt = floor.GetVerticalTransportations();
    const std::string name = "floor " + std::to_string(floor.FloorIndex());
    // With 3 cached and 2 rebuilt entries, positions 0 and 1 are compared and position 2 is
    // reported as one the rebuild does not list.
    const std::size_t common = std::min(cached.size(), rebuilt.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (!SameTransport(cached[i], rebuilt[i])) {
            out.push_back(name + " transport " + std::to_string(i) + " is " + Describe(cached[i]) +
                          ", a rebuild gives " + Describe(rebuilt[i]));
            // One missing entry shifts all that follow, so only the first mismatch is reported
            // instead of a line for each shifted position.
            return;
        }
    }
    for (std::size_t i = common; i < cached.size(); ++i) {
        out.push_back(name + " lists a transport a rebuild does not: " + Describe(cached[i]));
    }
    for (std::size_t i = common; i < rebuilt.size(); ++i) {
        out.push_back(name + " lacks a transport a rebuild finds: " + Describe(rebuilt[i]));
    }
}

// Works in three steps: check which floors exist, lay every positioned building out into expected
// tile maps, then compare each built floor with those maps. The layout must cover all buildings
// before any floor is compared, or tiles of buildings not yet visited would look wrong.
void CheckFloors(TowerCurrentMatch& match, std::vector<std::string>& out) {
    const int totalFloors = match.GetTowerDef().totalFloors;
    for (int f = 0; f < totalFloors; ++f) {
        // Both ends belong to the built range: with a minimum of 2 and a maximum of 4, floors 2, 3
        // and 4 must exist and the others must not.
        const bool isBuilt = f >= match.unlockedFloorIndexMin && f <= match.unlockedFloorIndexMax;
        if ((match.GetFloor(f) != nullptr) != isBuilt) {
            out.push_back(
                "floor " + std::to_string(f) +
                (isBuilt ? " is in the built range but missing" : " exists outside the built range"));
        }
    }
    // Where each building says it stands, tile by tile.
    using Key = std::pair<int, Layer>;
    // One slot per tile for each floor and layer, with null for a tile no building claims.
    std::map<Key, std::vector<TowerBuildingBaseRaw*>> expected;
    for (TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        if (!b->HasPosition()) {
            continue;
        }
        const Layer layer = b->Template().buildingLayer;
        // A building at floor 2 with a height of 2 covers floors 2 and 3. Each is looked up on its
        // own, so one unbuilt floor does not stop the check of the rest.
        for (int f = b->positionCoords.floorIndex;
             f < b->positionCoords.floorIndex + b->Template().tilesHeight; ++f) {
            const TowerFloorRaw* floor = match.GetFloor(f);
            if (floor == nullptr) {
                out.push_back(b->ToString() + " stands on floor " + std::to_string(f) +
                              ", which is not built");
                continue;
            }
            auto& tiles = expected[{f, layer}];
            // The first building on this floor and layer creates the slots. For later ones the
            // size is already right, so the slots filled earlier are kept.
            tiles.resize(static_cast<std::size_t>(floor->NumTiles()), nullptr);
            for (int t = b->positionCoords.tileIndex;
                 t < b->positionCoords.tileIndex + b->Template().tilesWidth; ++t) {
                // Reported and skipped, because the tile number is used as an index into the slots
                // just below.
                if (t < 0 || t >= floor->NumTiles()) {
                    out.push_back(b->ToString() + " reaches tile " + std::to_string(t) +
                                  ", outside the floor");
                    continue;
                }
                TowerBuildingBaseRaw*& slot = tiles[static_cast<std::size_t>(t)];
                if (slot != nullptr) {
                    out.push_back(b->ToString() + " and " + slot->ToString() + " both stand on floor " +
                                  std::to_string(f) + " tile " + std::to_string(t) + " " + LayerName(layer));
                }
                // When two buildings overlap, the later one takes the slot, so the same fault may
                // appear again as a tile mismatch below.
                slot = b;
            }
        }
    }
    for (int f = match.unlockedFloorIndexMin; f <= match.unlockedFloorIndexMax; ++f) {
        TowerFloorRaw* floor = match.GetFloor(f);
        if (floor == nullptr) {
            continue;
        }
        const std::string name = "floor " + std::to_string(f);
        for (const Layer layer : LAYERS) {
            // A floor and layer without buildings has no entry yet, so this yields an empty
            // vector. The resize then fills it with nulls, and every tile is expected to be empty.
            std::vector<TowerBuildingBaseRaw*> want = expected[{f, layer}];
            want.resize(static_cast<std::size_t>(floor->NumTiles()), nullptr);
            const auto& have = floor->GetBuildingsArrayForLayer(layer);
            for (int t = 0; t < floor->NumTiles(); ++t) {
                const auto i = static_cast<std::size_t>(t);
                if (have[i] != want[i]) {
                    out.push_back(name + " tile " + std::to_string(t) + " " + LayerName(layer) + " holds " +
                                  NameOf(have[i]) + ", the buildings say " + NameOf(want[i]));
                }
            }
            // The set drops repeats, so a size smaller than the list's means some building is
            // listed more than once.
            const std::set<TowerBuildingBaseRaw*> listed(floor->GetBuildingsListForLayer(layer).begin(),
                                                         floor->GetBuildingsListForLayer(layer).end());
            std::set<TowerBuildingBaseRaw*> standing(want.begin(), want.end());
            // Empty tiles put a null into the set, which would otherwise count as a building
            // standing here.
            standing.erase(nullptr);
            if (listed.size() != floor->GetBuildingsListForLayer(layer).size()) {
                out.push_back(name + " " + LayerName(layer) + " lists a building twice");
            }
            // The sets are compared by content, so the two counts in the message can be equal
            // while the buildings differ.
            if (listed != standing) {
                out.push_back(name + " " + LayerName(layer) + " lists " + std::to_string(listed.size()) +
                              " buildings, " + std::to_string(standing.size()) + " stand on it");
            }
        }
        CheckTransports(*floor, out);
    }
}

}  // namespace

// The floor check comes last because it rebuilds each built floor's transports, while the id and
// elevator checks read the match before that happens.
std::vector<std::string> FindMatchInvariantViolations(TowerCurrentMatch& match) {
    std::vector<std::string> out = FindPeopleInvariantViolations(match);
    CheckIds(match, out);
    CheckElevators(match, out);
    CheckFloors(match, out);
    return out;
}
