// The soak's random player builds, upgrades, sells and cancels under people, leaves and comes back,
// saves and loads, while the match screen's world draws every frame: after each frame there is one
// view for every building, person and car, and none for anything gone.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TowerWorldRig.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerSoakDriver.h"
#include "support/TowerTestGame.h"

namespace {

// The world and the ids it drew last frame, and how many views went since the start.
class ViewWatch {
  public:
    // Returns one line for each mismatch, and nothing when views and models agree. The lookups
    // find models without a view; the counts at the end find views without a model. Both are
    // needed, because a missing view and a leftover one would cancel out in the counts alone.
    std::vector<std::string> Check(TowerCurrentMatch& match, const TowerMatchControllerWorld& world) {
        std::vector<std::string> wrong;
        std::set<long long> drawn;
        int buildings = 0;
        for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
            // A building that is deleted or has no position is expected to have no view. If it
            // still had one, the count comparison would report it.
            if (b->Deleted() || !b->HasPosition()) {
                continue;
            }
            ++buildings;
            if (world.FindBuildingView(b->buildingId) == nullptr) {
                wrong.push_back("no view for " + b->ToString());
            }
            drawn.insert(b->buildingId);
        }
        int people = 0;
        for (const auto& p : match.allCharsInsideTowerList) {
            if (p->isCharDeleted) {
                continue;
            }
            ++people;
            if (world.FindCharacterView(p->characterId) == nullptr) {
                wrong.push_back("no view for person " + std::to_string(p->characterId));
            }
            // Buildings, people and cars share one set, so their ids are kept apart by range:
            // buildings as they are, people negated, cars from 2^40 up. This needs person ids
            // above zero, or a person would be counted as a building.
            drawn.insert(-static_cast<long long>(p->characterId));
        }
        int cars = 0;
        for (const TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
            for (const auto& car : block->Cars()) {
                // A deleted elevator takes its cars with it, even those not marked deleted
                // themselves.
                if (block->isDeleted || car->isDeleted) {
                    continue;
                }
                ++cars;
                if (world.FindElevatorCarView(block->elevatorBlockId, car->carIndex) == nullptr) {
                    wrong.push_back("no view for car " + std::to_string(car->carIndex) + " of elevator " +
                                    std::to_string(block->elevatorBlockId));
                }
                // Sixteen keys per elevator: car 2 of elevator 3 is 2^40 + 50. A car index of 16
                // would take the key of the next elevator's car 0.
                drawn.insert((1LL << 40) + block->elevatorBlockId * 16LL + car->carIndex);
            }
        }
        // Views of what is gone: more views than models.
        if (world.BuildingViewCount() != buildings || world.PersonViewCount() != people ||
            world.ElevatorCarViewCount() != cars) {
            wrong.push_back("views of buildings, people, cars: " + std::to_string(world.BuildingViewCount()) +
                            ", " + std::to_string(world.PersonViewCount()) + ", " +
                            std::to_string(world.ElevatorCarViewCount()) + " for " +
                            std::to_string(buildings) + ", " + std::to_string(people) + ", " +
                            std::to_string(cars));
        }
        // What was there last frame and is missing now has gone: with 7 and -4 before and only 7
        // now, one person left. The ids come from the match's models; the checks above tie them to
        // the views.
        for (const long long id : lastDrawn) {
            if (drawn.count(id) == 0) {
                // The conditional picks the counter itself, so the increment lands on it. Cars are
                // tested first because their keys are positive too, like those of buildings.
                ++(id >= (1LL << 40) ? carsGone : id < 0 ? peopleGone : buildingsGone);
            }
        }
        lastDrawn = std::move(drawn);
        return wrong;
    }
    // Clears the ids but keeps the totals. Without this, everything in a dropped match that the
    // next one lacks would count as gone.
    void Forget() { lastDrawn.clear(); }

    int buildingsGone = 0;
    int peopleGone = 0;
    int carsGone = 0;

