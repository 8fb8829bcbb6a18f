/*
 * Plays a real match whose one elevator is overloaded and checks the match's own visitor
 * statistics against counts taken independently. SetUp builds the tower and releases the crowd;
 * WatchTicks then advances the game second by second and times queue stays by looking at the
 * characters from outside. The test compares those stays with the insight floor by floor, and the
 * match's recorded outcomes with the insight's visits and fruitless searches. The queue comparison
 * needs a watch that begins before anybody queues and ends before the insight's window drops its
 * first hour.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerVisitorInsightQuery.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerOutcomesKeptGame.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;
using O = TowerCharacterObjectiveType;

constexpr int FLOORS_ABOVE_GROUND = 5;
constexpr int ELEVATOR_TILE = 0;
constexpr int CAFE_TILE = 20;
constexpr int VISITORS_AT_ONCE = 150;
// Has to stay short enough for the insight to keep fewer than HOURS_KEPT hours. waitsByFloor
// forgets nothing, so once the window dropped an hour the two queue counts could no longer be
// equal.
constexpr int TICKS_WATCHED = 1'800;

// Six floors served by one small elevator and nothing else, offices on every floor above the lobby
// and a café on each of them but the top one; far more visitors than the elevator carries. The
// notification checks are left out so that the outcome list keeps every outcome to count.
class VisitorInsightMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        keptOutcomes.InstallIn(t);
        m = &t.StartMatchWithFreeFloors(FLOORS_ABOVE_GROUND);
        g = m->GroundFloorIndex();
        top = g + FLOORS_ABOVE_GROUND;
        m->AddInitialFreeElevatorShaft(C::BUILD_ELEVATOR_REGULAR, g, ELEVATOR_TILE);
        // Adds three shaft pieces, at g + 3, g + 4 and g + 5, on the elevator's own tile, which
        // carry it up to the top floor.
        for (int f = g + 3; f <= top; ++f) {
            m->AddInitialFreeElevatorShaft(C::BUILD_ELEVATOR_SHAFT_SMALL, f, ELEVATOR_TILE);
        }
        for (int f = g + 1; f <= top; ++f) {
            for (const int tile : {3, 6, 9}) {
                m->AddInitialFreeBuilding(C::BUILD_OFFICE_SMALL, f, tile);
            }
            if (f != top) {
                m->AddInitialFreeBuilding(C::BUILD_CAFE_MEDIUM, f, CAFE_TILE);
            }
        }
        t.AdvanceSeconds(1);
        // Comes after the last tick of the setup, so the crowd has had no tick in which to join a
        // queue when WatchTicks begins.
        m->VisitorFlow().ReleaseNewVisitorsNow(VISITORS_AT_ONCE);
    }

    // The counts seen from outside, tick by tick: each person's stay on a queue from the tick it is
    // first seen there to the tick it is not (nobody joins and leaves a queue within one tick).
    struct QueueStay {
        int buildingId = 0;
        // The floor where the person was first seen queuing. It is kept here because the person
        // may be elsewhere or gone when the stay is closed.
        int floorIndex = 0;
        bool isShaft = false;
        int joinedAt = 0;
    };
    // Sums of finished stays on one floor. A stay still open when the watch ends is left out, just
    // as the insight records a stay when it ends.
    struct Waits {
        long long queueSeconds = 0;
        int queues = 0;
        long long shaftSeconds = 0;
        int shafts = 0;
    };

    // Closes ended stays before it opens new ones. Somebody who moves to another queue between two
    // looks is thus booked under the old one and reopened under the new one in the same second; in
    // the other order the old entry would hide the new stay. First seen at second 10 and missing
    // at 14 makes one wait of 4 seconds. A failed ASSERT ends this helper, not the calling test.
    void WatchTicks(int ticks) {
        for (const auto& c : m->allCharsInsideTowerList) {
            ASSERT_NE(c->moveState, TowerCharacterMoveState::ON_QUEUE) << "the watch sees every stay whole";
        }
        for (int i = 0; i < ticks; ++i) {
            t.AdvanceSeconds(1);
            const int now = m->Clock().totalPlayedRealSeconds;
            for (auto it = stays.begin(); it != stays.end();) {
                const TowerCharacterRaw* person = m->FindCharacterById(it->first);
                // The building is compared too, since a person may already be queuing somewhere
                // else. The null and deleted checks end the stay of somebody who is no longer in
                // the tower.
                const bool isStill = person != nullptr && !person->isCharDeleted &&
                                     person->moveState == TowerCharacterMoveState::ON_QUEUE &&
                                     person->cacheLastBuildingOnQueueId == it->second.buildingId;
                if (isStill) {
                    ++it;
                    continue;
                }
                Waits& w = waitsByFloor[it->second.floorIndex];
                (it->second.isShaft ? w.shaftSeconds : w.queueSeconds) += now - it->second.joinedAt;
                ++(it->second.isShaft ? w.shafts : w.queues);
                it = stays.erase(it);
            }
            for (const auto& c : m->allCharsInsideTowerList) {
                // People already in stays are skipped, so joinedAt keeps the first second they
                // were seen.
                if (c->isCharDeleted || c->moveState != TowerCharacterMoveState::ON_QUEUE ||
                    stays.count(c->characterId) != 0) {
                    continue;
                }
                const TowerBuildingBaseRaw* queue = c->GetLastBuildingOnQueue();
                ASSERT_NE(queue, nullptr);
                stays[c->characterId] = {queue->buildingId, c->currentPos.floorIndex,
                                         queue->Template().IsElevatorShaft(), now};
            }
        }
    }

    // Declared before t, so it is destroyed after the game it was installed in.
    TowerOutcomesKeptNotifications keptOutcomes;
    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    int g = 0;
    int top = 0;
    std::map<int, QueueStay> stays;
    std::map<int, Waits> waitsByFloor;
};

}  // namespace

TEST_F(VisitorInsightMatchTest, QueueWaitsAndOutcomesAgreeWithADirectCountAndShowTheOverloadedElevator) {
    WatchTicks(TICKS_WATCHED);
    const TowerVisitorInsight& insight = m->VisitorInsight();
    const auto hours = insight.Hours();
    ASSERT_LT(hours.size(), TowerVisitorInsight::HOURS_KEPT) << "nothing has left the window yet";

    int shaftWaits = 0;
    int floorVisits = 0;
    int floorNothingFound = 0;
    for (int f = 0; f < insight.FloorCount(); ++f) {
        const TowerVisitorInsight::FloorCounts counts = insight.FloorTotals(f);
        // A floor without waits gets a zero entry here, so it is compared as well.
        const Waits& w = waitsByFloor[f];
        EXPECT_EQ(counts.queueWaits, w.queues) << "floor " << f;
        EXPECT_EQ(counts.queueWaitSeconds, w.queueSeconds) << "floor " << f;
        EXPECT_EQ(counts.shaftWaits, w.shafts) << "floor " << f;
        EXPECT_EQ(counts.shaftWaitSeconds, w.shaftSeconds) << "floor " << f;
        shaftWaits += counts.shaftWaits;
        floorVisits += counts.visits;
        floorNothingFound += counts.nothingFound;
    }
    // Without a real wait the comparisons above could pass as zero against zero.
    EXPECT_GT(shaftWaits, 0);

    // The outcomes the match recorded in the hours of the window.
    const std::set<std::pair<int, int>> window = [&] {
        std::set<std::pair<int, int>> tags;
        for (const auto& tag : hours) {
            tags.insert({tag.simDay, tag.simHour});
        }
        return tags;
    }();
    std::map<O, int> nothingFound;
    int visits = 0;
    // An entry can stand for several outcomes, so countOfElements is summed instead of counting
    // entries.
    for (const auto& [key, outcome] : m->mapOutcomesByKey) {
        if (window.count({outcome.simDay, outcome.simHour}) == 0) {
            continue;
        }
        (outcome.wasBuildingFound ? visits : nothingFound[outcome.refObjectiveType]) +=
            outcome.countOfElements;
    }
    const auto byObjective = insight.NothingFoundByObjective();
    int totalNothingFound = 0;
    // Walks through the whole enum rather than the map, so an objective that only the insight
    // counted fails against a zero.
    for (const O objective : TowerCharacterObjectiveTypeMethods::enumTypesArray()) {
        EXPECT_EQ(byObjective[static_cast<std::size_t>(objective)], nothingFound[objective])
            << TowerCharacterObjectiveTypeMethods::GetStringOfType(objective);
        totalNothingFound += nothingFound[objective];
    }
    EXPECT_GT(totalNothingFound, 0);
    // Everybody here came on foot, so each of them stood on a floor.
    EXPECT_EQ(floorNothingFound, totalNothingFound);
    EXPECT_EQ(floorVisits, visits);

    // The lobby's elevator queue is where the tower chokes.
    const TowerVisitorInsightQuery query(*m);
    const auto lobby = query.Floor(g);
    ASSERT_TRUE(lobby.has_value());
    for (const auto& row : query.Floors()) {
        if (row.floorIndex != g) {
            EXPECT_LE(row.averageShaftWaitSeconds, lobby->averageShaftWaitSeconds)
                << "floor " << row.floorIndex;
        }
    }
    EXPECT_EQ(lobby->colourClass, TowerInsightColourClass::INSIGHT_POOR);
    EXPECT_TRUE(query.UnreachableFloors().empty());
}
