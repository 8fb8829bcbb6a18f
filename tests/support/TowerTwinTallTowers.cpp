/*
 * Runs two tall towers through the same script and tells whether they have drifted apart. The
 * constructor lets visitors arrive in both. Play then steps them in turn, one second each, so that
 * both have reached the same second at a checkpoint, and afterwards takes each through its
 * absence. Difference can be asked at those moments; it compares people, saves and random state.
 */
#include "support/TowerTwinTallTowers.h"

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "support/TowerGameStateText.h"

namespace {

// With these numbers the open part has top-ups at seconds 1, 301, 601, 901 and 1201, office sales
// at 400, 800 and 1200, and six checkpoints, from 250 to 1500.
constexpr int OPEN_SECONDS = 1'500;
constexpr int TOP_UP_EVERY_SECONDS = 300;
constexpr int SALE_EVERY_SECONDS = 400;
constexpr int CHECK_EVERY_SECONDS = 250;
constexpr int ELEVATOR_SALE_AT_SECOND = 700;
constexpr int STAIRS_SALE_AT_SECOND = 1'000;
constexpr int AWAY_SECONDS = 10'800;
constexpr int AWAY_FRAMES = 400;
constexpr int OPEN_AGAIN_SECONDS = 60;

void OneSecond(TallTower& tower, int second) {
    TowerCurrentMatch& m = tower.match;
    // Remainder 1 rather than 0 puts the first top-up in the very first second.
    if (second % TOP_UP_EVERY_SECONDS == 1) {
        tower.TopUpPeople(m.VisitorFlow().GetCurrentMaxPeopleInsideTower());
    }
    if (second % SALE_EVERY_SECONDS == 0) {
        // The loop ends right after the sale, so the list is not walked further once a building
        // has been sold from it.
        for (TowerBuildingBaseRaw* b :
             m.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
            if (!b->Deleted() && !b->charsInsideNow.empty()) {
                m.SellBuilding(*b);
                break;
            }
        }
    }
    // Structural changes under people: the whole express elevator, then stairs somebody is on.
    if (second == ELEVATOR_SALE_AT_SECOND) {
        // One block is enough to name the elevator, and the sale takes all of it, so the search
        // stops there.
        for (TowerBuildingElevatorBlockRaw* block : m.BuildingsCache().AllElevatorBlocks()) {
            if (block->isExpressElevator) {
                m.SellWholeElevator(*block);
                break;
            }
        }
    }
    if (second == STAIRS_SALE_AT_SECOND) {
        for (TowerBuildingBaseRaw* b :
             m.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_STAIRS)) {
            // A refused sale moves on to the next stairs in use, unlike the office sale above,
            // which tries one building.
            if (!b->Deleted() && !b->charsInsideNow.empty() && m.SellBuilding(*b)) {
                break;
            }
        }
    }
    tower.game.AdvanceSeconds(1);
}

void Away(TallTower& tower, const std::function<void(TowerCurrentMatch&)>& afterFrame) {
    TowerTestGame& game = tower.game;
    // The clock jumps three hours with no frame in between, so the first frame meets the whole gap
    // at once. The 400 frames after it cover only about 13.3 seconds of clock time.
    game.clock.SetLocalNow(game.clock.GetLocalNow().AddWholeSeconds(AWAY_SECONDS));
    for (int frame = 0; frame < AWAY_FRAMES; ++frame) {
        game.clock.Advance(1.0 / 30.0);
        game.Frame();
        // Calling an empty std::function throws, and Play's default for this argument is empty.
        if (afterFrame) {
            afterFrame(tower.match);
        }
    }
    game.AdvanceSeconds(OPEN_AGAIN_SECONDS);
}

}  // namespace

TowerTwinTallTowers::TowerTwinTallTowers()
    : first(std::make_unique<TallTower>()), second(std::make_unique<TallTower>()) {
    for (TallTower* tower : {first.get(), second.get()}) {
        tower->match.VisitorFlow().isVisitorArrivalEnabled = true;
    }
}

void TowerTwinTallTowers::Play(const std::function<void(const std::string& when)>& atCheckpoint,
                               const std::function<void(TowerCurrentMatch&)>& afterAwayFrame) {
    for (int second = 1; second <= OPEN_SECONDS; ++second) {
        OneSecond(*first, second);
        // The loop counter hides the member of the same name, hence `this->`; after the loop,
        // plain `second` is the tower again.
        OneSecond(*this->second, second);
        if (second % CHECK_EVERY_SECONDS == 0) {
            atCheckpoint("second " + std::to_string(second));
        }
    }
    Away(*first, afterAwayFrame);
    Away(*second, afterAwayFrame);
    atCheckpoint("after the absence");
}

std::string TowerTwinTallTowers::Difference() {
    if (TowerPeopleStateText(First()) != TowerPeopleStateText(Second())) {
        return "the people differ";
    }
    if (TowerSavedTexts(First()) != TowerSavedTexts(Second())) {
        return "the saves differ";
    }
    // Catches an extra or missing draw that has not yet shown in the people or the saves. The
    // cosmetic source is not compared.
    if (first->game.random.GetState() != second->game.random.GetState()) {
        return "the random sources drew differently";
    }
    return "";
}