  private:
    std::set<long long> lastDrawn;
};

}  // namespace

namespace {
// Plays the soak with the world on it; the views are checked after every frame.
struct WorldSoak {
    std::unique_ptr<TowerWorldRig> rig;
    TowerTestGame* game = nullptr;
    ViewWatch watch;

    // Takes the options by value to hang its own callbacks on them. They capture this object, so
    // it must stay in place until the run ends.
    TowerSoakReport Run(TowerSoakOptions options) {
        options.onGameCreated = [this](TowerTestGame& created) {
            game = &created;
            rig = std::make_unique<TowerWorldRig>(created);
            created.matchScreenFrame = [this] {
                // The world is attached by the first match frame after a start or a load, since
                // dropping the match leaves the rig without one.
                if (!rig->HasWorld()) {
                    rig->AttachToCurrentMatch();
                }
                // Only the engine's half of the frame, as the game manager's update belongs to the
                // driver; the rig's full frame would update the game twice.
                rig->EngineFrame();
            };
        };
        options.beforeMatchDropped = [this] {
            rig->DropWorld();
            watch.Forget();
        };
        options.checkFrame = [this] {
            // Between a dropped match and the next attached world there is nothing to compare, and
            // an empty list means no fault.
            return rig->HasWorld() ? watch.Check(*game->game->CurrentMatch(), rig->World())
                                   : std::vector<std::string>{};
        };
        TowerSoakReport report = TowerSoakDriver(options).Run();
        std::cout << report.Summary() << "\n";
        return report;
    }
};
}  // namespace

TEST(TowerWorldSoak, ViewsComeAndGoWithWhatTheyDrawWhileTheSoakBuildsAndSellsUnderPeople) {
    TowerSoakOptions options;
    // A fixed seed for the random player, whose actions come about every 4 s and absences about
    // every 600 s, so roughly 150 actions lie between two absences.
    options.seed = 11;
    options.simulatedDays = 2;
    options.longestAbsenceSeconds = 2'400;
    options.meanPlaySecondsBetweenAbsences = 600;
    options.meanPlaySecondsBetweenSaveAndLoad = 700;
    options.meanPlaySecondsBetweenActions = 4;
    WorldSoak soak;
    const TowerSoakReport report = soak.Run(options);
    ASSERT_TRUE(report.isPassed) << report.failure;
    // These minimums keep the test from passing idly: a run with no loads, absences or sales would
    // satisfy the frame checks without a view ever having to go.
    EXPECT_GT(report.loads, 0);
    EXPECT_GT(report.absences, 0);
    EXPECT_GT(soak.watch.buildingsGone, 10)
        << "sold, cancelled and finished buildings took their views along";
    EXPECT_GT(soak.watch.peopleGone, 10);
    EXPECT_GT(soak.watch.carsGone, 0) << "sold elevators took their cars' views along";
}

// The largest tower at its most people: sales and cancels under a crowd, long absences.
TEST(TowerWorldSoak, TheFullLargestTowerUnderItsCrowdKeepsOneViewPerThing) {
    TowerSoakOptions options;
    options.seed = 23;
    options.simulatedDays = 1;
    options.isStartingFromTheFullTower = true;
    // Absences of up to four hours, 14,400 s, against forty minutes in the test above.
    options.longestAbsenceSeconds = 4 * 3'600;
    options.meanPlaySecondsBetweenAbsences = 500;
    options.meanPlaySecondsBetweenSaveAndLoad = 1'200;
    WorldSoak soak;
    const TowerSoakReport report = soak.Run(options);
    ASSERT_TRUE(report.isPassed) << report.failure;
    // Shows that the crowd was really there, since the frame checks would also pass in a nearly
    // empty tower.
    EXPECT_GT(report.peakPeopleInside, 300);
    EXPECT_GT(soak.watch.peopleGone, 100);
    EXPECT_GT(soak.watch.buildingsGone, 0);
}
