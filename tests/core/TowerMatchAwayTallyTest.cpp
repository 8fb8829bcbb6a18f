/*
 * Feeds a TowerMatchAwayTally by hand and checks the summary it builds of what happened while a
 * match caught up on an absence. Each test opens a catch-up with Begin and a starting snapshot,
 * reports events such as income, missed objectives and finished buildings, closes it with End and
 * a second snapshot, and reads the result from LastSummary. No match or clock runs here, so the
 * money in the snapshots and the amounts in the events are separate inputs that a test has to keep
 * in agreement itself. The order matters: events count between Begin and End, and the last summary
 * stays readable afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TowerMatchAwayTally.h"
#include "data/TowerBuildingTemplate.h"

namespace {

using O = TowerCharacterObjectiveType;
using T = TowerMoneyTransactionType;
using Source = TowerAwayIncomeSource;

// Sets the code and the numeric type and leaves the other fields at their defaults, so these tests
// depend on nothing else in a template.
TowerBuildingTemplate Template(const std::string& code, int typeInt) {
    TowerBuildingTemplate t;
    t.buildingType = code;
    t.buildingTypeInt = typeInt;
    return t;
}

// The quest counters and the quest keep their defaults. Two of these snapshots therefore show no
// quest movement, and a summary built between them has no quest section.
TowerMatchAwayTally::Snapshot Money(double money) {
    TowerMatchAwayTally::Snapshot s;
    s.money = money;
    return s;
}

class MatchAwayTallyTest : public ::testing::Test {
  protected:
    // Four floors, all reachable when the absence is caught up from.
    void Begin() { tally.Begin(Money(1000.0), 3600, 0, std::vector<bool>(4, true)); }
    // Dereferences the stored optional, so a Begin must have come before; without one, End leaves
    // it empty. Read the returned reference before the tally is begun again, because the next
    // catch-up replaces the summary.
    const TowerAwaySummary& End(const TowerMatchAwayTally::Snapshot& end) {
        tally.End(end);
        return *tally.LastSummary();
    }

    // The test framework builds a new fixture for each test, so the tally starts empty every time.
    // State can carry over only between two catch-ups inside one test.
    TowerMatchAwayTally tally;
    TowerBuildingTemplate office = Template("BUILD_OFFICE_SMALL", 8);
    TowerBuildingTemplate cafe = Template("BUILD_CAFE_SMALL", 3);
    TowerBuildingTemplate billboard = Template("BUILD_BILLBOARD", 30);
    TowerBuildingTemplate floorPiece = Template("BUILD_FLOOR_UNDER_CONSTRUCTION", 1);
    TowerBuildingTemplate placeholder = Template("BUILD_PLACEHOLDER_TILE", 0);
};

}  // namespace

TEST_F(MatchAwayTallyTest, NothingIsCountedOutsideACatchUpAndNoSummaryWaits) {
    // One event of each kind before any Begin. They must neither create a summary nor be saved up
    // for the catch-up that is opened further down.
    tally.OnEarned(50.0, T::INCOME_BUILDING_REVENUE, &office);
    tally.OnSpent(10.0, T::SPEND_NEW_BUILDING);
    tally.OnOutcomeRecorded(O::COFFEE_BREAK, false);
    tally.OnObjectiveAbandoned();
    tally.OnConstructionFinished(office, 2, 11);
    tally.OnObjectiveMissedOnFloor(O::COFFEE_BREAK, 2);
    // Ending without a beginning must be harmless: it may not leave an empty summary waiting to be
    // shown.
    tally.End(Money(5.0));
    EXPECT_FALSE(tally.HasPendingSummary());
    EXPECT_FALSE(tally.LastSummary().has_value());

    Begin();
    EXPECT_TRUE(tally.IsActive());
    const TowerAwaySummary& s = End(Money(1000.0));
    EXPECT_FALSE(tally.IsActive());
    EXPECT_TRUE(tally.HasPendingSummary());
    EXPECT_EQ(s.earnedTotal, 0.0);
    EXPECT_EQ(s.spentTotal, 0.0);
    EXPECT_EQ(s.visitsCompleted, 0);
    EXPECT_EQ(s.objectivesAbandoned, 0);
    EXPECT_TRUE(s.topMissingBuildings.empty());
    EXPECT_TRUE(s.constructionsFinished.empty());
    EXPECT_FALSE(s.quests.has_value()) << "no quest state moved";
    tally.MarkSummaryShown();
    EXPECT_FALSE(tally.HasPendingSummary());
    EXPECT_TRUE(tally.LastSummary().has_value()) << "it stays readable after it was shown";
}

TEST_F(MatchAwayTallyTest, MoneyIsTakenBySourceLargestFirstAndWhatWasSpentByType) {
    Begin();
    // The two office payments merge by building code, 100 + 25.5 = 125.5. The line keeps the id of
    // the building that paid last, 22 and not 21.
    tally.OnEarned(100.0, T::INCOME_BUILDING_REVENUE, &office, 21);
    tally.OnEarned(25.5, T::INCOME_BUILDING_REVENUE, &office, 22);
    tally.OnEarned(40.0, T::INCOME_BUILDING_REVENUE, &cafe, 30);
    // Advertising income is split by whether a building came with it: none means the banner, the
    // billboard's template means the billboards.
    tally.OnEarned(40.0, T::INCOME_FROM_ADS, nullptr);
    tally.OnEarned(12.0, T::INCOME_FROM_ADS, &billboard);
    tally.OnEarned(500.0, T::INCOME_FREE_BASE_EARLY_MONEY, nullptr);
    // A refund names the office but must not raise the office's earnings. It is listed as other
    // income under its transaction type.
    tally.OnEarned(7.0, T::INCOME_DESTROY_BUILDING_REFUND, &office);
    tally.OnSpent(30.0, T::SPEND_NEW_FLOOR);
    tally.OnSpent(2.0, T::SPEND_NEW_FLOOR);
    // The closing money is worked out from the events: 1000 + 724.5 - 32 = 1692.5. The last check
    // of this test relies on that.
    const TowerAwaySummary& s = End(Money(1692.5));

    // The rows stand in the order the summary must give, largest amount first. An id of 0 is
    // expected wherever the call passed no building id.
    const struct {
        Source source;
        const char* code;
        double amount;
        // The building the panel's line shows: one of the type that earned.
        int buildingId;
    } expected[] = {
        {Source::OTHER_INCOME, "INCOME_FREE_BASE_EARLY_MONEY", 500.0, 0},
        {Source::BUILDING_TYPE, "BUILD_OFFICE_SMALL", 125.5, 22},
        // Equal amounts by code: the banner's is empty.
        {Source::BANNER, "", 40.0, 0},
        {Source::BUILDING_TYPE, "BUILD_CAFE_SMALL", 40.0, 30},
        {Source::BILLBOARDS, "", 12.0, 0},
        {Source::OTHER_INCOME, "INCOME_DESTROY_BUILDING_REFUND", 7.0, 0},
    };
    // Fatal on a mismatch, because the loop below would otherwise read past the end of a shorter
    // list.
    ASSERT_EQ(s.earnedBySource.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(s.earnedBySource[i].source, expected[i].source) << i;
        EXPECT_EQ(s.earnedBySource[i].code, expected[i].code) << i;
        EXPECT_DOUBLE_EQ(s.earnedBySource[i].amount, expected[i].amount) << i;
        EXPECT_EQ(s.earnedBySource[i].buildingId, expected[i].buildingId) << i;
    }
    EXPECT_DOUBLE_EQ(s.earnedTotal, 724.5);
    ASSERT_EQ(s.spentByType.size(), 1u);
    EXPECT_EQ(s.spentByType[0].transactionType, T::SPEND_NEW_FLOOR);
    EXPECT_DOUBLE_EQ(s.spentTotal, 32.0);
    EXPECT_DOUBLE_EQ(s.moneyAtEnd - s.moneyAtStart, s.earnedTotal - s.spentTotal);
}

TEST_F(MatchAwayTallyTest, TheThreeMostMissedObjectivesNameTheirBuildingsTiesInObjectiveOrder) {
    Begin();
    // Shopping is recorded before the coffee break with the same count of 3, yet the coffee break
    // must come first, so the order of recording does not settle ties. Leaving the tower has the
    // most misses, 9, to show that it is left out by kind and not by count.
    const struct {
        O objective;
        int missing;
    } recorded[] = {{O::SHOPPING, 3}, {O::COFFEE_BREAK, 3}, {O::WORK_TWO_HOURS, 1},
                    {O::THEATRE, 5},  {O::EXIT_TOWER, 9},   {O::ENTER_TOWER, 1}};
    for (const auto& r : recorded) {
        for (int i = 0; i < r.missing; ++i) {
            tally.OnOutcomeRecorded(r.objective, false);
        }
    }
    // A successful outcome adds to the completed visits and must not appear among the missing
    // buildings.
    tally.OnOutcomeRecorded(O::HOTEL_SLEEP, true);
    tally.OnOutcomeRecorded(O::HOTEL_SLEEP, true);
    // Where the last visitor missing it stood, for the camera.
    tally.OnObjectiveMissedOnFloor(O::THEATRE, 4);
    // The later floor replaces the earlier one, so the theatre ends on 7 and not on 4.
    tally.OnObjectiveMissedOnFloor(O::THEATRE, 7);
    tally.OnObjectiveMissedOnFloor(O::SHOPPING, 2);
    const TowerAwaySummary& s = End(Money(1000.0));
    EXPECT_EQ(s.visitsCompleted, 2);
    ASSERT_EQ(s.topMissingBuildings.size(), 3u);
    // Leaving the tower needs no building, so it is never one of them.
    EXPECT_EQ(s.topMissingBuildings[0].objective, O::THEATRE);
    EXPECT_EQ(s.topMissingBuildings[0].buildingCode, "BUILD_MOVIE_THEATRE");
    EXPECT_EQ(s.topMissingBuildings[0].count, 5);
    EXPECT_EQ(s.topMissingBuildings[0].floorIndex, 7);
    EXPECT_EQ(s.topMissingBuildings[1].floorIndex, -1) << "no visitor missing it stood on a floor";
    EXPECT_EQ(s.topMissingBuildings[2].floorIndex, 2);
    EXPECT_EQ(s.topMissingBuildings[1].objective, O::COFFEE_BREAK);
    EXPECT_EQ(s.topMissingBuildings[1].buildingCode, "BUILD_CAFE_SMALL");
    EXPECT_EQ(s.topMissingBuildings[2].objective, O::SHOPPING);
    EXPECT_EQ(s.topMissingBuildings[2].buildingCode, "BUILD_SHOP_TINY");
    EXPECT_EQ(s.topMissingBuildings[2].count, 3);
}

TEST_F(MatchAwayTallyTest, FloorsConstructionsAndUpgradesFinishedAndFloorsThatWereLost) {
    // The flags are indexed by floor, so floor 1 starts out of reach. It can then never count as
    // lost, however often a frame lists it.
    tally.Begin(Money(0.0), 7200, 0, {true, false, true, true});
    // Two pieces on the same floor 3 must count as one finished floor, and neither piece may show
    // up in the list of constructions.
    tally.OnConstructionFinished(floorPiece, 3, 40);
    tally.OnConstructionFinished(floorPiece, 3, 41);  // every tile of a floor is a piece
    tally.OnConstructionFinished(placeholder, 3, 42);
    tally.OnConstructionFinished(cafe, 2, 43);
    tally.OnConstructionFinished(office, 3, 44);
    tally.OnConstructionFinished(cafe, 1, 45);
    // Upgrades have their own list. The office built above stays at one construction although the
    // same building id is upgraded here.
    tally.OnUpgradeFinished(office, 44);
    // Each call gives the seconds a frame simulated and the floors out of reach at its end. Floor
    // 2 appears once and is reachable again in the next frame, which is enough to report it.
    tally.OnFrameEnd(1400, {1, 2});
    tally.OnFrameEnd(1400, {1});
    tally.OnFrameEnd(850, {});
    const TowerAwaySummary& s = End(Money(0.0));
    // The sum of the frames, 1400 + 1400 + 850, and not the 7200 handed to Begin.
    EXPECT_EQ(s.secondsSimulated, 3650);
    EXPECT_EQ(s.floorsFinished, 1);
    EXPECT_EQ(s.lastFinishedFloorIndex, 3);
    ASSERT_EQ(s.constructionsFinished.size(), 2u);
    EXPECT_EQ(s.constructionsFinished[0].code, "BUILD_CAFE_SMALL");
    EXPECT_EQ(s.constructionsFinished[0].count, 2);
    EXPECT_EQ(s.constructionsFinished[0].buildingId, 45) << "the last one of the type";
    EXPECT_EQ(s.constructionsFinished[1].code, "BUILD_OFFICE_SMALL");
    ASSERT_EQ(s.upgradesFinished.size(), 1u);
    EXPECT_EQ(s.upgradesFinished[0].code, "BUILD_OFFICE_SMALL");
    EXPECT_EQ(s.upgradesFinished[0].buildingId, 44);
    // Floor 1 was out of reach from the start; floor 2 was lost for a frame.
    EXPECT_EQ(s.floorsBecameUnreachable, std::vector<int>{2});
}

TEST_F(MatchAwayTallyTest, TheQuestSectionAppearsWhenTheQuestStateMovedOrAQuestIsThere) {
    TowerAwaySummary::Quest running;
    running.hasQuest = true;
    running.buildingCode = "BUILD_PARKING_SPOT_REGULAR";
    running.buildingsBuilt = 2;
    running.buildingsAsked = 6;
    TowerAwaySummary::Quest further = running;
    further.buildingsBuilt = 5;
    TowerAwaySummary::Quest otherType = running;
    otherType.buildingCode = "BUILD_OFFICE_SMALL";
    // A section is expected when a counter moved or a quest is present at the end; only the first
    // row has neither. The quest counts as the same one only when it was there at both ends and no
    // counter moved.
    const struct {
        const char* name;
        int completed;
        int created;
        TowerAwaySummary::Quest questAtStart;
        TowerAwaySummary::Quest quest;
        bool hasSection;
        bool isSameQuest;
    } cases[] = {
        {"nothing moved, no quest", 0, 0, {}, {}, false, false},
        {"one completed", 1, 0, running, {}, true, false},
        {"one created", 0, 1, {}, running, true, false},
        {"a quest runs and moved on", 0, 0, running, further, true, true},
        {"a quest runs and stood still", 0, 0, running, running, true, true},
        // The counters tell whether it is the same quest: another type after one completed and one created.
        {"one replaced by another", 1, 1, running, otherType, true, false},
    };
    for (const auto& c : cases) {
        TowerMatchAwayTally::Snapshot start = Money(0.0);
        // The counters start above zero so that a summary copying the totals would fail. It must
        // report the difference, for example 5 - 4 = 1 completed.
        start.questsCompleted = 4;
        start.questsCreated = 5;
        start.quest = c.questAtStart;
        tally.Begin(start, 3600, 0, {});
        TowerMatchAwayTally::Snapshot end = start;
        end.questsCompleted += c.completed;
        end.questsCreated += c.created;
        end.quest = c.quest;
        // All cases share one tally, so this reference is good only until the next round begins a
        // new catch-up.
        const TowerAwaySummary& s = End(end);
        ASSERT_EQ(s.quests.has_value(), c.hasSection) << c.name;
        if (s.quests) {
            EXPECT_EQ(s.quests->questsCompleted, c.completed) << c.name;
            EXPECT_EQ(s.quests->questsCreated, c.created) << c.name;
            EXPECT_EQ(s.quests->quest.hasQuest, c.quest.hasQuest) << c.name;
            EXPECT_EQ(s.quests->quest.buildingCode, c.quest.buildingCode) << c.name;
            EXPECT_EQ(s.quests->quest.buildingsBuilt, c.quest.buildingsBuilt) << c.name;
            EXPECT_EQ(s.quests->questAtStart.buildingsBuilt, c.questAtStart.buildingsBuilt) << c.name;
            EXPECT_EQ(s.quests->isSameQuest, c.isSameQuest) << c.name;
        }
    }
}

TEST_F(MatchAwayTallyTest, ANewCatchUpStartsFromNothing) {
    Begin();
    tally.OnEarned(100.0, T::INCOME_BUILDING_REVENUE, &office);
    tally.OnOutcomeRecorded(O::COFFEE_BREAK, false);
    tally.OnObjectiveMissedOnFloor(O::COFFEE_BREAK, 3);
    tally.OnFrameEnd(70, {});
    End(Money(1100.0));
    Begin();
    // The same objective is missed again, this time without a floor. An entry with floor -1 proves
    // that the 3 from the first catch-up is gone, which an empty list could not show.
    tally.OnOutcomeRecorded(O::COFFEE_BREAK, false);
    const TowerAwaySummary& s = End(Money(1000.0));
    EXPECT_TRUE(s.earnedBySource.empty());
    ASSERT_EQ(s.topMissingBuildings.size(), 1u);
    EXPECT_EQ(s.topMissingBuildings[0].floorIndex, -1) << "the floor of the last catch-up is forgotten";
    EXPECT_EQ(s.secondsSimulated, 0);
}
