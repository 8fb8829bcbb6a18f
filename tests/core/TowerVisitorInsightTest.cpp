/*
 * Feeds the insight hand-made moments and records and checks what it adds up, then checks the
 * colour classes and texts derived from such counts. Counts sit in a window of hours that moves on
 * with the moments passed in, while the last outcomes of a building are a separate short list the
 * window does not touch. The query tests hand counts straight to the static classifiers, so they
 * need no match. The text tests replace the real language with a small map in memory.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/TowerPorts.h"
#include "core/TowerVisitorInsight.h"
#include "core/TowerVisitorInsightQuery.h"
#include "core/TowerVisitorInsightTexts.h"

namespace {

using Insight = TowerVisitorInsight;
using Kind = TowerVisitOutcomeKind;
using Colour = TowerInsightColourClass;
using O = TowerCharacterObjectiveType;

// Valid floors are 0 to 5, so -1 and FLOORS itself are the nearest places outside the tower on
// either side.
constexpr int FLOORS = 6;
constexpr int SHOP = 20;
constexpr int SHAFT = 30;

// The tick matters where a test reads it back from an outcome; elsewhere it can stay 0.
Insight::Moment At(int day, int hour, int tick = 0) {
    return {day, hour, tick};
}

// The simulated hours after (day 1, 0:00), one per step.
Insight::Moment HourAfterStart(int steps) {
    // Step 23 gives day 1, hour 23 and step 24 gives day 2, hour 0. The tick grows by 100 a step,
    // so time moves forward across midnight too.
    return At(1 + steps / 24, steps % 24, steps * 100);
}

}  // namespace

TEST(TowerVisitorInsight, TheWindowHoldsTheLastDayAndEachNewHourEmptiesTheOldest) {
    Insight insight(FLOORS);
    insight.RecordVisit(HourAfterStart(0), 2, SHOP, false, 120);
    insight.RecordNothingFound(HourAfterStart(0), 2, O::COFFEE_BREAK);
    // The first record has already opened hour 0, so 23 more starts fill the window to exactly 24
    // hours.
    for (int step = 1; step < 24; ++step) {
        insight.OnSimHourStarted(HourAfterStart(step));
    }
    // Twenty-four hours: the first is still in.
    EXPECT_EQ(insight.FloorTotals(2).visits, 1);
    EXPECT_EQ(insight.BuildingTotals(SHOP).visits, 1);
    EXPECT_EQ(insight.NothingFoundByObjective()[static_cast<std::size_t>(O::COFFEE_BREAK)], 1);
    ASSERT_EQ(insight.Hours().size(), 24u);
    EXPECT_EQ(insight.Hours().front(), (Insight::HourTag{1, 0}));
    EXPECT_EQ(insight.Hours().back(), (Insight::HourTag{1, 23}));

    // The twenty-fifth hour pushes out (1, 0). The floor, building and objective counts must all
    // lose it together, or the three views would describe different spans of time.
    insight.OnSimHourStarted(HourAfterStart(24));
    EXPECT_EQ(insight.FloorTotals(2).visits, 0);
    EXPECT_EQ(insight.BuildingTotals(SHOP).visits, 0);
    EXPECT_EQ(insight.NothingFoundByObjective()[static_cast<std::size_t>(O::COFFEE_BREAK)], 0);
    EXPECT_EQ(insight.Hours().front(), (Insight::HourTag{1, 1}));
    EXPECT_EQ(insight.Hours().back(), (Insight::HourTag{2, 0}));
    // The visit itself is still among the shop's last visitors: those are not a window.
    ASSERT_EQ(insight.LastOutcomes(SHOP).size(), 1u);
    EXPECT_EQ(insight.LastOutcomes(SHOP)[0].kind, Kind::VISITED);
    EXPECT_EQ(insight.LastOutcomes(SHOP)[0].seconds, 120);
}

TEST(TowerVisitorInsight, RecordsOfOneHourAddUpAndARecordBeforeAnyHourStartOpensItsHour) {
    Insight insight(FLOORS);
    EXPECT_TRUE(insight.Hours().empty());
    // No hour start came before this, so the record itself has to open hour (3, 8).
    insight.RecordVisit(At(3, 8, 10), 1, SHOP, false, 50);
    insight.OnSimHourStarted(At(3, 8, 11));  // the same hour: nothing is emptied
    insight.RecordVisit(At(3, 8, 12), 1, SHOP, false, 60);
    EXPECT_EQ(insight.FloorTotals(1).visits, 2);
    ASSERT_EQ(insight.Hours().size(), 1u);
    EXPECT_EQ(insight.Hours()[0], (Insight::HourTag{3, 8}));
}

// Both ways of ending a stay count as a wait: the shaft has 40 + 20 = 60 seconds in two waits, the
// shop 5 + 7 = 12 in two. A ride needs both a shaft and ENTERED, which leaves only the 40-second
// stay as an outcome.
TEST(TowerVisitorInsight, QueueStaysCountByFloorAsShaftOrQueueAndRidesAreOutcomesOfTheTransport) {
    Insight insight(FLOORS);
    const Insight::QueuePlace shaft{3, SHAFT, true, true};
    const Insight::QueuePlace shop{3, SHOP, false, false};
    insight.RecordQueueStayEnded(At(0, 9, 1), shaft, 40, Insight::QueueEnd::ENTERED);
    insight.RecordQueueStayEnded(At(0, 9, 2), shaft, 20, Insight::QueueEnd::LEFT);
    insight.RecordQueueStayEnded(At(0, 9, 3), shop, 5, Insight::QueueEnd::ENTERED);
    insight.RecordQueueStayEnded(At(0, 9, 4), shop, 7, Insight::QueueEnd::LEFT);

    const Insight::FloorCounts floor = insight.FloorTotals(3);
    EXPECT_EQ(floor.shaftWaits, 2);
    EXPECT_EQ(floor.shaftWaitSeconds, 60);
    EXPECT_EQ(floor.queueWaits, 2);
    EXPECT_EQ(floor.queueWaitSeconds, 12);
    EXPECT_EQ(insight.BuildingTotals(SHAFT).rides, 1) << "only the one who got on rode";
    EXPECT_EQ(insight.BuildingTotals(SHOP).rides, 0);
    ASSERT_EQ(insight.LastOutcomes(SHAFT).size(), 1u);
    EXPECT_EQ(insight.LastOutcomes(SHAFT)[0].kind, Kind::RODE_AFTER_WAIT);
    EXPECT_EQ(insight.LastOutcomes(SHAFT)[0].seconds, 40);
    EXPECT_EQ(insight.LastOutcomes(SHAFT)[0].tick, 1);
    EXPECT_TRUE(insight.LastOutcomes(SHOP).empty()) << "a shop's visitors are told when they finish";

    // Places outside the tower and queues of no building change nothing else.
    insight.RecordQueueStayEnded(At(0, 9, 5), {FLOORS, 0, false, false}, 9, Insight::QueueEnd::LEFT);
    insight.RecordQueueStayEnded(At(0, 9, 5), {-1, 0, true, true}, 9, Insight::QueueEnd::ENTERED);
    // Asking for a floor outside the tower gives zero counts instead of failing.
    EXPECT_EQ(insight.FloorTotals(FLOORS).queueWaits, 0);
    EXPECT_EQ(insight.FloorTotals(-1).shaftWaits, 0);
    // Id 0, used for the two queues without a building, must not gain an entry. The shop is listed
    // although it has no rides or outcomes, because its queue stays are enough, and the ids come
    // in ascending order although the shaft was recorded first.
    EXPECT_EQ(insight.BuildingIds(), (std::vector<int>{SHOP, SHAFT}));
}

TEST(TowerVisitorInsight, EachBuildingKeepsItsLastFiveOutcomesOldestFirstUntilItIsGone) {
    Insight insight(FLOORS);
    // Six outcomes go into a list that keeps five, so this one at tick 1 falls out. Ticks 2 to 6
    // remain, which is why entry i is expected at tick i + 2.
    insight.RecordTurnedAway(At(0, 9, 1), 2, SHOP);
    insight.RecordGaveUpOnTheWay(At(0, 9, 2), 2, SHOP, 52);
    // This call and the next take no floor, so they show up in the building's counts and leave the
    // floor's alone.
    insight.RecordLeftFull(At(0, 9, 3), SHOP, 14);
    insight.RecordNoWayThere(At(0, 9, 4), SHOP);
    insight.RecordVisit(At(0, 9, 5), 2, SHOP, false, 200);
    // The true flag turns the outcome into PARKED, yet it still counts as a visit: the building
    // and the floor both end at 2.
    insight.RecordVisit(At(0, 9, 6), 2, SHOP, true, 0);
    const auto last = insight.LastOutcomes(SHOP);
    ASSERT_EQ(last.size(), Insight::OUTCOMES_KEPT_PER_BUILDING);
    const Kind kinds[] = {Kind::GAVE_UP_ON_THE_WAY, Kind::LEFT_BUILDING_FULL, Kind::NO_WAY_THERE,
                          Kind::VISITED, Kind::PARKED};
    for (std::size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(last[i].kind, kinds[i]) << i;
        EXPECT_EQ(last[i].tick, static_cast<int>(i) + 2);
    }
    EXPECT_EQ(last[0].seconds, 52);
    EXPECT_EQ(last[1].seconds, 14);

    // The counts do not depend on the short list: the turned-away visitor has dropped out of
    // LastOutcomes but is still counted here.
    const Insight::BuildingCounts counts = insight.BuildingTotals(SHOP);
    EXPECT_EQ(counts.turnedAway, 1);
    EXPECT_EQ(counts.gaveUpOnTheWay, 1);
    EXPECT_EQ(counts.leftFull, 1);
    EXPECT_EQ(counts.noWayThere, 1);
    EXPECT_EQ(counts.visits, 2);
    const Insight::FloorCounts floor = insight.FloorTotals(2);
    EXPECT_EQ(floor.turnedAway, 1);
    EXPECT_EQ(floor.gaveUpOnTheWay, 1);
    EXPECT_EQ(floor.visits, 2);

    insight.ForgetBuilding(SHOP);
    EXPECT_TRUE(insight.LastOutcomes(SHOP).empty());
    EXPECT_EQ(insight.BuildingTotals(SHOP).visits, 0);
    EXPECT_EQ(insight.FloorTotals(2).visits, 2) << "the floor keeps what happened on it";
}

TEST(TowerVisitorInsight, NothingFoundCountsByObjectiveAndByTheFloorTheVisitorStoodOn) {
    Insight insight(FLOORS);
    insight.RecordNothingFound(At(0, 9), 4, O::COFFEE_BREAK);
    insight.RecordNothingFound(At(0, 9), 4, O::COFFEE_BREAK);
    insight.RecordNothingFound(At(0, 10), 1, O::SHOPPING);
    // Floor -1 is no floor of the tower, so this one counts by objective alone: four fruitless
    // searches by objective, three by floor.
    insight.RecordNothingFound(At(0, 10), -1, O::ENTER_TOWER);  // a car without a spot
    const auto byObjective = insight.NothingFoundByObjective();
    EXPECT_EQ(byObjective[static_cast<std::size_t>(O::COFFEE_BREAK)], 2);
    EXPECT_EQ(byObjective[static_cast<std::size_t>(O::SHOPPING)], 1);
    EXPECT_EQ(byObjective[static_cast<std::size_t>(O::ENTER_TOWER)], 1);
    EXPECT_EQ(insight.FloorTotals(4).nothingFound, 2);
    EXPECT_EQ(insight.FloorTotals(1).nothingFound, 1);
}

TEST(TowerVisitorInsightQuery, ColourClassesFollowTheWaitsAndTheShareOfTroubledVisits) {
    using F = Insight::FloorCounts;
    // The braces fill FloorCounts by position: queue seconds and waits, shaft seconds and waits,
    // visits, then three kinds of trouble. Reordering that struct would change what the rows mean.
    // Both kinds of queue share one average: 100 + 100 seconds over 5 + 5 waits is 20 and busy,
    // while 199 over 10 is 19.9 and still good, so the limit of 20 belongs to busy.
    const struct {
        const char* name;
        F counts;
        bool isReachable;
        Colour colour;
    } cases[] = {
        {"nothing happened", F{}, true, Colour::INSIGHT_NO_DATA},
        {"unreachable wins", F{0, 0, 0, 0, 3, 0, 0, 0}, false, Colour::INSIGHT_UNREACHABLE},
        {"short waits, all visits", F{30, 10, 0, 0, 10, 0, 0, 0}, true, Colour::INSIGHT_GOOD},
        {"average wait 20 s", F{100, 5, 100, 5, 10, 0, 0, 0}, true, Colour::INSIGHT_BUSY},
        {"average wait just below 20 s", F{199, 10, 0, 0, 10, 0, 0, 0}, true, Colour::INSIGHT_GOOD},
        {"elevator waits of 45 s", F{0, 0, 450, 10, 10, 0, 0, 0}, true, Colour::INSIGHT_POOR},
        {"one in four gave up", F{10, 10, 0, 0, 6, 1, 1, 0}, true, Colour::INSIGHT_BUSY},
        {"half turned away", F{10, 10, 0, 0, 5, 0, 0, 5}, true, Colour::INSIGHT_POOR},
        {"only troubles", F{0, 0, 0, 0, 0, 1, 0, 0}, true, Colour::INSIGHT_POOR},
    };
    // The share of trouble is measured against visits and troubles together. Six visits with 1 + 1
    // troubles make 2 of 8, a quarter, which is busy; five against five is half, which is poor;
    // one trouble with no visit is the whole and poor as well.
    for (const auto& c : cases) {
        EXPECT_EQ(TowerVisitorInsightQuery::ClassifyFloor(c.counts, c.isReachable), c.colour) << c.name;
    }
    using B = Insight::BuildingCounts;
    // A lift's riders count as served: a busy lift with a few turned away is not poor.
    EXPECT_EQ(TowerVisitorInsightQuery::ClassifyBuilding(B{50, 10, 0, 10, 0, 4, 0, 0}), Colour::INSIGHT_BUSY);
    // The same lift without its four troubles is good. With them the share is 4 of 14, about 29
    // percent, which lies between the busy quarter and the poor half; if riders were not counted
    // it would be 4 of 4.
    EXPECT_EQ(TowerVisitorInsightQuery::ClassifyBuilding(B{50, 10, 0, 10, 0, 0, 0, 0}), Colour::INSIGHT_GOOD);
    EXPECT_EQ(TowerVisitorInsightQuery::ClassifyBuilding(B{0, 0, 2, 0, 2, 0, 0, 1}), Colour::INSIGHT_POOR);
    EXPECT_EQ(TowerVisitorInsightQuery::ClassifyBuilding(B{}), Colour::INSIGHT_NO_DATA);
    const auto& legend = TowerVisitorInsightQuery::LegendCategories();
    EXPECT_EQ(std::set<Colour>(legend.begin(), legend.end()).size(),
              TowerInsightColourClassMethods::enumTypesArray().size())
        << "the legend lists every class once";
}

namespace {

// A language holding the insight's words; like the translation manager, a key it lacks comes back as
// the key itself.
class InsightTexts final : public ITowerTextPort {
  public:
    std::string GetText(const std::string& key) override {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    // The port demands these three, but the texts checked below come from GetText.
    std::string GetFloorConstructionFinished() override { return ""; }
    std::string GetNotEnoughMoney() override { return ""; }
    std::string GetToastFirstQuestAvailable() override { return ""; }
    std::map<std::string, std::string> texts;
};

}  // namespace

TEST(TowerVisitorInsightTexts, EveryOutcomeAndClassHasItsOwnKey) {
    std::set<std::string> keys;
    for (const std::string_view key : TowerVisitorInsightTexts::AllKeys()) {
        // Searching backwards from position 0 can match at the very start alone, so this tests the
        // prefix.
        EXPECT_EQ(key.rfind("INSIGHT_", 0), 0u) << key;
        EXPECT_TRUE(keys.insert(std::string(key)).second) << "repeated " << key;
    }
    for (const Kind kind : TowerVisitOutcomeKindMethods::enumTypesArray()) {
        EXPECT_TRUE(keys.count(std::string(TowerVisitorInsightTexts::KeyOf(kind))))
            << TowerVisitOutcomeKindMethods::GetStringOfType(kind);
    }
    for (const Colour colour : TowerInsightColourClassMethods::enumTypesArray()) {
        EXPECT_TRUE(keys.count(std::string(TowerVisitorInsightTexts::KeyOf(colour))))
            << TowerInsightColourClassMethods::GetStringOfType(colour);
    }
    // Catches what the lookups above let through: two values sharing one key leave the set too
    // small, and a key that belongs to no value makes it too large.
    EXPECT_EQ(keys.size(), TowerVisitOutcomeKindMethods::enumTypesArray().size() +
                               TowerInsightColourClassMethods::enumTypesArray().size());
}

TEST(TowerVisitorInsightTexts, OutcomesAreTheLanguagesWordsWithTheirSecondsFilledIn) {
    InsightTexts portuguese;
    portuguese.texts["INSIGHT_OUTCOME_GAVE_UP_ON_THE_WAY"] = "desistiu no caminho: levou {0} s";
    portuguese.texts["INSIGHT_OUTCOME_LEFT_QUEUE_FULL"] = "foi embora: a fila estava cheia";
    portuguese.texts["INSIGHT_LEGEND_POOR"] = "sobrecarregado";
    // The outcome's numbers are its seconds and its tick. Zero seconds are still written out, and
    // the 30 seconds of LEFT_QUEUE_FULL vanish because its text has no {0}.
    const struct {
        Insight::OutcomeRecord outcome;
        const char* shown;
    } cases[] = {
        {{Kind::GAVE_UP_ON_THE_WAY, 52, 1}, "desistiu no caminho: levou 52 s"},
        {{Kind::GAVE_UP_ON_THE_WAY, 0, 1}, "desistiu no caminho: levou 0 s"},
        {{Kind::LEFT_QUEUE_FULL, 30, 1}, "foi embora: a fila estava cheia"},
        // A key the language lacks shows as itself, which the screens' text checks catch.
        {{Kind::PARKED, 0, 1}, "INSIGHT_OUTCOME_PARKED"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TowerVisitorInsightTexts::Describe(c.outcome, portuguese), c.shown);
    }
    EXPECT_EQ(TowerVisitorInsightTexts::Describe(Colour::INSIGHT_POOR, portuguese), "sobrecarregado");
}
