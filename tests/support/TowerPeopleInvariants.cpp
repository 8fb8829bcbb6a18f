/*
 * Gathers the people of a match and the buildings that hold them, and compares the two sides by
 * address and by id. A first pass over the people collects those not deleted. A second pass over
 * the buildings notes each place where a person is held or queuing and checks it against that
 * person's own state. The last loops use those notes to find people in several places, and people
 * who believe in a place that does not hold them. The passes must run in this order, since each
 * one reads what the earlier ones collected.
 */
#include "support/TowerPeopleInvariants.h"

#include <map>
#include <set>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"

namespace {

std::string Who(const TowerCharacterRaw& c) {
    return "person " + std::to_string(c.characterId);
}

}  // namespace

std::vector<std::string> FindPeopleInvariantViolations(const TowerCurrentMatch& match) {
    std::vector<std::string> out;
    std::set<const TowerCharacterRaw*> alive;
    std::set<int> ids;
    for (const auto& c : match.allCharsInsideTowerList) {
        // Deleted people still in the list take part in this test, so a new person may not reuse
        // the id of one of them.
        if (!ids.insert(c->characterId).second) {
            out.push_back(Who(*c) + ": id used twice");
        }
        if (!c->isCharDeleted) {
            alive.insert(c.get());
        }
    }
    // Where the buildings say each person is.
    std::map<const TowerCharacterRaw*, std::vector<std::string>> places;
    // The cast gives BuildingsCache() a match that is not const; the loop itself reads the
    // buildings and changes nothing.
    for (const TowerBuildingBaseRaw* b :
         const_cast<TowerCurrentMatch&>(match).BuildingsCache().AllBuildings()) {
        for (const TowerCharacterRaw* c : b->charsInsideNow) {
            places[c].push_back("inside " + b->ToString());
            if (alive.count(c) == 0) {
                out.push_back(b->ToString() + " holds a person who is gone or deleted");
                continue;
            }
            if (c->moveState != TowerCharacterMoveState::INSIDE_BUILDING ||
                c->cacheCurrentBuildingInsideId != b->buildingId) {
                out.push_back(Who(*c) + " is inside " + b->ToString() + " but does not think so");
            }
        }
        for (const TowerCharacterRaw* c : b->charsOnQueue) {
            places[c].push_back("queuing at " + b->ToString());
            if (alive.count(c) == 0) {
                out.push_back(b->ToString() + " has a person on its queue who is gone or deleted");
                continue;
            }
            if (c->moveState != TowerCharacterMoveState::ON_QUEUE ||
                c->cacheLastBuildingOnQueueId != b->buildingId) {
                out.push_back(Who(*c) + " is on the queue of " + b->ToString() + " but does not think so");
            }
        }
        // An elevator part without a position is taken to be the base, and its head count is not
        // held against the limit.
        const bool isElevatorBase =
            b->InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR && !b->HasPosition();
        if (!isElevatorBase &&
            static_cast<int>(b->charsInsideNow.size()) > b->currentMaxPeopleInsideBuilding) {
            out.push_back(b->ToString() + " holds " + std::to_string(b->charsInsideNow.size()) +
                          " people, more than " + std::to_string(b->currentMaxPeopleInsideBuilding));
        }
        // A spot may go on naming a person who is gone, deleted or holds no spot. Spot 12 naming a
        // person whose own spot is 15 is an error; the same person with spot 0 passes.
        if (b->InnerType() == TowerBuildingInnerMechanicsType::INNER_PARKING &&
            b->lastCachedAllocatedCharId != 0) {
            const TowerCharacterRaw* holder = match.FindCharacterById(b->lastCachedAllocatedCharId);
            if (holder != nullptr && !holder->isCharDeleted && holder->allocatedParkingSpotId != 0 &&
                holder->allocatedParkingSpotId != b->buildingId) {
                out.push_back(b->ToString() + " names " + Who(*holder) + " who parked elsewhere");
            }
        }
    }
    // One entry inside a building and one on a queue make two places; so does being listed twice
    // by the same building.
    for (const auto& [c, where] : places) {
        if (where.size() > 1) {
            std::string all;
            for (const auto& w : where) {
                all += " / " + w;
            }
            out.push_back(Who(*c) + " is in " + std::to_string(where.size()) + " places:" + all);
        }
    }
    // And the reverse: what each person believes.
    for (const TowerCharacterRaw* c : alive) {
        if (c->moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
            const TowerBuildingBaseRaw* b = match.GetBuildingById(c->cacheCurrentBuildingInsideId);
            // It is enough here that some building holds the person, because the pass over the
            // buildings already compared the ids.
            if (b == nullptr || places[c].empty()) {
                out.push_back(Who(*c) + " believes it is inside building " +
                              std::to_string(c->cacheCurrentBuildingInsideId) + ", which does not hold it");
            }
        }
        if (c->moveState == TowerCharacterMoveState::ON_QUEUE && places[c].empty()) {
            out.push_back(Who(*c) + " believes it is on the queue of building " +
                          std::to_string(c->cacheLastBuildingOnQueueId) + ", which does not hold it");
        }
        if (c->allocatedParkingSpotId != 0) {
            const TowerBuildingBaseRaw* spot = match.GetBuildingById(c->allocatedParkingSpotId);
            if (spot == nullptr || spot->InnerType() != TowerBuildingInnerMechanicsType::INNER_PARKING) {
                out.push_back(Who(*c) + " holds parking spot " + std::to_string(c->allocatedParkingSpotId) +
                              ", which is not a parking spot of the tower");
            }
        }
    }
    return out;
}
